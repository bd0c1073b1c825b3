VARYING vec2 mainUv;
VARYING vec4 baseColor;
flat VARYING vec3 emission;

#ifdef VERTEX
void main() {
    vec3 worldPosition, worldNormal;
    ToWorld(position, normal, worldPosition, worldNormal);
    Project(worldPosition);
    mainUv = PlaceUv(_MainTex_ST);
    baseColor = _Color * color * tint;
    emission = _EmissionColor.rgb;
}
#else
void main() {
    vec4 base = baseColor * Sample_MainTex(mainUv);
    vec3 rgb = base.rgb + _AddColor.rgb * (0.15 + base.rgb) + emission * (1.0 - 0.5 * _IntroDark);
    Finish(rgb * _Intensity, base.a * _Alpha, (_Glow + Brightest(emission)) * (1.0 - _IntroDark));
}
#endif
