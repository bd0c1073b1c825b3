VARYING vec2 mainUv;
flat VARYING vec4 baseColor;

#ifdef VERTEX
void main() {
    vec3 worldPosition, worldNormal;
    ToWorld(position, normal, worldPosition, worldNormal);
    Project(worldPosition);
    mainUv = PlaceUv(_MainTex_ST);
    baseColor = _Color * tint;
}
#else
void main() {
    vec4 base = baseColor * Sample_MainTex(mainUv);
#ifndef HAS_MainTex
    vec2 fromCenter = mainUv * 2.0 - 1.0;
    float spot = max(1.0 - dot(fromCenter, fromCenter), 0.0);
    base.a *= spot * spot;
#endif
    Finish(base.rgb, base.a, _Glow);
}
#endif
