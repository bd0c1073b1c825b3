// A vertex's colour says what it belongs to: red is the penlight's tube, green swings with the arm, blue is the icon.
VARYING vec4 shade;
#ifdef HAS_SubTex
VARYING vec3 icon;
#endif

#ifdef VERTEX
void main() {
    vec3 posed = position;
    vec3 posedNormal = normal;
#ifdef _Loop
    float swing = _Loop * (0.5 - 0.5 * cos(2.0 * PI * fract(_AudienceGameTime + _OffsetTime)));
    float angle = color.g * (0.9 * swing - 0.15 * _Loop);
    mat2 forward = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    posed.yz = forward * (posed.yz - _Shoulder.yz) + _Shoulder.yz;
    posedNormal.yz = forward * posedNormal.yz;
    posed.yz += vec2(-0.03, 0.04) * swing * position.y;
#endif
    vec3 worldPosition, worldNormal;
    ToWorld(posed, posedNormal, worldPosition, worldNormal);
    Project(worldPosition);

    float facing = clamp(dot(worldNormal, normalize(eye - worldPosition)), 0.0, 1.0);
    float edge = (1.0 - facing) * (1.0 - facing) * (0.55 + 0.45 * worldNormal.y);
    vec3 body = _BodyColor.rgb + edge * (0.2 * _EmissionColor.rgb + 0.12 * (ambient.rgb + sunColor));
    vec3 tube = _EmissionColor.rgb * 0.7 + _MainColor.rgb * (0.25 + 0.35 * facing);
    float glow = min(max(_EmissionColor.r, max(_EmissionColor.g, _EmissionColor.b)), 1.0);
    shade = mix(vec4(body, 0.0), vec4(tube, glow), color.r);
#ifdef HAS_SubTex
    icon = vec3(uv, color.b);
#else
    if (color.b > 0.5) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#endif
}
#else
void main() {
    vec3 rgb = shade.rgb;
#ifdef HAS_SubTex
    vec4 picture = Sample_SubTex(icon.xy);
    if (icon.z > 0.5 && length(icon.xy - 0.5) > 0.5) discard;
    rgb = mix(rgb, picture.rgb, picture.a * icon.z);
#endif
    Finish(rgb, _Alpha, shade.a);
}
#endif
