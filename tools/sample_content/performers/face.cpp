#include "sample_content/performers/performer.h"

// The features are flat shapes, laid on the head in thin layers. Lids in the skin's colour cover what must not be seen
// of an eye, and a morph is the difference between two faces made from different moods.

namespace sample_content {
namespace {

constexpr float CHIN = 1.27f, CROWN = 1.5f;
constexpr Vec2 EYE{0.049f, 1.357f};
constexpr float EYE_HALF_WIDTH = 0.0265f;
constexpr float MOUTH_HEIGHT = 1.304f;
constexpr float LAYER = 0.0007f;

struct Mood {
    // The lids: 1 is closed. The right eye can close alone.
    float blink = 0, smile = 0, wink = 0, wide = 0;
    float browLift = 0, browTilt = 0;
    // The mouth, in metres.
    float halfWidth = 0.012f, opening = 0.0014f, corners = 0.0035f, upperLip = 0;
};

const std::pair<const char*, Mood> MORPHS[] = {
    {"Blink", {.blink = 1}},
    {"EyeSmile", {.smile = 1}},
    {"EyeWink", {.wink = 1}},
    {"EyeHalf", {.blink = 0.32f}},
    {"EyeWide", {.wide = 1}},
    {"BrowUp", {.browLift = 0.007f}},
    {"BrowSad", {.browTilt = -0.008f}},
    {"BrowAngry", {.browLift = -0.004f, .browTilt = 0.008f}},
    {"Grin", {.halfWidth = 0.018f, .opening = 0.017f, .corners = 0.005f}},
    {"Frown", {.halfWidth = 0.009f, .corners = -0.003f}},
    {"A", {.halfWidth = 0.015f, .opening = 0.018f, .corners = 0.002f, .upperLip = 0.003f}},
    {"I", {.halfWidth = 0.019f, .opening = 0.007f, .corners = 0.003f}},
    {"U", {.halfWidth = 0.006f, .opening = 0.005f, .corners = 0, .upperLip = 0.004f}},
    {"E", {.halfWidth = 0.017f, .opening = 0.012f, .corners = 0.002f, .upperLip = 0.001f}},
    {"O", {.halfWidth = 0.0095f, .opening = 0.012f, .corners = 0, .upperLip = 0.007f}},
};

/// How far a circle reaches at `t`, from -1 to 1.
float Arch(float t) { return std::sqrt(std::max(1 - t * t, 0.f)); }

/// The head's half width and half depth at a height, and how far forward its middle lies there.
Vec3 Section(float y) {
    const bool isSkull = y > HEAD_CENTER.y;
    const float t =
        isSkull ? (y - HEAD_CENTER.y) / (CROWN - HEAD_CENTER.y) : (HEAD_CENTER.y - y) / (HEAD_CENTER.y - CHIN);
    const float size = isSkull ? Arch(t) : std::pow(std::max(1 - std::pow(t, 2.6f), 0.f), 0.66f);
    return {0.103f * size, 0.1f * size, isSkull ? 0 : 0.052f * std::pow(t, 3.f)};
}

Vec3 OnFace(Vec2 at) {
    const Vec3 section = Section(at.y);
    return {at, section.z + section.y * Arch(at.x / section.x)};
}

Vec3 NormalAt(Vec3 position) { return selvik::Normalized(position - Vec3(0, 1.37f, 0)); }

Vec3 SkinAt(Vec3 position) {
    const float fromCheek =
        glm::length((Vec2(std::abs(position.x), position.y) - Vec2(0.058f, 1.322f)) / Vec2(0.03f, 0.017f));
    const float blush = position.z > 0 ? 1 - glm::smoothstep(0.f, 1.f, fromCheek) : 0;
    return glm::mix(Hue(SKIN), Hue(0xff9fa8), 0.6f * blush);
}

class FaceBuilder {
public:
    FaceBuilder(const Figure& figure, const Performer& performer, Mood mood)
        : figure(figure), performer(performer), mood(mood), head(figure.Find("Head")) {}

