/*
 * Turns the triangle meshes of shown nodes into `Mesh` objects and hangs them on the nodes' scene
 * objects. `ImportMeshes` walks the nodes and uses a fresh `MeshBuilder` for each new pair of mesh
 * and skin, so nodes that share the pair share the result. The builder appends vertices, morph
 * offsets and indices to one `MeshData`, then names the morphs and fills in normals once all
 * primitives are in. `AddRenderer` decides by the finished mesh, not by the node, which renderer
 * it needs. Sizes are mostly passed to `Spend` ahead of the work or memory they stand for.
 */
#include <fmt/format.h>
#include <glm/gtc/color_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/models/internal/importers.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"

namespace selvik::gltf {
namespace {

using Attributes = std::map<std::string, int>;

// Checked for each primitive's targets. As a mesh has as many morphs as its largest primitive has
// targets, this bounds the mesh too.
constexpr std::size_t MAX_MORPHS = 1024;

// Relies on triangles, strips and fans having consecutive mode numbers, which leaves out points
// and lines. The test for positions lets `AddVertices` use `at("POSITION")` without a check of its
// own.
bool HasTriangles(const tinygltf::Primitive& primitive) {
    return primitive.mode >= TINYGLTF_MODE_TRIANGLES && primitive.mode <= TINYGLTF_MODE_TRIANGLE_FAN &&
           primitive.attributes.contains("POSITION");
}

// `materials[i]` belongs to submesh i of `mesh`: `Build` adds one of each for every primitive that
// it keeps.
struct ImportedMesh {
    std::shared_ptr<Mesh> mesh;
    Materials materials;
};

/// Joins the primitives of a mesh, each as a submesh.
class MeshBuilder {
public:
    explicit MeshBuilder(Document& document) : document(document) {}

    // Works once per builder, since it moves `data` out at the end. `materials` must not be empty:
    // its last entry is for primitives that name no material. A `skin` of -1 means none.
    ImportedMesh Build(int meshIndex, int skin, const Materials& materials) {
        const auto& source = At(document.model.meshes, meshIndex, "mesh");
        document.Spend(source.name.size() + source.primitives.size() * sizeof(tinygltf::Primitive));
        data.name = source.name;
        Materials used;
        for (const auto& primitive : source.primitives) {
            if (!HasTriangles(primitive)) continue;
            // The vertices are an argument, so they are in place before the triangles that refer
            // to them are added.
            AddTriangles(primitive, VerticesOf(primitive));
            // Leaves out the last entry, so that a file with 3 materials can name 0 to 2, but
            // cannot reach the fallback by naming 3.
            const std::span own(materials.begin(), materials.end() - 1);
            used.push_back(primitive.material == -1 ? materials.back() : At(own, primitive.material, "material"));
            // One reading serves the whole mesh. If no kept primitive has joints, the bind poses
            // stay empty, and `AddRenderer` then treats the mesh as unskinned even though the node
            // names a skin.
            if (skin != -1 && data.bindPoses.empty() && primitive.attributes.contains("JOINTS_0")) ReadBindPoses(skin);
        }
        // Both steps wait for the loop to end: the number of morphs can grow with each primitive,
        // and normals are computed from all the indices.
        NameMorphs(document.Json()["meshes"].At(meshIndex));
        FillMissingNormals();
        return {std::make_shared<Mesh>(std::move(data)), std::move(used)};
    }

private:
    // A block of neighbours in `data.vertices`. A primitive's own indices count from `first`.
    struct Run {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    /// Empty when there is no such attribute.
    Numbers Read(const Attributes& attributes, const std::string& name, std::size_t count) {
        const auto found = attributes.find(name);
        if (found == attributes.end()) return {};
        auto numbers = document.Read(found->second);
        // The callers index these numbers by vertex, so a shorter list would be read past its end.
        if (numbers.Count() != count) throw AssetError(fmt::format("{} does not have one value for each vertex", name));
        return numbers;
    }

    /// Exporters commonly give every primitive of a mesh all its vertices.
    Run VerticesOf(const tinygltf::Primitive& primitive) {
        constexpr std::size_t BYTES_PER_ATTRIBUTE = 128;
        // Paid even by a primitive that reuses a run, because the lookup below first copies its
        // attributes and targets into a key. The `+ 1` makes an empty target cost something as
        // well.
        document.Spend(primitive.attributes.size(), BYTES_PER_ATTRIBUTE);
        for (const auto& target : primitive.targets) document.Spend(target.size() + 1, BYTES_PER_ATTRIBUTE);
        // The targets are part of the key because morph offsets are stored by vertex: two
        // primitives with the same attributes but other targets need vertices of their own. Three
        // primitives with equal keys over 5000 vertices store those 5000 once and add just their
        // indices.
        const auto [entry, isNew] = runs.try_emplace({primitive.attributes, primitive.targets});
        if (isNew) {
            entry->second = AddVertices(primitive.attributes);
            AddMorphs(primitive, entry->second);
        }
        return entry->second;
    }

