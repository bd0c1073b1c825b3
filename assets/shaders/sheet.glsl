VARYING vec2 mainUv;

#ifdef VERTEX
void main() {
    vec3 worldPosition, worldNormal;
    ToWorld(position, normal, worldPosition, worldNormal);
    Project(worldPosition);
    ivec2 cells = max(ivec2(round(1.0 / _MainTex_ST.xy)), 1);
    int cell = int(time * _FrameRate) % (cells.x * cells.y);
    mainUv = (uv + vec2(cell % cells.x, cell / cells.x)) / vec2(cells);
}
#else
void main() {
    vec4 base = _Color * Sample_MainTex(mainUv);
    Finish(base.rgb, base.a, _Glow);
}
#endif
