#pragma once

#include "platform/render/materials/material.h"

namespace selvik {

/// What the enabled cameras draw in a frame, without the glow's passes and the canvases.
struct DrawCounts {
    int drawCalls = 0;
    int triangles = 0;
    /// Those that culling left.
    int renderers = 0;
};

/// Draws the enabled cameras at the end of each frame, under the overlay canvases.
namespace SceneDrawing {

/// For cameras, as they are enabled.
void Start();
/// Does all of a frame's work that comes before the graphics device, so it needs no window.
DrawCounts Prepare();
int CompiledShaderCount();

}  // namespace SceneDrawing

/// The materials of a venue, whose shaders are compiled while it loads, and not when each is first seen.
struct ShaderVariantCollection {
    /// For the lights that are enabled now. Does nothing without a window.
    void WarmUp() const;

    Materials materials;
    /// Those of meshes with bones.
    Materials skinnedMaterials;

    SELVIK_DATA(ShaderVariantCollection, materials, skinnedMaterials)
};

}  // namespace selvik
