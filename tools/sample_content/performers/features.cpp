/*
 * Models the features of the face as patches that follow the skull's surface, each at its own
 * distance from it, and sorts them by material. EyeParts makes a right eye from one FacePose::Eye.
 * FaceParts calls it for both sides and mirrors the left one, then adds the skull, the mouth and
 * the highlights. Hidden features shrink to no width instead of being dropped, because a morph
 * needs the same points in the same order in every pose.
 */
#include "sample_content/performers/features.h"

#include <glm/gtx/transform.hpp>

#include "sample_content/modelling/surfaces.h"
#include "sample_content/performers/skull.h"

namespace sample_content {
namespace {

constexpr Vec2 IRIS_CENTER = EYE_CENTER + Vec2(-0.5, 0.5), IRIS_RADII{17.5, 22.5};
constexpr float MOUTH_HEIGHT = -57;
constexpr int LID_SEGMENTS = 10;
// How far each layer lies before the skin. The brows are drawn over the fringe.
constexpr float IRIS_LIFT = -4.5, PAINT_LIFT = 1, LINE_LIFT = 1.6, BROW_LIFT = 17;

/// A patch that lies on the face. Seen from the front, where x grows to the left, u runs to the right and v down.
Part Decal(int columns, int rows, float lift, const std::function<Vec2(float, float)>& at) {
    Part decal = Patch(columns, rows, [&](float u, float v) { return OnFace(at(u, v), lift).position; });
    // Finds each point on the face again by its uv, which must still be the grid's own u and v. So
    // uv may be remapped only after Decal returns, as AddMouth does.
    for (auto& point : decal.points) point.normal = OnFace(at(point.uv.x, point.uv.y), lift).normal;
    return decal.Skin("Head");
}

Part Sticker(Vec2 center, Vec2 radii, float lift, int cells) {
    // At u = 0 this is the largest x, the left edge as seen. Radii of zero put all points on the
    // center, which hides the sticker.
    return Decal(cells, cells, lift, [&](float u, float v) { return center + radii * (1.0f - 2.0f * Vec2(u, v)); });
}

/// A stroke of a brush along a curve, with its widths along the way.
Part Stroke(const std::function<Vec2(float)>& curve, const std::vector<float>& widths, int segments,
            float lift = LINE_LIFT) {
    return Decal(segments, 1, lift, [&](float u, float v) {
        const Vec2 ahead = selvik::Normalized(curve(std::min(u + 0.03f, 1.0f)) - curve(std::max(u - 0.03f, 0.0f)));
        // (-y, x) is the direction turned by a quarter, and v - 0.5 goes half the width to each
        // side. A width below zero would swap the stroke's edges, so it stops at zero.
        return curve(u) + Vec2(-ahead.y, ahead.x) * (v - 0.5f) * std::max(Along(widths, u), 0.0f);
    });
}

/// The right eye's lids, as a design wears them.
struct Lids {
    Vec2 Upper(float share) const {
        // The sine is 0 at both corners, so the lids still meet there, and a shut eye has no drop.
        // With a lidDrop of 4, an open lid falls 4 at the middle and 2.8 at a quarter.
        const float drop = design.lidDrop * (1 - eye.shut) * std::sin(share * glm::pi<float>());
        return Place(Along(eye.upper, share) - Vec2(0, drop));
    }
    Vec2 Lower(float share) const { return Place(Along(eye.lower, share)); }
    Vec2 Place(Vec2 place) const { return EYE_CENTER + place + Vec2(0, design.eyeTilt * place.x / 25); }

    Line Opening() const {
        Line loop;
        // Each lid leaves out the corner that the other one starts with, so the loop has 20 points
        // and no corner twice.
        for (int i = 0; i < LID_SEGMENTS; ++i) loop.push_back(Upper(Share(i, LID_SEGMENTS)));
        for (int i = LID_SEGMENTS; i > 0; --i) loop.push_back(Lower(Share(i, LID_SEGMENTS)));
        return loop;
    }