    Part Build() {
        AddSkull();
        for (const float side : {-1.f, 1.f}) {
            AddEyeball(side);
            AddLids(side);
            AddBrow(side);
        }
        AddDisc(head, {0, 1.328f}, {0.0016f, 0.002f}, 2, [](Vec2) { return Hue(0xe8a8a0); });
        AddMouth();
        return std::move(face);
    }

private:
    Point Painted(int bone, Vec2 at, float layer, Vec3 color) const {
        const Vec3 position = OnFace(at), normal = NormalAt(position);
        return {position + Vec3(normal.x * 0.5f, 0, 1) * layer * LAYER, HEAD_CENTER, color, {{bone, 1}}, normal};
    }

    void AddSkull() {
        face.AddSurface(Finish::Face, 16, 15, [&](float u, float v) {
            // Denser toward the front and the chin, where the outline shows. The hair covers the back.
            const float turn = 2 * u - 1, angle = FULL_TURN / 3 * turn * (0.66f + 0.34f * turn * turn);
            const float y = glm::mix(CHIN, CROWN, std::pow(v, 1.7f));
            const Vec3 section = Section(y);
            const Vec3 position(section.x * std::sin(angle), y, section.z + section.y * std::cos(angle));
            return Point{position, HEAD_CENTER, SkinAt(position), {{head, 1}}, NormalAt(position)};
        });
    }

    /// `color` is given a point of the unit circle.
    void AddDisc(int bone, Vec2 center, Vec2 radii, float layer, const std::function<Vec3(Vec2)>& color) {
        const bool isLarge = radii.y > 0.01f;
        face.AddSurface(Finish::Paint, isLarge ? 16 : 8, isLarge ? 2 : 1, [&](float u, float v) {
            const Vec2 unit = v * Vec2(std::cos(u * FULL_TURN), std::sin(u * FULL_TURN));
            return Painted(bone, center + unit * radii, layer, color(unit));
        });
    }

    void AddEyeball(float side) {
        const int eye = figure.Find(side < 0 ? "LeftEye" : "RightEye");
        const Vec2 socket(side * EYE.x, EYE.y), iris = socket + Vec2(side * -0.0015f, 0);
        const Vec3 dark = Hue(performer.iris) * 0.36f;
        AddDisc(head, socket + Vec2(0, 0.002f), {EYE_HALF_WIDTH, 0.031f}, 1,
                [](Vec2 at) { return glm::mix(Vec3(1), Hue(0xb9b4dc), glm::smoothstep(0.1f, 0.9f, at.y)); });
        AddDisc(eye, iris, {0.0182f, 0.0245f}, 2.6f, [&](Vec2) { return dark; });
        AddDisc(eye, iris, {0.0162f, 0.0225f}, 3.2f, [&](Vec2 at) {
            return at.y > 0 ? glm::mix(Hue(performer.iris), dark, std::min(at.y * 1.4f, 1.f))
                            : glm::mix(Hue(performer.iris), Hue(performer.irisGlow), -at.y);
        });
        AddDisc(eye, iris + Vec2(0, 0.002f), {0.0068f, 0.0105f}, 3.9f, [&](Vec2) { return dark * 0.8f; });
        AddDisc(eye, iris + Vec2(0.0068f, 0.0095f), {0.0056f, 0.006f}, 4.6f, [](Vec2) { return Vec3(1); });
        AddDisc(eye, iris + Vec2(-0.007f, -0.011f), {0.0026f, 0.0026f}, 4.6f, [](Vec2) { return Vec3(1); });
    }

