/*
 * Keeps a copy of a mesh's vertices in step with a list of morph weights. The copy is made at the
 * first weight that is not zero; after that, `Update` resets what the old weights moved and adds
 * the new offsets.
 */
#include "platform/render/meshes/morphed_mesh.h"

namespace selvik {

bool MorphedMesh::Update(const std::shared_ptr<Mesh>& mesh, std::span<const float> weights) {
    const MeshData& rest = mesh->Data();
    weights = weights.first(std::min(weights.size(), rest.morphs.size()));
    if (source != mesh) {
        // Once the mesh has been taken over, weights of zero no longer end here: the copy goes
        // back to rest and stays in use.
        if (std::ranges::count(weights, 0.f) == std::ssize(weights)) return false;
        source = mesh;
        vertices = rest.vertices;
        applied.clear();
        onDevice = nullptr;
    }
    if (std::ranges::equal(weights, applied)) return true;

    // Starting from the rest pose, rather than adding the difference, keeps rounding errors from piling up.
    for (std::size_t i = 0; i < applied.size(); ++i)
        if (applied[i] != 0)
            for (const auto& offset : rest.morphs[i].offsets) vertices[offset.vertex] = rest.vertices[offset.vertex];
    // All old morphs are undone before any new one is added, because two morphs may move the same
    // vertex.
    applied.assign(weights.begin(), weights.end());
    for (std::size_t i = 0; i < applied.size(); ++i) {
        if (applied[i] == 0) continue;
        // A weight of 50 adds half the offset. Nothing is clamped, so 150 adds one and a half.
        const float share = applied[i] / FULL_WEIGHT;
        for (const auto& offset : rest.morphs[i].offsets) {
            vertices[offset.vertex].position += offset.position * share;
            vertices[offset.vertex].normal += offset.normal * share;
        }
    }
    ++revision;
    return true;
}

}  // namespace selvik
