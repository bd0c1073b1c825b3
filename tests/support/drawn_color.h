#pragma once

#include "platform/render/renderers/renderer.h"

namespace selvik {

/// The "_Color" that a renderer draws with: from its first material's property block, its own block, or else its
/// material.
inline Vec4 DrawnColor(const Renderer& renderer) {
    const auto id = PropertyIdOf("_Color");
    for (const auto* block : {&renderer.GetPropertyBlock(0), &renderer.GetPropertyBlock()})
        if (const auto* value = block->FindVector(id)) return *value;
    return renderer.SharedMaterial()->GetVector(id);
}

}  // namespace selvik
