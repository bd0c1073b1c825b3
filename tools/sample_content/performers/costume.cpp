/*
 * Builds the clothes that hang on the body: a layered skirt, a sash, a collar, bows and an emblem.
 * AddCostume makes the Skirt first, whose constructor adds bones, springs and colliders to the
 * figure and keeps the weight ramps that its tiers are skinned with. The parts then become one
 * mesh, and materials are added to the figure beside it. WriteDressPreset relies on this mesh
 * being the figure's last.
 */
#include "sample_content/modelling/surfaces.h"
#include "sample_content/performers/ornaments.h"
#include "sample_content/performers/textures.h"

namespace sample_content {
namespace {

constexpr float WAIST = 0.975f;

/// A bell of cloth on eight chains of bones.
class Skirt {
public:
    Skirt(Figure& figure, float hem) : hem(hem) {
        Figure::Springs springs{
            .stiffness = 1.1, .drag = 0.35, .radius = 0.035, .avoids = {"LeftUpperLeg", "RightUpperLeg"}};
        for (const std::string name :
             {"Front", "FrontRight", "Right", "BackRight", "Back", "BackLeft", "Left", "FrontLeft"}) {
            // Bearings count from the front over the right, so the names must stay in this order:
            // WeightsAt finds a chain by its bearing divided by 45.
            const float bearing = 45 * static_cast<float>(chains.size());
            chains.push_back(
                figure.AddChain("Skirt" + name, "Hips", {At(bearing, 0.15f), At(bearing, 0.58f), At(bearing, 1)}));
            springs.roots.push_back("Skirt" + name + "1");
        }
        figure.springs.push_back(springs);
        for (const auto& leg : springs.avoids)
            for (const float drop : {0.05f, 0.12f, 0.19f, 0.26f})
                figure.colliders[leg].emplace_back(figure.PositionOf(leg) - UP * drop, 0.075f);
    }

    /// A layer between two shares of the length. It lies `lift` outside the bell, and its lower edge is `depth` deep in
    /// folds.
    Part Tier(float from, float to, float lift, int folds, float depth, int rows) const {
        // Columns alternate between ridge and valley. Their even number gives both ends of the
        // seam, at the back, the same fold. The folds grow with v: a lift of 0.006 and a depth of
        // 0.009 reach from -0.003 to 0.015 at the lower edge.
        Part tier = Patch(2 * folds, rows, [&](float u, float v) {
            const float bearing = 180 - 360 * u, fold = std::lround(u * 2 * static_cast<float>(folds)) % 2 ? 1 : -1;
            return At(bearing, std::lerp(from, to, v)) + Heading(bearing) * (lift + fold * depth * v);
        });
        // The texture is one fold wide, and runs back and forth.
        for (auto& point : tier.points)
            point.uv = {std::lround(point.uv.x * 2 * static_cast<float>(folds)) % 2 ? 0.98f : 0.02f,
                        0.01f + 0.98f * point.uv.y};
        return tier.Skin([&](Vec3 position) { return WeightsAt(position); });
    }

private:
    // A share of 0 is the waist and 1 the hem. The bell is an ellipse, 0.083 by 0.064 at the waist
    // and 0.243 by 0.219 at the hem; shares past 1, as in the frills, go on down and out.
    Vec3 At(float bearing, float share) const {
        const float flare = Along<float>({0, 0.36, 0.63, 0.84, 1}, share) + 0.5f * std::max(share - 1, 0.0f);
        return Heading(bearing) * (Vec3(0.083, 0, 0.064) + Vec3(0.16, 0, 0.155) * flare) +
               Vec3(0, std::lerp(WAIST, hem, share), 0.003);
    }

    Weights WeightsAt(Vec3 position) const {
        // Counts chains round the body: a bearing of 60 gives 1.33, a third of the way from
        // FrontRight to Right. Bearings on the left are negative and wrap, so -90 becomes 6.
        const float place = selvik::Repeat(glm::degrees(std::atan2(position.x, position.z)) / 45, 8);
        const auto chain = static_cast<std::size_t>(place);
        return Mix(chains[chain % 8].At(position.y), chains[(chain + 1) % 8].At(position.y), place - std::floor(place));
    }

