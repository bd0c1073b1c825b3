/*
 * Hands a mesh to the draw queue once its bounds are admitted, using the object's transform for
 * both the bounds and the placement.
 */
#include "platform/render/renderers/mesh_renderer.h"

#include "platform/render/internal/draw_queue.h"
#include "platform/scene/transform.h"

namespace selvik {

Bounds MeshRenderer::WorldBounds() const {
    return mesh ? mesh->LocalBounds().Transformed(GetTransform().LocalToWorld()) : Bounds();
}

void MeshRenderer::Submit(DrawQueue& queue) {
    if (queue.Admit(WorldBounds())) queue.AddMesh({mesh.get()}, GetTransform().LocalToWorld());
}

}  // namespace selvik
