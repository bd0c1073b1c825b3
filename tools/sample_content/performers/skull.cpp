#include "sample_content/performers/skull.h"

#include "sample_content/modelling/surfaces.h"

namespace sample_content {
namespace {

constexpr Vec3 ORIGIN{0, 1.368, 0.002};
constexpr float MILLIMETRE = 0.00108f;

/// Level slices from the top down: height, half the width, the front and the back.
constexpr Vec4 SLICES[] = {
    {118, 45, 40, -55}, {92, 78, 73, -90},  {62, 93, 88, -102}, {32, 95, 90, -102}, {12, 94, 89, -98},
    {-8, 92, 89, -90},  {-28, 89, 91, -76}, {-39, 85, 92, -62}, {-51, 78, 90, -45}, {-63, 66, 87, -24},
    {-73, 50, 84, 2},   {-81, 31, 80, 28},  {-87, 11, 76, 54},  {-88, 0, 70, 70},
};
/// The face's columns from the nose outward, as shares of the width.
constexpr float COLUMNS[] = {0, 0.12, 0.28, 0.44, 0.59, 0.73, 0.86, 0.95, 1};
constexpr int FRONT_COLUMNS = std::size(COLUMNS) - 1, BACK_COLUMNS = 2, ROWS = std::size(SLICES) - 1;
constexpr int WINDOW_TOP = 3, WINDOW_BOTTOM = 6, WINDOW_INNER = 1, WINDOW_OUTER = 6, NOSE_ROW = 7;
/// Above 2 the face is flatter than an egg, so that both eyes show from the side.
constexpr float FLATNESS = 2.5f;

Vec4 SliceAt(float height) {
    int row = 1;
    while (row < ROWS && SLICES[row].x > height) ++row;
    return mix(SLICES[row - 1], SLICES[row], selvik::InverseLerp(SLICES[row - 1].x, SLICES[row].x, height));
}

float DepthAt(Vec2 place) {
    const Vec4 slice = SliceAt(place.y);
    const float out = selvik::InverseLerp(0, slice[1], std::abs(place.x));
    return std::lerp((slice[2] + slice[3]) / 2, slice[2], std::pow(1 - std::pow(out, FLATNESS), 1 / FLATNESS));
}

Vec2 GridPlace(int column, int row) { return {COLUMNS[column] * SLICES[row][1], SLICES[row][0]}; }
Vec2 FaceUv(Vec2 place) { return Vec2(place.x, -place.y) / (2 * FACE_REACH) + 0.5f; }

/// From the inner side over the top.
std::vector<Vec2> Window() {
    std::vector<Vec2> places;
    int column = WINDOW_INNER, row = WINDOW_TOP + 1;
    while (row > WINDOW_TOP) places.push_back(GridPlace(column, row--));
    while (column < WINDOW_OUTER) places.push_back(GridPlace(column++, row));
    while (row < WINDOW_BOTTOM) places.push_back(GridPlace(column, row++));
    while (column > WINDOW_INNER) places.push_back(GridPlace(column--, row));
    while (row > WINDOW_TOP + 1) places.push_back(GridPlace(column, row--));
    return places;
}

}  // namespace

Vec3 FromHead(Vec3 millimetres) { return ORIGIN + millimetres * MILLIMETRE; }

Point OnFace(Vec2 place, float lift) {
    const auto slope = [&](Vec2 step) { return (DepthAt(place - step) - DepthAt(place + step)) / 8; };
    return {FromHead({place, DepthAt(place) + lift}),
            FaceUv(place),
            normalize(Vec3(slope({4, 0}), slope({0, 4}), 1)),
            {{"Head", 1}}};
}

Vec3 EyePivot() {
    const Point eye = OnFace(EYE_CENTER, 0);
    return eye.position - eye.normal * Vec3(1, 0, 1) * 0.075f;
}

Part Skull() {
    constexpr int AROUND = FRONT_COLUMNS + BACK_COLUMNS;
    Part half = Patch(AROUND, ROWS, [](float u, float v) {
        const int column = static_cast<int>(std::lround(u * AROUND)), row = static_cast<int>(std::lround(v * ROWS));
        if (column <= FRONT_COLUMNS)
            return OnFace(GridPlace(column, row), column == 0 && row == NOSE_ROW ? 6 : 0).position;
        const Vec4 slice = SLICES[row];
        const Vec3 heading = Heading(90 + 90 * Share(column - FRONT_COLUMNS, BACK_COLUMNS));
        return FromHead({heading.x * slice[1], slice[0], std::lerp(slice[3], slice[2], (1 + heading.z) / 2)});
    });
    for (auto& point : half.points) point.uv = FaceUv((point.position - ORIGIN) / MILLIMETRE);

    constexpr int QUAD = 6;
    for (int row = WINDOW_BOTTOM - 1; row >= WINDOW_TOP; --row) {
        const auto first = half.corners.begin() + row * AROUND * QUAD;
        half.corners.erase(first + WINDOW_INNER * QUAD, first + WINDOW_OUTER * QUAD);
    }
    return half.TurnOver().Skin("Head").AddMirrored().Smooth();
}

Part Eyelids(const std::vector<Vec2>& open, const std::vector<Vec2>& opening) {
    const auto window = Window();
    Part lids;
    for (const auto* loop : {&window, &opening})
        for (const Vec2& place : *loop) lids.points.push_back(OnFace(place, 0));

    // Zips the two loops together, by the shorter stitch each time.
    const int outers = static_cast<int>(window.size()), inners = static_cast<int>(open.size());
    const auto stitch = [&](int outer, int inner) { return distance(window[outer % outers], open[inner % inners]); };
    for (int outer = 0, inner = 0; outer < outers || inner < inners;) {
        lids.corners.insert(lids.corners.end(), {outer % outers, outers + inner % inners});
        const bool isOuter = inner == inners || (outer < outers && stitch(outer + 1, inner) < stitch(outer, inner + 1));
        lids.corners.push_back(isOuter ? ++outer % outers : outers + ++inner % inners);
    }
    return lids;
}

Part EyeSocket() {
    constexpr float DEPTH = 11;
    const std::vector<float> across{0, 0.06f, 0.35f, 0.65f, 0.94f, 1}, down{0, 0.06f, 0.5f, 0.94f, 1};
    Part socket = Patch(5, 4, [&](float u, float v) {
        const float height = std::lerp(SLICES[WINDOW_TOP][0], SLICES[WINDOW_BOTTOM][0], Along(down, v));
        const float out = std::lerp(COLUMNS[WINDOW_INNER], COLUMNS[WINDOW_OUTER], Along(across, u));
        const bool isRim = u == 0 || u == 1 || v == 0 || v == 1;
        return OnFace({out * SliceAt(height)[1], height}, isRim ? -3 : -DEPTH).position;
    });
    for (auto& point : socket.points) point.normal = FORWARD;
    return socket.TurnOver().Skin("Head").MapHeight(FromHead(UP * 32.0f).y, FromHead(UP * -32.0f).y);
}

}  // namespace sample_content
