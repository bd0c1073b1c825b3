/*
 * Imports one small doll model and checks what reaches the scene, in its original form, with parts
 * of its JSON replaced, and cut short. Doll reads the seed file and ChangedDoll patches its JSON
 * text. The tests then either spawn the result through SceneFiles, so that nodes, clips and
 * components can be inspected, or hand the bytes straight to Model::Import to see them refused.
 * The expected places and names all depend on the contents of that seed, so a change to it has to
 * be carried into the numbers here.
 */
#include "platform/models/model.h"

#include <nlohmann/json.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/springs/vrm_spring_bone.h"
#include "platform/base/files.h"
#include "platform/models/vrm_blend_shapes.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/texture.h"
#include "support/near.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

using nlohmann::json;

/// A VRM 0.x model of one triangle, with one of everything.
std::string Doll(const std::string& extension) {
    return ReadFile(ProgramFolder() / ("../../../fuzz/seeds/model/doll" + extension)).value();
}

// Each value is assigned through a JSON pointer, which replaces the whole subtree found there. A
// key that does not exist yet is created, so a change can add a part as well as alter one.
std::string ChangedDoll(std::initializer_list<std::pair<const char*, json>> changes) {
    auto doll = json::parse(Doll(".gltf"));
    for (const auto& [pointer, value] : changes) doll[json::json_pointer(pointer)] = value;
    return doll.dump();
}

TEST(Models, AreNestedInTemplatesWithAllThatAVrmHolds) {
    // The doll is named as a template inside another scene file, and the override reaches one of
    // the nodes that the model brought along.
    SceneFiles files({{"Models/Doll.vrm", Doll(".vrm")},
                      {"Star.yaml", "{template: Models/Doll, Animator: {speed: 0}, overrides: {Face: {layer: 3}}}"}});
    auto& star = files.Spawn("Star");
    EXPECT_THAT(star.Find("Hips/Hair 2")->transform.Position(), IsNear(Vec3(1, 1, 2)));
    EXPECT_EQ(star.GetComponent<Animator>()->Bone(HumanBone::LeftThumbProximal), star.Find("Hips/Hair 2"));

    const auto& face = *star.Find("Face")->GetComponent<SkinnedMeshRenderer>();
    const auto& mesh = face.mesh->Data();
    EXPECT_EQ(face.bones.at(1), star.Find("Hips/Hair"));
    ASSERT_EQ(mesh.vertices.size(), 3);
    EXPECT_EQ(mesh.submeshes.size(), 2);
    EXPECT_THAT(mesh.vertices[1].normal, IsNear(FORWARD));
    EXPECT_THAT(mesh.vertices[1].weights, IsNear(Vec4(0.5, 0.5, 0, 0)));
    // A morph stores offsets only for the vertices it moves: the mesh has three, and this list has
    // a single entry, for vertex 2.
    const auto& smile = mesh.morphs.at(face.mesh->FindMorph("Smile").value()).offsets;
    ASSERT_EQ(smile.size(), 1);
    EXPECT_EQ(smile[0].vertex, 2);
    EXPECT_THAT(smile[0].position, IsNear(FORWARD));

    EXPECT_EQ(face.SharedMaterial(0)->GetShader().name, "Toon");
    EXPECT_EQ(face.SharedMaterial(0)->MainTexture()->PendingPixels().At(1, 0), Color(0, 0, 1));
    EXPECT_EQ(face.SharedMaterial(1)->GetShader().name, "Unlit/Texture");
    EXPECT_EQ(face.SharedMaterial(1)->state, RenderState(Blend::Alpha, Cull::None));

    const auto& joy = star.GetComponent<VrmBlendShapes>()->clips.at(0);
    ASSERT_EQ(joy.bindings.size(), 1);
    EXPECT_EQ(std::tie(joy.name, joy.bindings[0].path, joy.bindings[0].weight),
              std::tuple("BlendShape.Joy", "Face", 80));

    EXPECT_EQ(star.GetComponent<VrmSpringBone>()->colliders.at(0), star.Find("Hips")->GetComponent<SpringCollider>());
    // Five seconds let the swinging hair come to rest. The tip ends one unit from the point two
    // up, pulled equally down and back: about (0, 1.29, -0.71).
    StepSeconds(5);
    EXPECT_THAT(star.Find("Hips/Hair/Tip")->transform.Position(), IsNear(UP * 2.0f - Normalized(UP + FORWARD)));
}

