// The filters of the glow effect. Each covers its whole target.

#ifdef VERTEX
out vec2 at;

void main() {
    at = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(at * 2.0 - 1.0, 0.0, 1.0);
}
#else
in vec2 at;
out vec4 fragment;
uniform sampler2D picture;
uniform vec2 texel;
uniform vec3 strength;

vec3 Tap(float x, float y) {
    vec4 value = texture(picture, at + texel * vec2(x, y));
#ifdef EXTRACT
    // Filtering has already thinned both the colour and the alpha of a small light; the root makes up for one.
    return value.rgb * sqrt(value.a);
#else
    return value.rgb;
#endif
}

void main() {
#if defined(EXTRACT) || defined(BLUR)
    vec3 rgb = (Tap(-1.0, -1.0) + Tap(1.0, -1.0) + Tap(-1.0, 1.0) + Tap(1.0, 1.0)) * 0.25;
#else
    vec3 rgb = Tap(0.0, 0.0);
#endif
    fragment = vec4(rgb * strength, 1.0);
}
#endif