    float hem;
    std::vector<WeightRamp> chains;
};

/// A big bow at the back of the waist, whose ends swing: by springs of the model when `inModel` says so.
Part Sash(Figure& figure, bool inModel) {
    Part sash = Bow({0, 0.985, -0.088}, {15, 180, 0}, 0.11f).Skin("Hips");
    Figure::Springs springs{.stiffness = 1.4, .drag = 0.3, .gravity = 0.15};
    for (const auto& [name, side] : {std::pair<std::string, float>("LeftSash", -1), {"RightSash", 1}}) {
        const std::vector<Vec3> path{
            {0.01f * side, 0.97, -0.095}, {0.07f * side, 0.86, -0.2}, {0.13f * side, 0.7, -0.265}};
        const Strand end{
            .path = path, .widths = {0.01, 0.022, 0.03, 0.036, 0.038, 0}, .thickness = 0.12, .segments = 5};
        sash.Add(end.Build().SkinByHeight(figure.AddChain(name, "Hips", path)));
        springs.roots.push_back(name + "1");
    }
    // The bones are made in either case; without the flag the model just gets no springs for them.
    if (inModel) figure.springs.push_back(springs);
    return sash;
}

/// A ruff round the neck.
Part Collar() {
    constexpr int FOLDS = 12;
    Part collar = Patch(2 * FOLDS, 2, [](float u, float v) {
        const float fold = std::lround(u * 2 * FOLDS) % 2 ? 0.009f : 0;
        const Vec3 heading = Heading(180 - 360 * u);
        const Vec3 reach = Vec3(0.029, 0, 0.03) + (Vec3(0.042, 0, 0.035) + fold) * v;
        // The outer edge falls by 0.046 in front and behind but by 0.016 at the sides, where the
        // shoulders are.
        return heading * reach + Vec3(0, 1.244f - v * (0.016f + 0.03f * heading.z * heading.z), -0.003);
    });
    for (auto& point : collar.points) point.uv = {0.5, 0.01f + 0.98f * point.uv.y};
    return collar.Skin("UpperChest");
}

}  // namespace

void AddCostume(Figure& figure, const Design& design) {
    const Skirt skirt(figure, design.hem);
    // The tiers overlap in length, and each lies further in than the one above. Where the skirt
    // ends, at 0.76, its folds reach in to -0.003 and the underskirt's out to about -0.004, so
    // they do not cross.
    Figure::Parts parts{
        {"Skirt", skirt.Tier(0, 0.76f, 0.006f, 16, 0.009f, 3)},
        {"Underskirt", skirt.Tier(0.62f, 0.92f, -0.008f, 16, 0.008f, 1)},
        {"Frills", skirt.Tier(0.88f, 1.04f, -0.019f, 24, 0.011f, 1).Add(Collar())},
        {"Ribbon",
         Bow({0, 1.175, 0.09}, {-24, 0, 0}, 0.062f).Skin("UpperChest").Add(Sash(figure, design.sashSpringsInModel))},
        {"Gold", EmblemOf(design, {0, 1.18, 0.104}, {-20, 0, 0}, 0.017f).Skin("UpperChest")},
    };
    // Petticoats close the skirt from below.
    Part petticoat = Column({{0.9, 0.1, 0.07, 0}, {0.8, 0.14, 0.09, 0}, {0.74, 0.13, 0.08, 0}, {0.735, 0, 0, 0}}, 10);
    // A plain spot of the frill's cloth, clear of its shading and edging.
    for (auto& point : petticoat.points) point.uv = {0.5, 0.1};
    parts["Frills"].Add(petticoat.Skin("Hips"));

    for (auto material : {Toon("Skirt", 0xffffff, SkirtTexture(design), CLOTH_OUTLINE),
                          Toon("Underskirt", 0xffffff, FrillTexture(design.underskirt, LINEN), CLOTH_OUTLINE),
                          Toon("Frills", 0xffffff, FrillTexture(LINEN, design.dress), CLOTH_OUTLINE)}) {
        material.isDoubleSided = true;
        // Its white edging does the work of an outline.
        if (material.name == "Underskirt") material.outlineWidth = 0;
        figure.materials.push_back(std::move(material));
    }
    AddOrnamentMaterials(figure, design);
    figure.meshes.push_back({"Costume", parts});
}

}  // namespace sample_content
