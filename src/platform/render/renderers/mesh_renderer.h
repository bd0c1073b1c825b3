#pragma once

#include "platform/render/meshes/mesh.h"
#include "platform/render/renderers/renderer.h"

namespace selvik {

/// Draws a rigid mesh at its object's pose, each submesh with the material of its slot.
class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const;

    std::shared_ptr<Mesh> mesh;

private:
    void Submit(DrawQueue& queue) override;

    SELVIK_FIELDS(MeshRenderer, Renderer, mesh)
};

}  // namespace selvik