    Run AddVertices(const Attributes& attributes) {
        const auto positions = document.Read(attributes.at("POSITION"));
        const std::size_t count = positions.Count();
        document.Spend(count, sizeof(Vertex));
        const auto normals = Read(attributes, "NORMAL", count), uvs = Read(attributes, "TEXCOORD_0", count),
                   colors = Read(attributes, "COLOR_0", count), joints = Read(attributes, "JOINTS_0", count),
                   weights = Read(attributes, "WEIGHTS_0", count);
        // The toon material of VRM has no vertex colours, and tools leave masks in them.
        const auto extensions = document.Json()["extensions"];
        const bool isVrm = extensions["VRM"] || extensions["VRMC_vrm"];
        const bool usesColors = colors.Count() > 0 && !isVrm;

        // Taken before the loop, while the size is still the index of the first new vertex.
        // Primitives of 100 and 40 vertices get the runs {0, 100} and {100, 40}.
        const Run run{static_cast<std::uint32_t>(data.vertices.size()), static_cast<std::uint32_t>(count)};
        for (std::size_t i = 0; i < count; ++i) {
            // The zero normal marks one that is missing, which `FillMissingNormals` looks for.
            auto& vertex = data.vertices.emplace_back(document.ToVector(positions.At(i)), Vec3(0));
            if (normals.Count() > 0) vertex.normal = Normalized(document.ToVector(normals.At(i)));
            if (uvs.Count() > 0) vertex.uv = uvs.At(i);
            // glTF gives vertex colours in linear light, while `Vertex` takes them in sRGB.
            if (usesColors) vertex.color = glm::convertLinearToSRGB(colors.At(i, Vec4(1)));
            // The numbers arrive as floats, so they are held to 0 to 65535 first: -1 becomes 0 and
            // 70000 becomes 65535.
            if (joints.Count() > 0) vertex.joints = clamp(joints.At(i), 0.0f, float{UINT16_MAX});
            if (weights.Count() > 0) vertex.weights = weights.At(i);
        }
        return run;
    }

    void AddMorphs(const tinygltf::Primitive& primitive, Run run) {
        if (primitive.targets.size() > MAX_MORPHS)
            throw AssetError(fmt::format("a mesh has more than {} morphs", MAX_MORPHS));
        // Primitives may differ in their number of targets. With 2 and then 5, the mesh has 5
        // morphs, and the first primitive adds no offsets to the last three.
        data.morphs.resize(std::max(data.morphs.size(), primitive.targets.size()));
        for (std::size_t morph = 0; morph < primitive.targets.size(); ++morph) {
            const auto positions = Read(primitive.targets[morph], "POSITION", run.count);
            const auto normals = Read(primitive.targets[morph], "NORMAL", run.count);
            for (std::uint32_t i = 0; i < std::max(positions.Count(), normals.Count()); ++i) {
                Morph::Offset offset{run.first + i};
                if (positions.Count() > 0) offset.position = document.ToVector(positions.At(i));
                if (normals.Count() > 0) offset.normal = document.ToVector(normals.At(i));
                // Morphs are sparse: a target that moves 3 of 1000 vertices stores 3 offsets. Each
                // one therefore carries its vertex index and is paid for only when kept.
                if (offset.position == Vec3(0) && offset.normal == Vec3(0)) continue;
                document.Spend(sizeof offset);
                data.morphs[morph].offsets.push_back(offset);
            }
        }
    }

    // Appends the primitive's triangles as a plain list, whatever its mode, and makes them a
    // submesh.
    void AddTriangles(const tinygltf::Primitive& primitive, Run run) {
        std::vector<float> corners;
        if (primitive.indices != -1) corners = document.Read(primitive.indices).values;
        // Without indices the vertices are used in their order, so corner i is vertex i of the
        // run.
        const std::size_t count = primitive.indices != -1 ? corners.size() : run.count;
        const auto add = [&](std::size_t at) {
            const float corner = corners.empty() ? static_cast<float>(at) : corners[at];
            // Tested before `first` is added, since a corner beyond the run could otherwise land
            // on another primitive's vertices.
            if (corner < 0 || corner >= static_cast<float>(run.count))
                throw AssetError(fmt::format("a triangle uses vertex {} of {}", corner, run.count));
            data.indices.push_back(run.first + static_cast<std::uint32_t>(corner));
        };

        // A list uses three new corners for each triangle; a strip or a fan uses one. For those
        // two the cost below is slightly high, as their first two corners finish no triangle.
        const std::size_t step = primitive.mode == TINYGLTF_MODE_TRIANGLES ? 3 : 1;
        document.Spend(count / step, 3 * sizeof(std::uint32_t));
        const auto first = static_cast<std::uint32_t>(data.indices.size());
        // Corners that do not fill a triangle are dropped: a list of 7 gives two triangles, at 0
        // and 3. A strip of 5 gives three.
        for (std::size_t i = 0; i + 2 < count; i += step) {
            // The mirror turns each triangle over, as a strip does with every other one.
            const bool keepsOrder = primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP && i % 2 == 1;
            // The corners 0 1 2 of a list become 0 2 1. In a strip, triangle 0 becomes 0 2 1 and
            // triangle 1 stays 1 2 3. A fan starts from corner 0 each time, so its triangle 1
            // becomes 0 3 2.
            add(primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : i);
            add(keepsOrder ? i + 1 : i + 2);
            add(keepsOrder ? i + 2 : i + 1);
        }
        // Added even when there are no triangles, to keep submeshes in step with the materials.
        data.submeshes.push_back({first, static_cast<std::uint32_t>(data.indices.size()) - first});
    }