    /// A point on the edge of a lid; `t` runs from the inner corner, -1, to the outer.
    Vec2 LidEdge(float side, bool isUpper, float t) const {
        const float open = isUpper ? (0.0215f + 0.004f * mood.wide) * std::pow(Arch(t), 0.75f)
                                   : -(0.0215f + 0.002f * mood.wide) * std::pow(Arch(t), 0.9f);
        const float smile = std::max(mood.smile, side > 0 ? mood.wink : 0), arch = std::max(1 - t * t, 0.f);
        const float height =
            glm::mix(glm::mix(open, -0.005f - 0.007f * arch, mood.blink), -0.008f + 0.015f * arch, smile);
        return {side * (EYE.x + t * EYE_HALF_WIDTH), EYE.y + height + performer.eyeSlant * t / 2};
    }

    void AddLids(float side) {
        // Denser at the corners, where the edges are steep.
        const auto spread = [](float u) { return -std::cos(u * FULL_TURN / 2); };
        for (const bool isUpper : {false, true}) {
            face.AddSurface(Finish::Paint, 10, 4, [&](float u, float v) {
                const Vec2 edge = LidEdge(side, isUpper, spread(u));
                const float far = EYE.y + (isUpper ? 0.044f : -0.022f - 0.013f * Arch(spread(u)));
                const Vec2 at(edge.x, glm::mix(edge.y, far, v));
                return Painted(head, at, v < 0.99f ? 6 : 1.2f, SkinAt(OnFace(at)));
            });
        }
        face.AddSurface(Finish::Paint, 12, 1, [&](float u, float v) {
            const float t = spread(u),
                        thickness = Through<float>({0.0008f, 0.003f, 0.0052f, 0.0062f, 0.0066f, 0.0035f}, u);
            const Vec2 outward = selvik::Normalized(Vec2(side * t * 0.9f, Arch(t) + 0.25f));
            return Painted(head, LidEdge(side, true, t) + outward * glm::mix(-0.0008f, thickness, v), 7,
                           Hue(performer.lashes));
        });
        face.AddSurface(Finish::Paint, 4, 1, [&](float u, float v) {
            const Vec2 edge = LidEdge(side, false, glm::mix(-0.3f, 0.7f, u));
            return Painted(head, edge - Vec2(0, 0.0013f * v * Arch(2 * u - 1)), 7, Hue(0xb9707c));
        });
    }

    void AddBrow(float side) {
        face.AddSurface(Finish::Paint, 6, 1, [&](float u, float v) {
            const float t = 2 * u - 1;
            const float y = 1.394f + mood.browLift + 0.004f * (1 - t * t) + mood.browTilt * (t - 0.3f) * 0.7f;
            return Painted(head, {side * (0.048f + 0.021f * t), y + 0.0028f * v * Arch(t * 0.95f)}, 8,
                           glm::mix(Hue(performer.lashes), Hue(performer.hair), 0.3f));
        });
    }

    void AddMouth() {
        face.AddSurface(Finish::Paint, 10, 3, [&](float u, float v) {
            const float t = -std::cos(u * FULL_TURN / 2), middle = MOUTH_HEIGHT + mood.corners * t * t;
            const float y = middle + glm::mix(mood.upperLip, -mood.opening, v) * Arch(t);
            return Painted(head, {t * mood.halfWidth, y}, 2.5f, Hue(v < 0.5f ? 0xa83c54 : 0xf07c8c));
        });
    }

    const Figure& figure;
    const Performer& performer;
    Mood mood;
    int head;
    Part face{"Face"};
};

}  // namespace

void AddEyeBones(Figure& figure) {
    // On the head's own axis, so that an iris slides along the face as it turns.
    for (const auto& [name, side] : {std::pair("LeftEye", -1.f), std::pair("RightEye", 1.f)})
        figure.AddBone(name, figure.Find("Head"), {side * 0.004f, 1.372f, 0.002f});
}

void AddFace(Figure& figure, const Performer& performer) {
    Part face = FaceBuilder(figure, performer, {}).Build();
    for (const auto& [name, mood] : MORPHS) face.AddMorph(name, FaceBuilder(figure, performer, mood).Build());
    figure.parts.push_back(std::move(face));
}

}  // namespace sample_content
