// Goes ahead of every shader's source, after the declarations of its properties. A source has a `main` for each
// stage, and the painter defines the macros of the variant.

#define PI 3.14159265
#define MAX_LIGHTS 4

layout(std140) uniform View {
    mat4 viewProjection;
    mat4 worldToShadow;
    vec3 eye;
    float time;
    vec3 eyeRight;
    float keepsGlow;  // 1 while the alpha channel collects what glows, in place of coverage.
    vec3 eyeUp;
    float pixelSize;  // Metres that a pixel covers, per unit of clip w.
    vec3 toSun;
    float shadowStrength;
    vec3 sunColor;
    vec4 ambient;
    vec4 fogColor;
    vec4 fogTerms;
};

#ifdef VERTEX
#define VARYING out
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 6) in mat3x4 placement;
layout(location = 9) in vec4 tint;
#else
#define VARYING in
out vec4 fragment;
#endif

VARYING float fogDistance;

#ifdef VERTEX

#ifdef SKINNED
layout(location = 4) in vec4 joints;
layout(location = 5) in vec4 weights;
uniform highp sampler2D jointRows;
uniform int firstJoint;

mat3x4 Joint(float joint) {
    int index = firstJoint + int(joint);
    ivec2 at = ivec2(index % JOINTS_PER_ROW * 3, index / JOINTS_PER_ROW);
    return mat3x4(texelFetch(jointRows, at, 0), texelFetch(jointRows, at + ivec2(1, 0), 0),
                  texelFetch(jointRows, at + ivec2(2, 0), 0));
}
#endif

void ToWorld(vec3 localPosition, vec3 localNormal, out vec3 worldPosition, out vec3 worldNormal) {
#ifdef SKINNED
    mat3x4 rows = Joint(joints.x) * weights.x + Joint(joints.y) * weights.y + Joint(joints.z) * weights.z +
                  Joint(joints.w) * weights.w;
#else
    mat3x4 rows = placement;
#endif
    worldPosition = vec4(localPosition, 1.0) * rows;
    // Cofactors keep normals square to the surface under an uneven scale.
    mat3 cofactors = mat3(cross(rows[1].xyz, rows[2].xyz), cross(rows[2].xyz, rows[0].xyz),
                          cross(rows[0].xyz, rows[1].xyz));
    worldNormal = normalize(localNormal * cofactors) * (dot(cofactors[0], rows[0].xyz) < 0.0 ? -1.0 : 1.0);
}

void Project(vec3 worldPosition) {
    gl_Position = viewProjection * vec4(worldPosition, 1.0);
    fogDistance = dot(worldPosition - eye, cross(eyeRight, eyeUp));
}

// Scale and offset count from the bottom left of the texture.
vec2 PlaceUv(vec4 scaleAndOffset) {
    vec2 placed = vec2(uv.x, 1.0 - uv.y) * scaleAndOffset.xy + scaleAndOffset.zw;
    return vec2(placed.x, 1.0 - placed.y);
}

#else

float Brightest(vec3 rgb) { return max(rgb.r, max(rgb.g, rgb.b)); }

// `glow` is the share of the colour that spills over its surroundings.
void Finish(vec3 rgb, float alpha, float glow) {
#if defined(CUTOUT) && defined(_Cutoff)
    if (alpha < _Cutoff) discard;
#endif
    float clearness = clamp(fogTerms.x + fogTerms.y * fogDistance, 0.0, 1.0) *
                      exp2(-fogDistance * (fogTerms.z + fogTerms.w * fogDistance));
    alpha = clamp(alpha, 0.0, 1.0);
#if defined(ADDITIVE)
    fragment = vec4(rgb, glow * keepsGlow) * (alpha * clearness);
#elif defined(ALPHA)
    fragment = vec4(mix(fogColor.rgb, rgb, clearness), alpha);
#else
    fragment = vec4(mix(fogColor.rgb, rgb, clearness), mix(1.0, glow * clearness, keepsGlow));
#endif
}

#ifdef LAMPS
// Three entries for each: position and 1 / range², colour and the cone's offset, and the cone's scaled axis.
uniform vec4 lamps[MAX_LIGHTS * 3];
uniform int lampCount;
#endif

// The light of the point and spot lamps. `wrap` lets it reach round the surface.
vec3 LampLight(vec3 worldPosition, vec3 worldNormal, float wrap) {
    vec3 sum = vec3(0.0);
#ifdef LAMPS
    for (int i = 0; i < lampCount * 3; i += 3) {
        vec3 toLamp = lamps[i].xyz - worldPosition;
        float squared = dot(toLamp, toLamp) + 1e-6;
        toLamp *= inversesqrt(squared);
        float cone = clamp(dot(toLamp, lamps[i + 2].xyz) + lamps[i + 1].w, 0.0, 1.0);
        float falloff = max(1.0 - squared * lamps[i].w, 0.0);
        sum += lamps[i + 1].rgb * (cone * cone * falloff * falloff * clamp(dot(worldNormal, toLamp) + wrap, 0.0, 1.0));
    }
#endif
    return sum;
}

#ifdef SHADOWED
uniform highp sampler2DShadow shadowMap;
#endif

// 1 in the open, less in a shadow.
float Unshadowed(vec3 worldPosition) {
#ifdef SHADOWED
    vec3 at = (worldToShadow * vec4(worldPosition, 1.0)).xyz;
    return 1.0 - shadowStrength * (1.0 - texture(shadowMap, vec3(at.xy, min(at.z, 0.999))));
#else
    return 1.0;
#endif
}

#endif
