#pragma once

#include "platform/render/meshes/morphed_mesh.h"
#include "platform/render/renderers/renderer.h"
#include "platform/scene/scene_object.h"

namespace selvik {

/// Draws a mesh that morphs and bones deform. With a skin, the bones alone place it; without, its object does.
class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr float FULL_WEIGHT = MorphedMesh::FULL_WEIGHT;

    int MorphCount() const { return mesh ? mesh->MorphCount() : 0; }
    /// 0 for a morph that the mesh does not have.
    float MorphWeight(int index) const;
    /// Not clamped. A morph that the mesh does not have is ignored.
    void SetMorphWeight(int index, float weight);

    /// In its present pose.
    Bounds WorldBounds() const;

    std::shared_ptr<Mesh> mesh;
    /// One for each of the mesh's bind poses. The vertices of a missing one stay at rest under this object.
    std::vector<Ref<SceneObject>> bones;

private:
    void Submit(DrawQueue& queue) override;
    Mat4 JointMatrix(std::size_t joint) const;
    float MorphReach() const;

    std::vector<float> morphWeights;
    MorphedMesh morphed;

    SELVIK_FIELDS(SkinnedMeshRenderer, Renderer, mesh, bones, morphWeights)
};

}  // namespace selvik
