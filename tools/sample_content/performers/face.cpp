/*
 * Gives a figure its face: bones for the eyes' highlights, materials, the meshes "Face" and
 * "Irises", and the expressions that drive them. AddFace passes a builder, FaceParts or IrisParts,
 * to MorphedMesh, which calls it once at rest and once for each pose from Morphs, and keeps a
 * morph where that moved a point. Expressions pick morphs by name, so a name changed in one list
 * has to change in the other. Material names have to match the names of the parts in the builders.
 */
#include "sample_content/performers/features.h"
#include "sample_content/performers/textures.h"

namespace sample_content {
namespace {

using Eye = FacePose::Eye;

// With both lids on one line the opening has no height, and shut = 1 takes away the design's lid
// drop and the width of the creases.
Eye Shut(const Line& line) { return {line, line, 1}; }

/// The open eye, with each point of its upper and its lower lid raised.
Eye Moved(const std::array<float, 6>& upper, const std::array<float, 4>& lower) {
    Eye eye;
    for (std::size_t i = 0; i < upper.size(); ++i) eye.upper[i].y += upper[i];
    // The lower lid takes four offsets for its points 1 to 4, as its ends are copied from the
    // upper lid below. EyeAngry moves the upper ends from 5 and 3 to -1 and 4, and the lower ends
    // follow, so the lids still meet.
    for (std::size_t i = 0; i < lower.size(); ++i) eye.lower[i + 1].y += lower[i];
    eye.lower.front() = eye.upper.front();
    eye.lower.back() = eye.upper.back();
    return eye;
}

FacePose BothEyes(const Eye& eye) { return {.left = eye, .right = eye}; }

std::vector<std::pair<std::string, FacePose>> Morphs() {
    // These have the x values of the upper lid at rest, so its points move straight up or down.
    // The blink sags in the middle, and the smile arches.
    const Eye blink = Shut({{-22, -3}, {-15, -7.5}, {-3, -10.5}, {10, -10}, {20, -6.5}, {25, -3}});
    const Eye smile = Shut({{-22, -8}, {-15, -0.5}, {-3, 5}, {10, 4}, {20, -2}, {25, -7}});
    return {
        // The first is what a misspelt name drives, so it is a harmless one.
        {"Blush", {.blush = 1}},
        {"Sparkle", {.sparkle = 1}},
        {"Blink", BothEyes(blink)},
        {"BlinkLeft", {.left = blink}},
        {"BlinkRight", {.right = blink}},
        {"EyeSmile", BothEyes(smile)},
        {"EyeWink", {.right = smile}},
        {"EyeHalf", BothEyes(Moved({-3, -8, -10, -9.5, -6.5, -2}, {0, 2.5, 2.5, 1}))},
        {"EyeAngry", BothEyes(Moved({-6, -12, -9.5, -4, -0.5, 1}, {0, 2, 2, 1}))},
        {"EyeSad", BothEyes(Moved({0, -1, -4, -7.5, -8, -6}, {1, 2.5, 2.5, 0}))},
        {"EyeWide", BothEyes(Moved({0, 2.5, 3, 3, 2.5, 0}, {-1, -2, -2, -1}))},
        {"IrisSmall", {.irisSize = 0.8}},
        {"BrowUp", {.brow = {{-19, 43}, {0, 48}, {21, 42}}}},
        {"BrowAngry", {.brow = {{-22, 24}, {-1, 32}, {20, 39}}}},
        {"BrowSad", {.brow = {{-20, 43}, {0, 36}, {21, 30}}}},
        {"A", {.mouth = {15, 1, 5, -18, 0.55}}},
        {"I", {.mouth = {18, 2.5, 1.5, -8, 0.7}}},
        {"U", {.mouth = {6, -3, 2, -8.5, 0.5}}},
        {"E", {.mouth = {15.5, 1.5, 2.5, -11.5, 0.6}}},
        {"O", {.mouth = {9, -5.5, 5, -16.5, 0.5}}},
        {"Smile", {.mouth = {16, 4.5, -3, -3}}},
        {"Grin", {.mouth = {17.5, 5, 2.5, -17, 0.65}}},
        {"Pout", {.mouth = {8, -4, 0.5, 0.5}}},
        {"Frown", {.mouth = {10, -5, 0.5, -3.5, 0.8}}},
        {"Gasp", {.mouth = {7, -4.5, 3, -12.5, 0.5}}},
    };
}

std::vector<Figure::Expression> Expressions() {
    // Morph offsets add up, so each row takes at most one morph for the eyes' lids, the brows and
    // the mouth. The second column is the VRM preset, with "unknown" where none is used.
    return {
        {"Neutral", "neutral", {}},
        {"Joy", "joy", {"EyeSmile", "BrowUp", "Grin", "Blush"}},
        {"Angry", "angry", {"EyeAngry", "BrowAngry", "Pout"}},
        {"Sorrow", "sorrow", {"EyeSad", "BrowSad", "Frown"}},
        {"Fun", "fun", {"BrowUp", "Grin", "Sparkle"}},
        {"Surprised", "unknown", {"EyeWide", "IrisSmall", "BrowUp", "Gasp"}},
        {"Wink", "unknown", {"EyeWink", "Smile"}},
        {"Shy", "unknown", {"EyeHalf", "BrowSad", "Smile", "Blush"}},
        {"Love", "unknown", {"BrowUp", "Smile", "Blush"}},
        {"Blink", "blink", {"Blink"}},
        {"A", "a", {"A"}},
        {"I", "i", {"I"}},
        {"U", "u", {"U"}},
        {"E", "e", {"E"}},
        {"O", "o", {"O"}},
    };
}

/// With the morphs that move it.
Figure::Mesh MorphedMesh(const char* name, const Design& design, decltype(FaceParts) build) {
    Figure::Mesh mesh{name, build(design, {})};
    const auto isSame = [](const auto& a, const auto& b) {
        return std::ranges::equal(a.second.points, b.second.points, {}, &Point::position, &Point::position);
    };
    // IrisParts reads nothing of the pose but irisSize, so "Irises" keeps IrisSmall alone. "Face"
    // has that morph too, as the highlights shrink along with the iris.
    for (const auto& [morph, pose] : Morphs())
        if (auto parts = build(design, pose); !std::ranges::equal(parts, mesh.parts, isSame))
            mesh.morphs.emplace_back(morph, std::move(parts));
    return mesh;
}

}  // namespace

void AddFace(Figure& figure, const Design& design) {
    // The highlights hang from the head and not from the eyes, so they keep their place when an
    // eye turns. The eye bones must already be in the figure, since their positions are read here.
    for (const std::string eye : {"LeftEye", "RightEye"})
        figure.bones.push_back({eye + "Highlight", "Head", figure.PositionOf(eye)});

    // A face has no dark side: wherever the lights are, it shows only the shadows that are painted on it.
    const auto skin = FaceTexture(design), brush = BrushTexture();
    figure.materials.insert(
        figure.materials.end(),
        {
            {.name = "Face", .texture = skin, .outline = 0xa8606c, .outlineWidth = 0.0012f},
            {.name = "Lids", .texture = skin},
            {.name = "EyeWhites", .texture = EyeWhiteTexture()},
            {.name = "Mouth", .texture = MouthTexture()},
            {.name = "Iris", .texture = IrisTexture(design, Pupil::Round), .layer = 1},
            {.name = "Blush", .color = 0xff6f91, .texture = BlushTexture(), .layer = 1},
            {.name = "Highlights", .texture = HighlightTexture(), .layer = 2},
            {.name = "Sparkles", .color = 0xfff6b8, .texture = SparkleTexture(), .layer = 2},
            {.name = "Lines", .color = 0xa84a5c, .texture = brush, .layer = 2},
            {.name = "Brows", .color = Darker(design.hairDark, 0.62f), .texture = brush, .layer = 3},
            {.name = "Lashes", .color = design.lashes, .texture = brush, .layer = 3},
        });
    figure.meshes.push_back(MorphedMesh("Face", design, FaceParts));
    figure.meshes.push_back(MorphedMesh("Irises", design, IrisParts));
    figure.expressions = Expressions();
}

}  // namespace sample_content
