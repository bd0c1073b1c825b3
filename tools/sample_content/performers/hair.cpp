#include "sample_content/performers/performer.h"

namespace sample_content {
namespace {

constexpr Vec3 SCALP{0, 1.392f, -0.004f};

/// A point around the head, by degrees from the front and from the crown. Below the ears the hair falls straight.
Vec3 Around(float degrees, float down, float radius) {
    const float turn = glm::radians(degrees), tilt = glm::radians(std::min(down, 90.f));
    const float fall = glm::radians(std::max(down - 90, 0.f));
    return SCALP + radius * Vec3(std::sin(turn) * std::sin(tilt), std::cos(tilt) * 1.04f - fall,
                                 std::cos(turn) * std::sin(tilt));
}

Vec3 Outward(Vec3 position) { return position - Vec3(0, std::min(position.y, SCALP.y), 0); }

class HairBuilder {
public:
    HairBuilder(Figure& figure, const Performer& performer)
        : figure(figure),
          performer(performer),
          head(figure.Find("Head")),
          isLong(performer.hairstyle == Performer::Hairstyle::Long) {}

    void Build() {
        AddCap();
        AddFringe();
        for (const float side : {-1.f, 1.f}) AddSideLock(side);
        isLong ? AddLongHair() : AddTwinTails();
        const int chest = figure.Find("UpperChest");
        springs.colliders = {{chest, {0, 1.14f, 0}, 0.1f}, {chest, {0, 1.0f, 0}, 0.09f}};
        figure.springs.push_back(springs);
        figure.parts.push_back(std::move(hair));
    }

private:
    /// Paler toward the tips, with a ring of light around the crown.
    Coloring Color() const {
        return [this](Vec3 at) {
            const Vec3 base =
                glm::mix(Hue(performer.hair), Hue(performer.hairTips), 1 - glm::smoothstep(0.98f, 1.36f, at.y));
            return glm::mix(base, Vec3(1), 0.5f * (1 - glm::smoothstep(0.f, 0.02f, std::abs(at.y - 1.468f))));
        };
    }

    void AddLock(std::vector<Vec3> path, float width, const Binding& binding, int rings = 7) {
        const std::vector<Vec2> radii{
            {0.3f * width, 0.002f}, {0.85f * width, 0.006f}, {width, 0.008f}, {0.8f * width, 0.007f}, {0, 0}};
        AddTube(hair, Finish::Hair, {std::move(path), radii, Outward, 4, rings}, Color(), binding);
    }

    /// Hangs a row of spring bones from the head.
    Binding Swinging(const std::string& name, std::vector<Vec3> joints) {
        auto chain = figure.AddChain(name, head, joints);
        springs.roots.push_back(chain.front());
        // The last only marks the tip.
        chain.pop_back();
        chain.insert(chain.begin(), head);
        return [&figure = figure, chain](Vec3 position) {
            const float top = figure.bones[chain[1]].position.y;
            return position.y > top ? Weights{{chain[0], 1}}
                                    : figure.Along(std::span(chain).subspan(1), position, 0.05f);
        };
    }

    void AddCap() {
        const auto color = Color();
        hair.AddSurface(Finish::Hair, 20, 8, [&](float u, float v) {
            const float degrees = 360 * u - 180,
                        reach = glm::mix(58.f, 142.f, glm::smoothstep(52.f, 86.f, std::abs(degrees)));
            const float down = v * reach;
            Vec3 position = Around(degrees, down, 0.116f);
            const float tuck = 1 - 0.3f * glm::smoothstep(100.f, 150.f, down);
            position *= Vec3(tuck, 1, tuck);
            return Point{position, SCALP, color(position) * (down > 95 ? 0.8f : 1.f), {{head, 1}}};
        });
    }

    void AddFringe() {
        struct Lock {
            float degrees, length, sweep, width;
        };
        constexpr Lock LOCKS[] = {{-56, 106, 4, 0.021f}, {-39, 92, -3, 0.023f}, {-21, 90, -2, 0.023f},
                                  {-3, 101, 5, 0.023f},  {17, 91, 2, 0.024f},   {37, 91, 4, 0.023f},
                                  {56, 106, -4, 0.021f}};
        for (const auto& [degrees, length, sweep, width] : LOCKS) {
            const float drift = sweep + (isLong ? 5.f : 0.f);
            AddLock({Around(degrees, 8, 0.114f), Around(degrees, 36, 0.124f), Around(degrees, 64, 0.124f),
                     Around(degrees + drift, length, 0.116f)},
                    width, FixedTo(head));
        }
    }

