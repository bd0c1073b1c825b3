/*
 * Builds a concert scene out of YAML and code, for tests that need a full picture to render. The
 * text gives the hall, the lights and one hidden seat; code then adds what has to be computed: two
 * skinned performers, the rows of seats and the light beams. BuildConcert has to spawn the text
 * first, since everything else is hung under its root and the seats are cloned from an object in
 * it.
 */
#include "support/concert.h"

#include "platform/render/meshes/shapes.h"
#include "platform/render/registry.h"
#include "platform/render/renderers/light_beam.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/scene/template.h"
#include "support/frames.h"

namespace selvik {
namespace {

constexpr Color COLORS[] = {{1, 0.2f, 0.6f}, {0.15f, 0.8f, 1}, {0.6f, 0.35f, 1}, {1, 0.75f, 0.2f}};

// The material "Sea" is not defined here: it resolves to the Sea.yaml that BuildConcert passes
// along. The inactive Seat at the end is the pattern that AddSeat looks up by name.
const char* const VENUE = R"(
Atmosphere: {ambient: "#4A4670", fog: {mode: Exponential, density: 0.02, color: "#080818"}}
PostProcessVolume: {}
children:
  - {name: Eye, tag: MainCamera, position: [0, 2.2, -7.5], Camera: {fieldOfView: 45, background: "#060612"}}
  - {name: Sun, rotation: [40, 20, 0], Light: {color: "#FFF0E8", intensity: 0.8, shadowStrength: 0.6}}
  - {name: Spot, position: [-1, 7, -1], rotation: [75, 0, 0], Light: {kind: Spot, color: "#FF60B0", intensity: 5, range: 14}}
  - {name: Floor, scale: 60, MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Lit, _Color: "#101024"}]}}
  - name: Stage
    position: [0, 0.5, 1]
    scale: [10, 1, 6]
    MeshRenderer: {mesh: Shapes/Cylinder, receivesShadows: true, materials: [{shader: Lit, _Color: "#34305C"}]}
  - name: Rim
    position: [0, 1.01, 1]
    scale: [10, 1, 6]
    MeshRenderer: {mesh: Shapes/Ring, materials: [{shader: Lit, _Color: "#000000", _EmissionColor: "#40D8FF"}]}
  - {name: Wall, position: [0, 5, 6], scale: [11, 10, 1], MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Lit, _Color: "#141030"}]}}
  - name: Halo
    position: [0, 3.2, 5.5]
    rotation: [-90, 0, 0]
    scale: 5
    MeshRenderer: {mesh: Shapes/Ring, materials: [{shader: Unlit/Texture, _Color: "#FF5CA8", _Glow: 1}]}
  - {name: Left, position: [-11, 3, 9], rotation: [-30, -35, 0], scale: [12, 1, 12], MeshRenderer: {mesh: Shapes/PenlightSea, materials: [Sea]}}
  - {name: Right, position: [11, 3, 9], rotation: [-30, 35, 0], scale: [12, 1, 12], MeshRenderer: {mesh: Shapes/PenlightSea, materials: [Sea]}}
  - name: Sparks
    position: [0, 6, 2]
    rotation: [90, 0, 0]
    ParticleSystem: {area: [10, 4, 0], rate: 40, lifetime: [3, 5], size: [0.05, 0.12], colors: ["#FFE9A0", "#FFFFFF"]}
  - {name: Seat, active: false, MeshRenderer: {mesh: Shapes/Fan, materials: [{shader: Crowd/Animated, _Loop: 1}]}}
)";

