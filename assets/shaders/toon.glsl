VARYING vec3 worldPosition;
VARYING vec3 worldNormal;
VARYING vec2 mainUv;
VARYING vec4 baseColor;

#ifdef VERTEX
void main() {
    ToWorld(position, normal, worldPosition, worldNormal);
    vec3 drawn = worldPosition;
#ifdef OUTLINE
    // From the seats a line of a few millimetres would break up into dots.
    float pixel = pixelSize * (viewProjection * vec4(worldPosition, 1.0)).w;
    drawn += worldNormal * clamp(0.7 * pixel, _OutlineWidth, 3.0 * _OutlineWidth);
#endif
    Project(drawn);
    mainUv = PlaceUv(_MainTex_ST);
    baseColor = _Color * color * tint;
}
#else
void main() {
    vec4 base = baseColor * Sample_MainTex(mainUv);
    // Performers keep their own colours: the lights tint and dim them, but never burn them out.
    vec3 light = ambient.rgb + sunColor;
#ifdef OUTLINE
    Finish(_OutlineColor.rgb * min(light, 1.0), base.a * _Alpha, 0.0);
#else
    vec3 facing = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
    light += LampLight(worldPosition, facing, 0.6);
    light /= max(Brightest(light), 1.0);
    float softness = max(_ShadeSoftness, 0.001);
    float lit = smoothstep(-softness, softness, dot(facing, toSun) - _ShadeShift) * Unshadowed(worldPosition);
    float edge = 1.0 - clamp(dot(facing, normalize(eye - worldPosition)), 0.0, 0.999);
    vec3 added = _RimColor.rgb * pow(edge, _RimPower);
    float glow = 0.5 * Brightest(added);
#ifdef EMISSION
    vec3 emitted = _EmissionColor.rgb * Sample_EmissionMap(mainUv).rgb;
    added += emitted;
    glow += Brightest(emitted);
#endif
    Finish(base.rgb * light * mix(_ShadeColor.rgb, vec3(1.0), lit) + added, base.a * _Alpha, glow);
#endif
}
#endif
