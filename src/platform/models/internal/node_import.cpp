/*
 * Makes a scene object for each node, named and posed, and marks the nodes that the chosen scene
 * shows. `ImportNodes` first checks that no node has two parents, so that the walk down from the
 * parentless ones meets a node at most once; whatever it does not meet lies on or below a cycle.
 * `AddNodes` must succeed before `Show` runs, as it proves the tree finite and shallow enough to
 * recurse through. Distinct sibling names without slashes let `PathOf` tell the objects apart.
 */
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/models/internal/importers.h"

namespace selvik::gltf {
namespace {

constexpr std::size_t MAX_NODES = 8192;
// Bounds the recursion of `AddNodes`, and through it that of `Show` and `PathOf`, which check no
// depth.
constexpr int MAX_DEPTH = 128;
// Applies to the name as given; the number that `Take` may append comes on top.
constexpr std::size_t MAX_NAME = 256;

/// `value` with the file's numbers, when it gives them.
template <class T>
T Filled(T value, const std::vector<double>& numbers) {
    constexpr double LIMIT = 1e12;
    if (numbers.empty()) return value;
    // Views `value` itself as floats, so writing here fills the result. The type sets the count
    // that is needed: 3 for a `Vec3`, 16 for a `Mat4`.
    const std::span narrowed(glm::value_ptr(value), sizeof value / sizeof(float));
    if (numbers.size() != narrowed.size()) throw AssetError("a node's pose has the wrong count of numbers");
    for (std::size_t i = 0; i < narrowed.size(); ++i) {
        if (std::abs(numbers[i]) > LIMIT) throw AssetError("a node's pose is out of range");
        narrowed[i] = static_cast<float>(numbers[i]);
    }
    return value;
}

void SetPose(const Document& document, const tinygltf::Node& node, Transform& pose) {
    if (node.matrix.empty()) {
        pose.SetLocalPosition(document.ToVector(Filled(Vec3(0), node.translation)));
        pose.SetLocalRotation(Normalized(document.ToRotation(Filled(Vec4(0, 0, 0, 1), node.rotation))));
        // Not converted, because mirroring an axis leaves the size along it as it was.
        pose.SetLocalScale(Filled(Vec3(1), node.scale));
        return;
    }
    const Mat4 matrix = document.ToMatrix(Filled(Mat4(1), node.matrix));
    const glm::mat3 axes(matrix);
    // Lengths lose the sign of a mirrored matrix, so x takes it. Axes scaled by 2, 3 and -4 give
    // the scale (-2, 3, 4), and the division below leaves a half turn about y, which is a true
    // rotation.
    const Vec3 scale(std::copysign(length(axes[0]), determinant(axes)), length(axes[1]), length(axes[2]));
    pose.SetLocalPosition(matrix[3]);
    pose.SetLocalScale(scale);
    // A scale that is zero, subnormal or not finite cannot be divided by, so the rotation is then
    // left unset.
    if (std::isnormal(scale.x) && std::isnormal(scale.y) && std::isnormal(scale.z))
        pose.SetLocalRotation(
            Normalized(quat_cast(glm::mat3(axes[0] / scale.x, axes[1] / scale.y, axes[2] / scale.z))));
}

void AddNodes(const Document& document, Nodes& nodes, const std::vector<int>& siblings, SceneObject& parent,
              int depth) {
    if (depth > MAX_DEPTH) throw AssetError(fmt::format("its nodes are nested deeper than {} levels", MAX_DEPTH));
    // One for each list of siblings, as equal names under different parents do no harm.
    UniqueNames names;
    for (const int index : siblings) {
        // Needs no check: `ImportNodes` has already looked up each child's index.
        const auto& node = document.model.nodes[index];
        auto name = node.name.empty() ? fmt::format("Node {}", index) : node.name;
        // `PathOf` puts a slash between names.
        std::ranges::replace(name, '/', '_');
        auto& object = SceneObject::Create(names.Take(std::move(name)), &parent);
        nodes.objects[index] = &object;
        SetPose(document, node, object.transform);
        AddNodes(document, nodes, node.children, object, depth + 1);
    }
}

void Show(const Document& document, Nodes& nodes, const std::vector<int>& siblings) {
    for (const int index : siblings) {
        // Checked here because a scene's own list of nodes has not been looked at before.
        const auto& node = At(document.model.nodes, index, "node");
        // A scene may list a node as well as its ancestor, and would otherwise walk the shared
        // part again.
        if (nodes.isShown[index]) continue;
        nodes.isShown[index] = true;
        Show(document, nodes, node.children);
    }
}

}  // namespace

// Returns the name itself at first and numbers it from 2 after that. Made names are recorded too:
// "Arm", "Arm" and "Arm 2" come out as "Arm", "Arm 2" and "Arm 2 2".
std::string UniqueNames::Take(std::string name) {
    if (name.size() > MAX_NAME) throw AssetError(fmt::format("a name is longer than {} bytes", MAX_NAME));
    int& count = uses[name];
    if (++count == 1) return name;
    while (uses.contains(fmt::format("{} {}", name, count))) ++count;
    return uses.emplace(fmt::format("{} {}", name, count), 1).first->first;
}

// Leaves the root's name out, as in "Hips/Spine". The object must be below the root, not the root
// itself.
std::string Nodes::PathOf(const SceneObject& object) const {
    return object.Parent() == &root ? object.Name() : PathOf(*object.Parent()) + "/" + object.Name();
}

Nodes ImportNodes(Document& document, SceneObject& root) {
    const auto& model = document.model;
    const std::size_t count = model.nodes.size();
    if (count > MAX_NODES) throw AssetError(fmt::format("it has more than {} nodes", MAX_NODES));
    std::vector<int> parents(count);
    for (const auto& node : model.nodes)
        for (const int child : node.children)
            if (++At(parents, child, "node") > 1) throw AssetError(fmt::format("node {} has two parents", child));
    std::vector<int> tops;
    for (int i = 0; i < std::ssize(parents); ++i)
        if (parents[i] == 0) tops.push_back(i);

    Nodes nodes{root, std::vector<SceneObject*>(count), std::vector<bool>(count)};
    AddNodes(document, nodes, tops, root, 0);
    // If nodes 0 and 1 are each other's child, both have one parent, neither is a top and neither
    // gets an object.
    if (std::ranges::count(nodes.objects, nullptr) > 0) throw AssetError("a node contains itself");
    // Without any scene, all the trees are shown. A file that names no default scene gets its
    // first.
    Show(document, nodes,
         model.scenes.empty() ? tops : At(model.scenes, std::max(model.defaultScene, 0), "scene").nodes);
    return nodes;
}

}  // namespace selvik::gltf