void AddPerformer(SceneObject& venue, float x, Color color) {
    constexpr int RINGS = 50;
    constexpr int BONES = 60;
    std::vector<Vec2> outline;
    for (int ring = 0; ring <= RINGS; ++ring) {
        const float down = static_cast<float>(ring) / RINGS;
        // The root of the sine is zero at the top, the middle and the bottom, which gives two
        // bulbs, the lower one wider. At down = 0.25 the radius is 0.195 at height 1.2, at 0.5 it
        // is almost 0, and at 0.75 it is 0.345 at height 0.4.
        outline.emplace_back((0.12f + 0.3f * down) * std::sqrt(std::abs(std::sin(down * 6.283f))), 1.6f * (1 - down));
    }
    MeshData data = Shapes::Lathe(outline, 40);
    data.bindPoses.assign(BONES, Mat4(1));
    data.morphs.push_back({"Smile", {{100, UP * 0.01f}}});
    for (auto& vertex : data.vertices) {
        // Blends each vertex half and half between two neighbouring bones along the height. For
        // uv.y = 1 these are 58 and 59, the last bone; scaling by BONES instead would point past
        // the end.
        vertex.joints = {vertex.uv.y * (BONES - 2), vertex.uv.y * (BONES - 2) + 1, 0, 0};
        vertex.weights = {0.5, 0.5, 0, 0};
    }

    auto& performer = SceneObject::Create("Performer", &venue);
    performer.transform.SetPosition({x, 1, 0});
    auto& skin = performer.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = std::make_shared<Mesh>(std::move(data));
    skin.castsShadows = true;
    // There must be as many bones as bind poses, and the joints above index into both.
    for (int i = 0; i < BONES; ++i) skin.bones.emplace_back(SceneObject::Create("Bone", &performer));
    const auto toon = std::make_shared<Material>("Toon");
    toon->SetMainColor(Lerp(color, Color::White(), 0.7f));
    toon->SetColor(PropertyIdOf("_RimColor"), color);
    toon->SetFloat(PropertyIdOf("_OutlineWidth"), 0.004f);
    skin.SetSharedMaterial(toon);
}

void AddSeat(SceneObject& venue, int number) {
    constexpr int PER_ROW = 20;
    auto& seat = venue.Find("Seat")->Instantiate(&venue);
    seat.SetActive(true);
    // Fills rows of twenty, 0.6 apart. Number 47 is column 7 of row 2, so it sits at x = -1.5, z =
    // -3.8. The row wraps after five, so number 100 lands on the place of number 0.
    seat.transform.SetPosition(Vec3(-5.7, 0, -2.6) + Vec3(number % PER_ROW, 0, -(number / PER_ROW % 5)) * 0.6f);
    PropertyBlock block;
    // Scatters the colours without a random source, so that each run draws the same crowd. Number
    // 3 gives 21 % 11 = 10 and 10 % 4 = 2. The pattern repeats after 11 seats, which does not
    // divide 20, so rows do not line up.
    block.SetColor(PropertyIdOf("_EmissionColor"), COLORS[number * 7 % 11 % 4]);
    block.SetFloat(PropertyIdOf("_OffsetTime"), static_cast<float>(number % 7) / 25);
    // The colour and offset go into a block of the renderer's own, which leaves the material the
    // seats are cloned with as it is.
    seat.GetComponent<MeshRenderer>()->SetPropertyBlock(block);
}

}  // namespace

SceneObject& SpawnYaml(const std::string& yaml, std::map<std::string, std::string> files) {
    RegisterRendering();
    // Replaces any "Root.yaml" that the caller has put into `files`.
    files["Root.yaml"] = yaml;
    return AssetStore(FilesInMemory(std::move(files)), &AssetStore::BuiltIn()).Load<Template>("Root")->Instantiate();
}

SceneObject& BuildConcert(int seats) {
    auto& venue = SpawnYaml(VENUE, {{"Sea.yaml", "shader: Crowd/Sea"}});
    AddPerformer(venue, -1, COLORS[0]);
    AddPerformer(venue, 1, COLORS[1]);
    for (int number = 0; number < seats; ++number) AddSeat(venue, number);
    for (int i = 0; i < 8; ++i) {
        auto& lamp = SceneObject::Create("Beam", &venue);
        const float x = static_cast<float>(i) - 3.5f;
        lamp.transform.SetPosition({x * 1.3f, 6.3, 3.5});
        // Even lamps lean inwards and odd ones outwards: lamp 0 has x = -3.5 and points to +3.5,
        // lamp 1 has x = -2.5 and points to -1.25.
        lamp.transform.SetRotation(LookRotation({i % 2 ? x * 0.5f : -x, -5, -2}));
        lamp.AddComponent<LightBeam>().color = COLORS[i % 3];
    }
    return venue;
}

}  // namespace selvik
