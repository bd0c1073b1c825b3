#include "sample_content/performers/performer.h"

namespace sample_content {
namespace {

constexpr float SHOULDER_HEIGHT = 1.198f, WAIST = 0.985f;
constexpr int SKIRT_CHAINS = 8;

class BodyBuilder {
public:
    BodyBuilder(Figure& figure, const Performer& performer) : figure(figure), performer(performer) {}

    void Build() {
        AddTrunk();
        for (const auto& [name, side] : {std::pair("Left", -1.f), std::pair("Right", 1.f)}) {
            AddArm(name, side);
            AddLeg(name, side);
        }
        AddSkirt();
        figure.springs.push_back(skirt);
        figure.parts.push_back(std::move(body));
    }

private:
    void Add(unsigned rgb, const Tube& tube, const Binding& binding) {
        AddTube(body,
                rgb == SKIN      ? Finish::Skin
                : tube.sides < 6 ? Finish::Detail
                                 : Finish::Cloth,
                tube, Plain(rgb), binding);
    }

    void AddTrunk() {
        std::vector<int> spine;
        const std::pair<const char*, float> joints[] = {{"Hips", 0.89f},       {"Spine", 0.97f}, {"Chest", 1.05f},
                                                        {"UpperChest", 1.13f}, {"Neck", 1.23f},  {"Head", 1.295f}};
        for (const auto& [name, height] : joints)
            spine.push_back(figure.AddBone(name, spine.empty() ? -1 : spine.back(), {0, height, 0}));
        const auto binding = BoundAlong(figure, spine, 0.03f);
        const auto upright = [](float from, float to, std::vector<Vec2> radii, int rings) {
            return Tube{.path = {{0, from, 0}, {0, to, 0}}, .radii = std::move(radii), .sides = 14, .rings = rings};
        };
        Add(performer.trim, upright(0.79f, WAIST, {{0, 0}, {0.108, 0.07}, {0.1, 0.07}, {0.074, 0.056}}, 3), binding);
        Add(performer.dress, upright(WAIST - 0.02f, 1.085f, {{0.083, 0.063}, {0.075, 0.058}, {0.088, 0.069}}, 3),
            binding);
        Add(performer.trim,
            upright(1.08f, 1.24f, {{0.085, 0.066}, {0.096, 0.082}, {0.1, 0.074}, {0.108, 0.056}, {0.03, 0.03}}, 8),
            binding);
        Add(performer.dress, upright(1.205f, 1.25f, {{0.122, 0.07}, {0.082, 0.055}, {0.03, 0.031}}, 2), binding);
        Add(performer.accent, upright(WAIST - 0.022f, WAIST + 0.008f, {{0.091, 0.071}, {0.082, 0.064}}, 1), binding);
        AddTube(body, Finish::Skin, upright(1.22f, 1.32f, {{0.027, 0.027}, {0.025, 0.026}}, 2), Plain(0xf6cfc6),
                binding);
        AddBow(body, {0, 1.178f, 0.078f}, selvik::Normalized(Vec3(0, 0.25f, 1)), 0.056f, performer.accent, binding);
        AddBow(body, {0, WAIST, -0.085f}, selvik::Normalized(Vec3(0, 0.4f, -1)), 0.095f, performer.accent,
               FixedTo(spine[0]));
        for (const float height : {1.02f, 1.055f})
            Add(0xffd166,
                {.path = {{0, height - 0.008f, 0.063f}, {0, height + 0.008f, 0.064f}},
                 .radii = {{0, 0}, {0.008, 0.008}, {0, 0}},
                 .sides = 5,
                 .rings = 2},
                binding);
    }

    void AddArm(const std::string& hand, float side) {
        const auto at = [side](float x, float rise = 0, float z = 0) {
            return Vec3(side * x, SHOULDER_HEIGHT + rise, z);
        };
        const int shoulder = figure.AddBone(hand + "Shoulder", figure.Find("UpperChest"), at(0.03f));
        const int upper = figure.AddBone(hand + "UpperArm", shoulder, at(0.11f));
        const int lower = figure.AddBone(hand + "LowerArm", upper, at(0.315f));
        const int twist = figure.AddBone(hand + "ArmTwist", lower, at(0.41f));
        const int wrist = figure.AddBone(hand + "Hand", lower, at(0.505f));
        const auto binding = BoundAlong(figure, {shoulder, upper, lower, twist, wrist}, 0.025f);
        const auto level = [&](float from, float to, std::vector<Vec2> radii, int rings) {
            return Tube{.path = {at(from), at(to)}, .radii = std::move(radii), .rings = rings};
        };
        Add(performer.dress,
            level(0.075f, 0.205f, {Vec2(0.02f), Vec2(0.046f), Vec2(0.052f), Vec2(0.045f), Vec2(0.029f)}, 5), binding);
        Add(performer.trim, level(0.195f, 0.222f, {Vec2(0.03f), Vec2(0.04f)}, 1), binding);
        Add(SKIN, level(0.19f, 0.5f, {Vec2(0.028f), Vec2(0.026f), Vec2(0.025f), Vec2(0.024f), Vec2(0.016f)}, 12),
            binding);
        Add(performer.accent, level(0.455f, 0.495f, {Vec2(0.036f), Vec2(0.021f)}, 1), binding);
        Add(performer.trim,
            level(0.49f, 0.582f, {{0.017, 0.019}, {0.014, 0.029}, {0.012, 0.032}, {0.011, 0.031}, {0, 0}}, 4), binding);

        struct Finger {
            const char* name;
            Vec3 from, to;
        };
        const Finger fingers[] = {{"Thumb", at(0.52f, -0.004f, 0.018f), at(0.562f, -0.008f, 0.062f)},
                                  {"Index", at(0.565f, 0, 0.022f), at(0.628f, 0, 0.03f)},
                                  {"Middle", at(0.567f, 0, 0.007f), at(0.635f, 0, 0.009f)},
                                  {"Ring", at(0.565f, 0, -0.008f), at(0.628f, 0, -0.011f)},
                                  {"Little", at(0.562f, 0, -0.022f), at(0.612f, 0, -0.03f)}};
        for (const auto& [name, from, to] : fingers) {
            std::vector<int> joints{wrist};
            for (const char* joint : {"Proximal", "Intermediate", "Distal"})
                joints.push_back(figure.AddBone(hand + name + joint, joints.back(),
                                                glm::mix(from, to, static_cast<float>(joints.size() - 1) / 3)));
            joints.erase(joints.begin());
            Add(performer.trim,
                {{from, to},
                 {Vec2(0.009f), Vec2(0.008f), Vec2(0.0075f), Vec2(0.007f), Vec2(0)},
                 [](Vec3) { return selvik::UP; },
                 4,
                 4},
                BoundAlong(figure, joints, 0.008f));
        }
    }