    void AddSideLock(float side) {
        const Vec3 ear = Around(side * 72, 92, 0.121f),
                   tip(side * 0.088f, isLong ? 1.15f : 1.235f, isLong ? 0.085f : 0.05f);
        const Vec3 cheek = glm::mix(ear, tip, 0.5f) + Vec3(side * 0.008f, 0, 0);
        AddLock({Around(side * 75, 14, 0.114f), Around(side * 74, 54, 0.126f), ear, cheek, tip}, 0.024f,
                Swinging(side < 0 ? "LeftLock" : "RightLock", {ear, cheek, tip}), 10);
        for (float degrees = 96; degrees < 180; degrees += 24) {
            const Vec3 end = Around(side * degrees, 152, 0.116f) * Vec3(0.86f, 1, 0.86f);
            if (!isLong)
                AddLock({Around(side * degrees, 10, 0.114f), Around(side * degrees, 52, 0.123f),
                         Around(side * degrees, 100, 0.123f), end},
                        0.03f, FixedTo(head), 6);
        }
    }

    void AddTwinTails() {
        for (const float side : {-1.f, 1.f}) {
            const auto at = [side](float x, float y, float z) { return Vec3(side * x, y, z); };
            const Vec3 tie = at(0.095f, 1.472f, -0.03f), bend = at(0.175f, 1.455f, -0.05f);
            const auto binding =
                Swinging(side < 0 ? "LeftTail" : "RightTail",
                         {bend, at(0.205f, 1.3f, -0.07f), at(0.19f, 1.14f, -0.085f), at(0.225f, 0.98f, -0.08f)});
            const auto add = [&](Vec3 shift, float bottom, float girth, int sides) {
                const std::vector<Vec3> path{tie, at(0.15f, 1.485f, -0.045f), at(0.2f, 1.36f, -0.065f) + shift * 0.6f,
                                             at(0.192f, 1.17f, -0.085f) + shift,
                                             at(0.225f, bottom, -0.08f) + shift * 1.2f};
                std::vector<Vec2> radii;
                for (const float radius : {0.35f, 0.7f, 1.f, 0.78f, 0.f}) radii.emplace_back(radius * girth);
                AddTube(hair, Finish::Hair, {.path = path, .radii = radii, .sides = sides, .rings = 10}, Color(),
                        binding);
            };
            add(Vec3(0), 0.96f, 0.047f, 7);
            add(at(0.04f, 0, 0.012f), 1.07f, 0.026f, 5);
            add(at(-0.03f, 0, 0.028f), 1.1f, 0.022f, 5);
            AddBow(hair, tie + at(0.008f, 0.022f, 0.04f), selvik::Normalized(at(0.6f, 0.3f, 1)), 0.048f,
                   performer.accent, FixedTo(head));
        }
    }

    void AddLongHair() {
        const auto below = [](float degrees, float y, float radius) {
            return Vec3(std::sin(glm::radians(degrees)) * radius, y,
                        std::cos(glm::radians(degrees)) * radius * 0.62f - 0.066f);
        };
        for (const auto& [name, middle] :
             {std::pair("RightHair", 120.f), std::pair("BackHair", 180.f), std::pair("LeftHair", 240.f)}) {
            const auto binding = Swinging(name, {Around(middle, 100, 0.124f), below(middle, 1.2f, 0.138f),
                                                 below(middle, 1.05f, 0.16f), below(middle, 0.9f, 0.15f)});
            for (const float offset : {-22.5f, -7.5f, 7.5f, 22.5f}) {
                const float degrees = middle + offset, bottom = 0.88f + 0.05f * std::abs(std::sin(degrees));
                AddLock({Around(degrees, 10, 0.114f), Around(degrees, 52, 0.124f), Around(degrees, 100, 0.126f),
                         below(degrees, 1.2f, 0.138f), below(degrees, 1.05f, 0.16f), below(degrees, bottom, 0.15f)},
                        0.036f, binding, 9);
            }
        }
        AddBow(hair, Around(-52, 44, 0.138f), selvik::Normalized(Vec3(-0.6f, 0.45f, 0.8f)), 0.042f, performer.accent,
               FixedTo(head));
    }

    Figure& figure;
    const Performer& performer;
    int head;
    bool isLong;
    Part hair{"Hair"};
    Figure::Springs springs{.stiffness = 0.9f, .gravity = 0.05f};
};

}  // namespace

void AddHair(Figure& figure, const Performer& performer) { HairBuilder(figure, performer).Build(); }

}  // namespace sample_content