    void ReadBindPoses(int skinIndex) {
        const auto& skin = At(document.model.skins, skinIndex, "skin");
        document.Spend(skin.joints.size(), sizeof(Mat4) + sizeof(Bounds));
        // glTF lets a skin leave its matrices out, which means identity for each joint.
        data.bindPoses.assign(skin.joints.size(), Mat4(1));
        if (skin.inverseBindMatrices == -1) return;
        const auto matrices = document.Read(skin.inverseBindMatrices);
        // More matrices than joints are accepted, and the rest ignored.
        if (matrices.width != 16 || matrices.Count() < skin.joints.size())
            throw AssetError(fmt::format("skin {} does not have a matrix for each joint", skinIndex));
        for (std::size_t i = 0; i < skin.joints.size(); ++i)
            data.bindPoses[i] = document.ToMatrix(glm::make_mat4(&matrices.values[i * matrices.width]));
    }

    void NameMorphs(JsonView mesh) {
        auto given = mesh["extras"]["targetNames"];
        // The names may be on the mesh or on its first primitive. An empty list counts as none.
        if (!given.At(0)) given = mesh["primitives"].At(0)["extras"]["targetNames"];
        UniqueNames names;
        for (std::size_t i = 0; i < data.morphs.size(); ++i) {
            const auto name = given.At(i).Text();
            document.Spend(sizeof(Morph) + name.size());
            // A morph without a name gets its index, such as "2". `Take` keeps the names distinct
            // within the mesh.
            data.morphs[i].name = names.Take(name.empty() ? std::to_string(i) : name);
        }
    }

    void FillMissingNormals() {
        // Spares the copy below when all the normals are there.
        if (std::ranges::find(data.vertices, Vec3(0), &Vertex::normal) == data.vertices.end()) return;
        // Computed on a copy, so that the normals which the file does give are left as they are.
        MeshData computed{.vertices = data.vertices, .indices = data.indices};
        ComputeNormals(computed);
        for (std::size_t i = 0; i < data.vertices.size(); ++i)
            if (data.vertices[i].normal == Vec3(0)) data.vertices[i].normal = computed.vertices[i].normal;
    }

    Document& document;
    MeshData data;
    std::map<std::pair<Attributes, std::vector<Attributes>>, Run> runs;
};

Renderer& AddRenderer(Document& document, const Nodes& nodes, int index, const std::shared_ptr<Mesh>& mesh) {
    const auto& node = document.model.nodes[index];
    // Bind poses exist only if the mesh was built with a skin, so `node.skin` is a valid index
    // wherever this is true.
    const bool isSkinned = !mesh->Data().bindPoses.empty();
    if (!isSkinned && mesh->MorphCount() == 0) {
        auto& renderer = nodes.At(index).AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        return renderer;
    }

    auto& renderer = nodes.At(index).AddComponent<SkinnedMeshRenderer>();
    renderer.mesh = mesh;
    document.Spend(mesh->Data().bindPoses.size() + mesh->MorphCount(), sizeof(Ref<SceneObject>));
    // In the order of the skin's joints, as the bind poses are, so `bones[i]` goes with
    // `bindPoses[i]`.
    if (isSkinned)
        for (const int joint : document.model.skins[node.skin].joints) renderer.bones.emplace_back(nodes.At(joint));
    // A node's own weights replace those of its mesh. The shorter of weights and morphs ends the
    // loop.
    const auto& weights = node.weights.empty() ? document.model.meshes[node.mesh].weights : node.weights;
    for (int i = 0; i < mesh->MorphCount() && i < std::ssize(weights); ++i)
        renderer.SetMorphWeight(i, static_cast<float>(weights[i]) * SkinnedMeshRenderer::FULL_WEIGHT);
    return renderer;
}

}  // namespace

void ImportMeshes(Document& document, const Nodes& nodes) {
    const auto materials = ImportMaterials(document);
    // By mesh and skin, since the bind poses belong to our meshes.
    std::map<std::pair<int, int>, ImportedMesh> built;
    for (int i = 0; i < std::ssize(nodes.objects); ++i) {
        const auto& node = document.model.nodes[i];
        // Hidden nodes keep their object but get no renderer, and a mesh that only they use is not
        // built.
        if (node.mesh == -1 || !nodes.isShown[i]) continue;
        // A new pair makes an empty entry here, whose null mesh says that it is still to be built.
        auto& imported = built[{node.mesh, node.skin}];
        if (!imported.mesh) imported = MeshBuilder(document).Build(node.mesh, node.skin, materials);
        document.Spend(imported.materials.size(), sizeof materials[0]);
        AddRenderer(document, nodes, i, imported.mesh).SetSharedMaterials(imported.materials);
    }
}

}  // namespace selvik::gltf
