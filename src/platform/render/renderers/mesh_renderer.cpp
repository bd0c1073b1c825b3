#include "platform/render/renderers/mesh_renderer.h"

#include "platform/scene/transform.h"

namespace selvik {

Bounds MeshRenderer::WorldBounds() const {
    return mesh ? mesh->LocalBounds().Transformed(GetTransform().LocalToWorld()) : Bounds();
}

}  // namespace selvik