    void AddLeg(const std::string& foot, float side) {
        const auto at = [side](float y, float z = 0) { return Vec3(side * 0.058f, y, z); };
        const int upper = figure.AddBone(foot + "UpperLeg", figure.Find("Hips"), at(0.85f));
        const int lower = figure.AddBone(foot + "LowerLeg", upper, at(0.48f));
        const int ankle = figure.AddBone(foot + "Foot", lower, at(0.085f));
        const int toes = figure.AddBone(foot + "Toes", ankle, at(0.02f, 0.07f));
        const auto binding = BoundAlong(figure, {upper, lower, ankle}, 0.045f);
        const auto upright = [&](float from, float to, std::vector<float> girths, int rings) {
            return Tube{
                .path = {at(from), at(to)}, .radii = {girths.begin(), girths.end()}, .sides = 10, .rings = rings};
        };
        Add(SKIN, upright(0.87f, 0.6f, {0.054f, 0.055f, 0.045f}, 3), binding);
        Add(performer.accent, upright(0.625f, 0.6f, {0.05f, 0.048f}, 1), binding);
        Add(performer.stockings, upright(0.61f, 0.3f, {0.047f, 0.04f, 0.035f, 0.038f, 0.037f}, 8), binding);
        Add(performer.dress, upright(0.355f, 0.305f, {0.054f, 0.042f}, 1), binding);
        Add(performer.trim, upright(0.32f, 0.05f, {0.041f, 0.036f, 0.028f, 0.026f, 0.03f}, 5), binding);
        Add(performer.dress,
            {{at(0.04f, -0.04f), at(0.04f, 0.01f), at(0.022f, 0.115f)},
             {{0, 0}, {0.03, 0.04}, {0.033, 0.042}, {0.034, 0.032}, {0.029, 0.023}, {0, 0}},
             [](Vec3) { return selvik::UP; },
             8,
             5},
            BoundAlong(figure, {ankle, toes}, 0.02f));
        for (const float height : {0.8f, 0.72f}) skirt.colliders.push_back({upper, at(height), 0.07f});
    }

    /// A point of the skirt, from the waist, 0, to the hem, 1.
    static Vec3 OnSkirt(float turn, float down, float spread = 0) {
        const Vec2 radius = Vec2(0.084f, 0.064f) + Vec2(0.135f, 0.125f) * std::pow(down, 0.72f) + spread;
        return {radius.x * std::sin(turn * FULL_TURN), WAIST - 0.015f - 0.255f * down,
                radius.y * std::cos(turn * FULL_TURN)};
    }

    void AddSkirt() {
        const int hips = figure.Find("Hips");
        for (int i = 0; i < SKIRT_CHAINS; ++i) {
            const float turn = static_cast<float>(i) / SKIRT_CHAINS;
            const Vec3 joints[] = {OnSkirt(turn, 0.2f), OnSkirt(turn, 1)};
            skirt.roots.push_back(
                figure.AddChain("Skirt" + std::string(1, static_cast<char>('A' + i)), hips, joints).front());
        }
        const auto addLayer = [&](unsigned rgb, float from, float to, float spread, int rows) {
            constexpr int PLEATS = 18;
            body.AddSurface(Finish::Cloth, PLEATS * 2, rows, [&](float u, float v) {
                const float pleat = std::cos(u * FULL_TURN * PLEATS), down = glm::mix(from, to, v);
                const Vec3 position = OnSkirt(u, down * (1 + 0.015f * pleat), spread + 0.009f * pleat * down);
                const float place = selvik::Repeat(u, 1) * SKIRT_CHAINS, share = glm::smoothstep(0.1f, 0.45f, down);
                const int chain = static_cast<int>(place);
                const Weights weights{{hips, 1 - share},
                                      {skirt.roots[chain], share * (1 - glm::fract(place))},
                                      {skirt.roots[(chain + 1) % SKIRT_CHAINS], share * glm::fract(place)}};
                return Point{position, {0, position.y - 0.05f, 0}, Hue(rgb) * (0.94f + 0.06f * pleat), weights};
            });
        };
        addLayer(performer.dress, 0, 0.8f, 0.004f, 4);
        addLayer(performer.accent, 0.8f, 0.87f, 0.004f, 1);
        addLayer(performer.trim, 0.78f, 1.04f, -0.004f, 1);
    }

    Figure& figure;
    const Performer& performer;
    Part body{"Body"};
    Figure::Springs skirt{.stiffness = 2.2f, .gravity = 0};
};

}  // namespace

void AddBody(Figure& figure, const Performer& performer) { BodyBuilder(figure, performer).Build(); }

}  // namespace sample_content
