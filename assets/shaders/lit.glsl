VARYING vec3 worldPosition;
VARYING vec3 worldNormal;
VARYING vec2 mainUv;
VARYING vec4 baseColor;
flat VARYING vec3 emission;

#ifdef VERTEX
void main() {
    ToWorld(position, normal, worldPosition, worldNormal);
    Project(worldPosition);
    mainUv = PlaceUv(_MainTex_ST);
    baseColor = _Color * color * tint;
    emission = _EmissionColor.rgb;
}
#else
#ifdef REFLECTS
uniform sampler2D panorama;
#endif

void main() {
    vec4 base = baseColor * Sample_MainTex(mainUv);
    vec3 facing = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
    vec3 light = (ambient.rgb * (0.8 + 0.2 * facing.y) + sunColor * max(dot(facing, toSun), 0.0) +
                  LampLight(worldPosition, facing, 0.0)) * Unshadowed(worldPosition);
    vec3 rgb = base.rgb * (light + _AddColor.rgb) + 0.15 * _AddColor.rgb;
#ifdef REFLECTS
    vec3 mirrored = reflect(normalize(worldPosition - eye), facing);
    vec2 at = vec2(0.5 + atan(mirrored.x, mirrored.z) / (2.0 * PI), acos(clamp(mirrored.y, -1.0, 1.0)) / PI);
    rgb += _Reflection * textureLod(panorama, at, 0.0).rgb;
#endif
    float glow = 0.0;
#ifdef EMISSION
    vec3 emitted = emission * Sample_EmissionMap(mainUv).rgb * (1.0 - 0.5 * _IntroDark);
    rgb += emitted;
    glow = Brightest(emitted) * (1.0 - _IntroDark);
#endif
    Finish(rgb * _Intensity, base.a * _Alpha, glow);
}
#endif
