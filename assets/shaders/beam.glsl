// `across` is 1 along the middle of the cone's image and 0 at its edges; `along` runs from the lamp to the far end.
VARYING float across;
VARYING float along;
flat VARYING vec4 beamColor;

#ifdef VERTEX
void main() {
    vec3 worldPosition, worldNormal;
    ToWorld(position, normal, worldPosition, worldNormal);
    Project(worldPosition);
    beamColor = _Color * tint;
    beamColor = vec4(beamColor.rgb * _Intensity, min(beamColor.a, 1.0));
    across = dot(worldNormal, normalize(eye - worldPosition));
    along = uv.y;
    // An unlit beam should cost no pixels.
    if (dot(beamColor.rgb, vec3(beamColor.a)) < 0.004) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}
#else
void main() {
    float left = 1.0 - along;
    float haze = across * across * left * (0.42 + 0.58 * left * left * left * left) * min(fogDistance * 0.5, 1.0);
    Finish(beamColor.rgb, beamColor.a * haze * 0.85, 0.25);
}
#endif
