// Each light is a quad whose corners share one position. Its vertex colour holds three dice: for its colour, its
// timing and its height.
VARYING vec2 corner;
flat VARYING vec3 lightColor;

#ifdef VERTEX
vec3 PickColor(float dice) {
    vec3 colors[7] = vec3[](_Color1.rgb, _Color2.rgb, _Color3.rgb, _Color4.rgb, _Color5.rgb, _Color6.rgb, _Color7.rgb);
    float rates[7] = float[](_Color1Rate, _Color2Rate, _Color3Rate, _Color4Rate, _Color5Rate, _Color6Rate, _Color7Rate);
    float total = 0.0;
    for (int i = 0; i < 7; ++i) total += rates[i];
    // Until the room has sent its shares, the first five colours are even.
    bool isEven = !(total > 0.0);
    float left = dice * (isEven ? 5.0 : total);
    vec3 picked = colors[0];
    for (int i = 0; i < 7; ++i) {
        if (left >= 0.0) picked = colors[i];
        left -= isEven ? 1.0 : rates[i];
    }
    return picked;
}

void main() {
    vec3 hand, worldNormal;
    ToWorld(position, vec3(0.0, 1.0, 0.0), hand, worldNormal);
    float lean = 0.5 * cos(2.0 * PI * fract(_MotionTime + 0.22 * color.g)) + 0.3 * (color.b - 0.5);
    vec3 toEye = normalize(eye - hand);
    vec3 side = normalize(cross(toEye, vec3(0.0, 1.0, 0.0)));
    vec3 upright = cross(side, toEye);
    vec3 along = upright * cos(lean) + side * sin(lean);
    corner = uv * 2.0 - 1.0;
    Project(hand + _Size * (upright * 0.5 * color.b + along * (0.8 + 0.5 * corner.y) +
                            cross(along, toEye) * 0.17 * corner.x));
    lightColor = PickColor(color.r);
}
#else
void main() {
    vec2 squared = corner * corner;
    float core = (1.0 - squared.x) * (1.0 - squared.y * squared.y);
    core *= core;
    Finish(lightColor * 1.15 + 0.18 * core * core, core, 0.8);
}
#endif
