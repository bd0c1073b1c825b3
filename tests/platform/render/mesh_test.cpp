/*
 * Checks skinned and morphed meshes from their raw data to the pixels on screen. Flag supplies the
 * mesh: the refusal test damages copies of it, while the Skins tests share one intact Mesh among
 * several renderers. They move bones or set morph weights, then read colours just inside and
 * outside the expected edge.
 */
#include "platform/render/meshes/shapes.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "studio.h"

namespace selvik {
namespace {

/// A square of one metre, whose top edge follows the second joint and whose right edge a morph moves a metre further.
MeshData Flag() {
    MeshData data = Shapes::Find("Quad")->Data();
    // The second joint rests half a metre up, so with the bone Top at 0.5 the two cancel out and
    // the square keeps its shape.
    data.bindPoses = {Mat4(1), Compose(UP * -0.5f, {}, Vec3(1))};
    for (auto& vertex : data.vertices) {
        // The joint 9999 has weight 0 and must be ignored. The lone weight of 0.25 must count in
        // full, or the square would shrink.
        vertex.joints = {vertex.position.y > 0, 9999, 0, 0};
        vertex.weights = {0.25, 0, 0, 0};
    }
    data.morphs = {{"Idle"}, {"Wide", {{1, RIGHT}, {3, RIGHT}}}};
    return data;
}

TEST(Meshes, RefuseWhatWouldReadOutOfBounds) {
    // A start of 0xFFFFFFFF plus 3 wraps to 2 in 32 bits, which a plain sum check would accept.
    // Four indices make no whole number of triangles.
    const std::function<void(MeshData&)> faults[] = {
        [](MeshData& data) { data.indices[2] = 4; },
        [](MeshData& data) { data.submeshes = {{3, 6}}; },
        [](MeshData& data) { data.submeshes = {{0xFFFFFFFF, 3}}; },
        [](MeshData& data) { data.submeshes = {{0, 4}}; },
        [](MeshData& data) { data.vertices[0].joints.x = 2; },
        [](MeshData& data) { data.vertices[0].position.y = INFINITY; },
        [](MeshData& data) { data.morphs[1].offsets[0].vertex = 4; },
        [](MeshData& data) { data.bindPoses.resize(Mesh::MAX_JOINTS + 1); },
    };
    for (const auto& fault : faults) {
        MeshData data = Flag();
        fault(data);
        EXPECT_THROW(Mesh{data}, MeshError) << &fault - faults;
    }
}

TEST(Meshes, BuiltInShapesFaceTheWayOfTheirNormals) {
    for (const char* name :
         {"Quad", "Plane", "Box", "Sphere", "Cylinder", "Cone", "Disc", "Ring", "Beam", "NamedFan"}) {
        const MeshData& shape = Shapes::Find(name)->Data();
        MeshData byWinding = shape;
        ComputeNormals(byWinding);
        for (const auto index : shape.indices)
            ASSERT_GT(dot(shape.vertices[index].normal, byWinding.vertices[index].normal), 0.5) << name;
    }
}

class Skins : public Studio {
protected:
    SkinnedMeshRenderer& AddFlag(Color color) {
        auto& flag = *SpawnYaml(R"(
SkinnedMeshRenderer: {bones: [Foot, Top], materials: [{shader: Unlit/Texture}]}
children: [{name: Foot}, {name: Top, position: [0, 0.5, 0]}]
)")
                          .GetComponent<SkinnedMeshRenderer>();
        flag.mesh = mesh;
        flag.SharedMaterial()->SetMainColor(color);
        return flag;
    }

    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(Flag());
};

TEST_F(Skins, FollowTheirOwnBonesIntoView) {
    // Enough joints for several rows of the texture that holds them.
    for (int i = 0; i < 70; ++i) AddFlag(BLUE).GetTransform().SetPosition({-1.4, 0, 0});
    auto& flag = AddFlag(RED);
    flag.GetTransform().SetPosition({0, -10, 0});
    EXPECT_EQ(SceneDrawing::Prepare().renderers, 70);
    // The top edge goes to y = 1 while the renderer itself stays at -10, so culling must go by the
    // bones.
    flag.bones[1]->transform.SetPosition(UP);
    EXPECT_TRUE(Looks(At(0.4, 0.9), RED));
    EXPECT_TRUE(Looks(At(0.4, 1.1), Color::Black()));
    EXPECT_TRUE(Looks(At(-1.4, 0), BLUE));

    flag.GetTransform().SetPosition(Vec3(0));
    flag.bones.clear();
    EXPECT_TRUE(Looks(At(0, 0.4), RED));
    EXPECT_TRUE(Looks(At(0, 0.6), Color::Black()));
}

TEST_F(Skins, MorphOneRendererAndGoBack) {
    auto& flag = AddFlag(RED);
    AddFlag(GREEN).GetTransform().SetPosition({0, -1.2, 0});
    for (const float weight : {50.f, 100.f, 0.f}) {
        flag.SetMorphWeight(mesh->FindMorph("Wide").value_or(0), weight);
        flag.SetMorphWeight(2, 100);
        // A weight of 50 moves the right edge from 0.5 to 1.0, between the samples at 0.95 and
        // 1.05.
        EXPECT_TRUE(Looks(At(0.45f + weight / 100, 0), RED)) << weight;
        EXPECT_TRUE(Looks(At(0.55f + weight / 100, 0), Color::Black())) << weight;
        // The green flag shares the mesh but must keep its own edge at 0.5.
        EXPECT_TRUE(Looks(At(0.55, -1.2), Color::Black())) << weight;
    }
    flag.GetTransform().SetPosition({-5, 0, 0});
    // The edge reaches -5 + 0.5 + 4 = -0.5, so the flag is in view although its unmorphed square
    // is not.
    flag.SetMorphWeight(1, 400);
    EXPECT_TRUE(Looks(At(-1, 0), RED));
    flag.mesh = Shapes::Find("Quad");
    EXPECT_TRUE(Looks(At(-1, 0), Color::Black()));
}

}  // namespace
}  // namespace selvik
