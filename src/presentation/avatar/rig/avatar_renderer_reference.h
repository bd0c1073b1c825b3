#pragma once

#include "platform/render/renderers/skinned_mesh_renderer.h"

namespace selvik {

/// The skinned meshes that faces and texture presets may name.
class AvatarRendererReference : public Component {
public:
    /// The first whose object has exactly that name, or nothing.
    SkinnedMeshRenderer* GetSkinnedMeshRenderer(std::string_view meshName) const {
        for (const auto& renderer : skinnedMeshRenderers)
            if (renderer && renderer->Owner().Name() == meshName) return renderer.Get();
        return nullptr;
    }

    std::vector<Ref<SkinnedMeshRenderer>> skinnedMeshRenderers;

    SELVIK_FIELDS(AvatarRendererReference, Component, skinnedMeshRenderers)
};

}  // namespace selvik
