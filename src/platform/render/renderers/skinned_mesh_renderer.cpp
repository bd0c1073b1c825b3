/*
 * Draws a mesh after morphs and bones have changed its shape. The bounds are estimated from the
 * morph weights and the current joint matrices; once they are admitted, the morphed vertices are
 * updated and the joint matrices join the queue's shared list.
 */
#include "platform/render/renderers/skinned_mesh_renderer.h"

#include "platform/render/internal/draw_queue.h"

namespace selvik {

float SkinnedMeshRenderer::MorphWeight(int index) const {
    return index >= 0 && index < MorphCount() && index < std::ssize(morphWeights) ? morphWeights[index] : 0;
}

void SkinnedMeshRenderer::SetMorphWeight(int index, float weight) {
    if (index < 0 || index >= MorphCount()) return;
    // The list may be shorter or longer than the mesh's morphs, for example after the mesh was
    // replaced.
    morphWeights.resize(MorphCount());
    morphWeights[index] = std::isfinite(weight) ? weight : 0;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    const float reach = MorphReach();
    const auto& joints = mesh->JointBounds();
    if (joints.empty()) return mesh->LocalBounds().Grown(reach).Transformed(GetTransform().LocalToWorld());
    Bounds bounds;
    for (std::size_t joint = 0; joint < joints.size(); ++joint)
        if (!joints[joint].IsEmpty()) bounds.Include(joints[joint].Grown(reach).Transformed(JointMatrix(joint)));
    return bounds;
}

void SkinnedMeshRenderer::Submit(DrawQueue& queue) {
    if (!queue.Admit(WorldBounds())) return;
    DrawQueue::Geometry geometry{.mesh = mesh.get(),
                                 .morphed = morphed.Update(mesh, morphWeights) ? &morphed : nullptr};
    const auto& joints = mesh->JointBounds();
    // Taken before the loop appends, so it is the index of this mesh's first entry. Joints without
    // vertices still take a place, which keeps the mesh's joint numbers valid.
    if (!joints.empty()) geometry.firstJoint = static_cast<int>(queue.joints.size());
    // The meshes of a model share one skin, of which each uses a few joints.
    for (std::size_t joint = 0; joint < joints.size(); ++joint)
        queue.joints.push_back(joints[joint].IsEmpty() ? DrawQueue::Rows() : DrawQueue::RowsOf(JointMatrix(joint)));
    queue.AddMesh(geometry, GetTransform().LocalToWorld());
}

Mat4 SkinnedMeshRenderer::JointMatrix(std::size_t joint) const {
    const SceneObject* bone = joint < bones.size() ? bones[joint].Get() : nullptr;
    // The bind pose takes a vertex from the mesh to the bone's space, and the bone then takes it
    // to the world.
    return bone ? bone->transform.LocalToWorld() * mesh->Data().bindPoses[joint] : GetTransform().LocalToWorld();
}

float SkinnedMeshRenderer::MorphReach() const {
    float reach = 0;
    // Absolute weights are added up because morphs may push the same way; the sum is the farthest
    // that a vertex can move.
    for (int i = 0; i < MorphCount(); ++i) reach += std::abs(MorphWeight(i)) / FULL_WEIGHT * mesh->MorphReach(i);
    return reach;
}

}  // namespace selvik
