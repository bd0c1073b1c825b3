// The blob is two metres square, so a point's place in it follows from its offset in the world.
VARYING vec2 place;

#ifdef VERTEX
void main() {
    vec3 worldPosition, worldNormal;
    ToWorld(position, normal, worldPosition, worldNormal);
    Project(worldPosition);
    place = (worldPosition.xz - vec2(placement[0].w, placement[2].w)) * 0.5 + 0.5;
}
#else
void main() {
    float field = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 away = place - _UVs(i).xy;
        field += float(i) < _UVLength ? _Scale / (dot(away, away) + 0.004) : 0.0;
    }
    float depth = clamp(field - _Cutoff, 0.0, _Clamp) / 3.0;
    float inside = 1.0 - smoothstep(0.2, 0.5, length(place - 0.5));
    Finish(_MainColor.rgb, _MainColor.a * _Darkness * 0.7 * depth * inside, 0.0);
}
#endif