    const Design& design;
    FacePose::Eye eye;
};

Part Lashes(const Lids& lids) {
    const float open = 1 - lids.eye.shut, weight = std::lerp(0.68f, 1.0f, open);
    Part lashes = Stroke([&](float t) { return lids.Upper(t) + Vec2(0, 1.2); },
                         {0.8f, 5.5f * weight, 7.6f * weight, 8.2f * weight, 8 * weight, 4.5f * weight}, LID_SEGMENTS);
    lashes.Add(Stroke([&](float t) { return lids.Lower(1 - 0.2f * t) + Vec2(0, 1.5); }, {3.6f * open, 2 * open, 0}, 2));
    // The flicks point up from an open eye, and down from a shut one.
    for (const auto& [share, rise] : {std::pair(0.68f, 6.0f), {0.82f, 4.5f}, {0.96f, 2.5f}}) {
        const Vec2 root = lids.Upper(share) + Vec2(-1, 1.5);
        const float up = std::lerp(-rise - 2, rise, open);
        const Line flick{root, root + Vec2(5, 0.3f * up), root + Vec2(9, up)};
        lashes.Add(Stroke([&](float t) { return Along(flick, t); }, {4.4f * weight, 2.8f * weight, 0}, 2));
    }
    return lashes;
}

/// One side's, made as the right one.
Figure::Parts EyeParts(const Design& design, const FacePose& pose, const FacePose::Eye& eye) {
    const Lids lids{design, eye};
    const float open = 1 - eye.shut;
    Part creases = Stroke([&](float t) { return lids.Upper(0.12f + 0.5f * t) + Vec2(-1, 7); }, {0, 1.1f * open, 0}, 4);
    creases.Add(Stroke([&](float t) { return lids.Lower(0.34f + 0.42f * t); }, {0, 1.5f * open, 1.9f * open, 0}, 5));
    return {
        {"Lids", Eyelids(Lids{design, {}}.Opening(), lids.Opening())},
        {"EyeWhites", EyeSocket()},
        {"Lashes", Lashes(lids)},
        {"Lines", creases},
        {"Brows", Stroke([&](float t) { return EYE_CENTER + Along(pose.brow, t) - Vec2(3, 0); }, {1.2, 3, 2.4, 0.4}, 6,
                         BROW_LIFT)},
        {"Blush", Sticker({49, -34}, Vec2(28, 15) * pose.blush, PAINT_LIFT + 1, 3)},
    };
}

void AddMouth(Figure::Parts& parts, const FacePose::Mouth& mouth) {
    constexpr int SEGMENTS = 10;
    const auto at = [&](float u, float v) {
        // Closer together toward the corners, where the lips turn.
        const float across = std::cos(u * glm::pi<float>());
        // The base is a squared sine, so a taper of 0.5 gives a plain sine, and both lips reach
        // the same height at the corners. Rounding could take the base below zero, where pow gives
        // NaN for a fraction, so it is held at zero.
        const float bulge = std::pow(std::max(1 - across * across, 0.0f), mouth.taper);
        const float height = std::lerp(mouth.corners, std::lerp(mouth.upper, mouth.lower, v), bulge);
        return Vec2(across * mouth.halfWidth, MOUTH_HEIGHT + height);
    };
    Part inside = Decal(SEGMENTS, 2, PAINT_LIFT, at);
    // Spaces the texture by the same cosine as the points, and keeps it between 0.02 and 0.98, off
    // the edges.
    for (auto& point : inside.points)
        point.uv = {0.5f - 0.48f * std::cos(point.uv.x * glm::pi<float>()), 0.02f + 0.96f * point.uv.y};
    parts["Mouth"] = inside;
    parts["Lines"].Add(Stroke([&](float t) { return at(t, 0); }, {1.5, 2, 1.7, 2, 1.5}, SEGMENTS));
    parts["Lines"].Add(Stroke([&](float t) { return at(t, 1); }, {1.3, 1.3}, SEGMENTS));
}

}  // namespace

Figure::Parts FaceParts(const Design& design, const FacePose& pose) {
    Figure::Parts parts = EyeParts(design, pose, pose.right);
    for (auto& [material, part] : EyeParts(design, pose, pose.left))
        parts[material].Add(part.Transform(glm::scale(Vec3(-1, 1, 1))));
    parts["Face"] = Skull();
    AddMouth(parts, pose.mouth);

    // The light is in the same corner of both eyes.
    for (const auto& [side, sign] : {std::pair<std::string, float>("Left", -1), {"Right", 1}}) {
        const Vec2 center = IRIS_CENTER * Vec2(sign, 1);
        const auto shine = [&](Vec2 place, Vec2 radii) {
            return Sticker(center + place * pose.irisSize, radii * pose.irisSize, IRIS_LIFT + 1, 1);
        };
        Part shines = shine({6.5, 8.5 - design.lidDrop / 2}, {5.6, 6.2}).Add(shine({-8, -8}, {2.6, 2.6}));
        // Highlights follow a bone of their own, which AddFace hangs from the head, while sparkles
        // turn with the eye.
        parts["Highlights"].Add(shines.Skin(side + "EyeHighlight"));
        parts["Sparkles"].Add(shine({0, -1}, Vec2(12, 15) * pose.sparkle).Skin(side + "Eye"));
    }
    return parts;
}

// The design is not read, but MorphedMesh takes builders of exactly the type of FaceParts.
Figure::Parts IrisParts(const Design&, const FacePose& pose) {
    return {{"Iris", Sticker(IRIS_CENTER, IRIS_RADII * pose.irisSize, IRIS_LIFT, 4).Skin("RightEye").AddMirrored()}};
}

}  // namespace sample_content
