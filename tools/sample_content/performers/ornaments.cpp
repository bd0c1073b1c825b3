#include "sample_content/performers/ornaments.h"

#include "sample_content/modelling/surfaces.h"
#include "sample_content/performers/textures.h"

namespace sample_content {
namespace {

Part Placed(Part part, Vec3 position, Vec3 turn, float size) {
    return part.Transform(selvik::Compose(position, selvik::FromEuler(turn), Vec3(size)));
}

Part Star() {
    std::vector<Vec2> outline;
    for (int i = 0; i < 10; ++i) {
        const Vec3 heading = Heading(360 * Share(i, 10));
        outline.push_back(Vec2(heading.x, heading.z) * (i % 2 ? 0.52f : 1));
    }
    return Cushion(outline, 0.35f);
}

Part Crescent() {
    Strand crescent{.widths = {0, 0.26, 0.36, 0.26, 0}, .thickness = 0.6, .segments = 8};
    for (int i = 0; i <= 8; ++i) {
        const Vec3 heading = Heading(280 * Share(i, 8) - 20);
        crescent.path.emplace_back(0.75f * heading.x, 0.8f * heading.z, 0);
    }
    return crescent.Build();
}

}  // namespace

Part Bow(Vec3 position, Vec3 turn, float size) {
    const Strand loop{
        .path = {{0, 0, 0}, {0.38, 0.1, 0}, {0.72, 0.18, -0.03}, {0.95, 0.23, -0.06}, {1.04, 0.25, -0.08}},
        .widths = {0.08, 0.29, 0.43, 0.36, 0},
        .thickness = 0.4,
        .segments = 4,
        .sides = 6};
    const Strand tail{.path = {{0, 0, -0.03}, {0.22, -0.4, 0}, {0.42, -0.8, 0.03}, {0.62, -1.05, 0.03}},
                      .widths = {0.06, 0.16, 0.21, 0},
                      .segments = 3};
    Part bow = loop.Build().Add(tail.Build()).AddMirrored();
    Part knot = Ball({0, 0, 0.04}, {0.17, 0.2, 0.17}, 6);
    for (auto& point : knot.points) point.uv = {0.25, 0.7};
    return Placed(bow.Add(knot), position, turn, size);
}

Part EmblemOf(const Design& design, Vec3 position, Vec3 turn, float size) {
    return Placed(design.emblem == Design::Emblem::Star ? Star() : Crescent(), position, turn, size);
}

void AddOrnamentMaterials(Figure& figure, const Design& design) {
    if (std::ranges::count(figure.materials, "Ribbon", &Figure::Material::name) > 0) return;
    figure.materials.push_back(Toon("Ribbon", design.ribbon, RibbonTexture(), CLOTH_OUTLINE));
    figure.materials.push_back(Toon("Gold", GOLD, "", 0x9a6230));
}

}  // namespace sample_content