TEST(Models, PlayTheirClipsAlongArcsStepsAndSplinesOnOtherHumanoidsToo) {
    SceneFiles files(
        {{"Doll.gltf", Doll(".gltf")},
         {"Giant.yaml", "{Animator: {humanoid: {Hips: Root}}, children: [{name: Root, position: [0, 2, 0]}]}"}});
    auto& doll = files.Spawn("Doll");
    auto& animator = *doll.GetComponent<Animator>();
    const auto& face = *doll.GetComponentInChildren<SkinnedMeshRenderer>();
    // The clip is entered at 0.25 and Evaluate without an argument poses the doll there. The turn
    // is already at 45 degrees while the morph is still exactly 0.
    ASSERT_TRUE(animator.Play("Turn", 0.25f));
    animator.Evaluate();
    EXPECT_NEAR(Angle(doll.Find("Hips")->transform.Rotation(), Quat()), 45, 0.1);
    EXPECT_EQ(face.MorphWeight(0), 0);
    animator.Evaluate(1);
    EXPECT_EQ(face.MorphWeight(0), 100);

    auto& giant = files.Spawn("Giant");
    // The giant has no bone called Hips, but its humanoid maps Hips to Root, so the doll's clip
    // moves Root. It keeps its own height of 2 and goes 1.5 forward.
    giant.GetComponent<Animator>()->Pose({{{files.Load<AnimationClip>("Doll#Turn"), 0.5}}});
    EXPECT_THAT(giant.Child(0).transform.Position(), IsNear(Vec3(0, 2, 1.5)));
    // An unknown clip name after the # gives null, not an exception.
    EXPECT_EQ(files.Load<AnimationClip>("Doll#Dance"), nullptr);
}

TEST(Models, OfVersion1AreMirroredTheOtherWayAndRenameTheirThumbs) {
    const json bones = {{"hips", {{"node", 0}}}, {"leftThumbProximal", {{"node", 4}}}};
    // Replacing /extensions as a whole also removes the 0.x block, so the model can be read only
    // as version 1.
    SceneFiles files(
        {{"Doll.gltf", ChangedDoll({{"/extensions", {{"VRMC_vrm", {{"humanoid", {{"humanBones", bones}}}}}}}})}});
    const auto& animator = *files.Spawn("Doll").GetComponent<Animator>();
    // The first test has this thumb bone at (1, 1, 2). Here x and z change sign, as they do when
    // the same source point is mirrored along the other axis.
    EXPECT_THAT(animator.Bone(HumanBone::LeftThumbIntermediate)->transform.Position(), IsNear(Vec3(-1, 1, -2)));
}

TEST(Models, ReadOtherFilesOnlyFromTheirOwnFolder) {
    // As many zero bytes as the first buffer declares, so that the length never decides whether a
    // file is accepted.
    const std::string bytes(json::parse(Doll(".gltf"))["buffers"][0]["byteLength"].get<std::size_t>(), '\0');
    const auto load = [&](const char* uri) {
        SceneFiles({{"In/Doll.gltf", ChangedDoll({{"/buffers/1", {{"uri", uri}, {"byteLength", bytes.size()}}}})},
                    {"In/a b.bin", bytes},
                    {"out.bin", bytes}})
            .Load<Model>("In/Doll");
    };
    EXPECT_NO_THROW(load("a%20b.bin"));
    // out.bin does exist one folder up, so the first two are refused for where they point and not
    // for a missing file. %2E%2E is an escaped "..", which shows up only once the address is
    // decoded.
    for (const char* uri : {"../out.bin", "%2E%2E/out.bin", "/etc/passwd", "http://127.0.0.1/out.bin"})
        EXPECT_THROW(load(uri), AssetError) << uri;
}

TEST(Models, ThatAreCutOrHostileAreRefused) {
    const AssetStore store(FilesInMemory({}));
    const auto whole = Doll(".vrm");
    // Tries each proper prefix, from no bytes at all to all but the last one.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(Model::Import(whole.substr(0, size), "Doll.vrm", store), AssetError) << size;

    // Each change is applied alone to a fresh doll. The huge numbers aim at sums and products that
    // wrap: 2^62 elements of 4 bytes are 2^64 bytes, which is 0 in 64 bits and would pass a plain
    // size check. 1e300 is finite as a double but does not fit a float.
    const std::pair<const char*, json> faults[] = {
        {"/accessors/0/count", 4},
        {"/accessors/0/byteOffset", UINT64_MAX},
        {"/accessors/6/count", 1ull << 62},
        {"/accessors/6/sparse/count", -1},
        {"/accessors/6/sparse/indices/bufferView", 3},
        {"/accessors/4/bufferView", 3},
        {"/bufferViews/0/byteOffset", UINT64_MAX},
        {"/bufferViews/12/byteLength", 1 << 30},
        {"/images/0/bufferView", 0},
        {"/nodes/2/children", {0}},
        {"/nodes/2/children", {4}},
        {"/nodes/2/translation", {1e300, 0, 0}},
        {"/nodes/3/mesh", 9},
        {"/skins/0/joints", {0}},
        {"/skins/0/joints", {0, 99}},
        {"/meshes/0/primitives/0/material", 2},
        {"/animations/0/samplers/0/output", 0},
        {"/extensionsRequired", {"KHR_draco_mesh_compression"}},
        {"/extensions/VRM/secondaryAnimation/boneGroups/0/bones", std::vector(5000, 0)},
        {"/extras", json::parse(std::string(100, '[') + std::string(100, ']'))},
    };
    for (const auto& fault : faults)
        EXPECT_THROW(Model::Import(ChangedDoll({fault}), "Doll.gltf", store), AssetError) << fault.first;
}

}  // namespace
}  // namespace selvik
