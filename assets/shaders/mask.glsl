// A picture multiplied by a colour and by a second picture, such as a camera's through its output material.
VARYING vec2 mainUv;
VARYING vec2 maskUv;

#ifdef VERTEX
void main() {
    vec3 worldPosition, worldNormal;
    ToWorld(position, normal, worldPosition, worldNormal);
    Project(worldPosition);
    mainUv = uv;
    maskUv = PlaceUv(_MaskTex_ST);
}
#else
void main() {
    vec4 seen = _Color * Sample_MainTex(mainUv) * Sample_MaskTex(maskUv);
    Finish(seen.rgb, seen.a * _Alpha, 0.0);
}
#endif
