/*
 * Turns the names of morphs into a renderer and an index, remembers what it found, and compares
 * sets of morphs by those results.
 */
#include "presentation/avatar/face/blend_shape.h"

#include <algorithm>

namespace selvik {

const BlendShape::Info* BlendShape::Resolve(const AvatarRendererReference& reference) const {
    if (info.renderer) return &info;
    auto* renderer = reference.GetSkinnedMeshRenderer(meshName);
    // A failure is not remembered, so a later call searches again.
    if (!renderer || renderer->MorphCount() == 0) return nullptr;
    info = {renderer, renderer->mesh->FindMorph(blendShapeName).value_or(0)};
    return &info;
}

bool BlendShapeSetting::Drives(const BlendShape::Info* target, const AvatarRendererReference& reference) const {
    // Morphs are compared by renderer and index, not by name. A null target, from an entry that
    // found no mesh, matches nothing.
    return target && std::ranges::any_of(*blendShapes, [&](const BlendShape& entry) {
               const auto* own = entry.Resolve(reference);
               return own && *own == *target;
           });
}

bool BlendShapeSetting::Overlaps(const BlendShapeSetting& other, const AvatarRendererReference& reference) const {
    return std::ranges::any_of(
        *blendShapes, [&](const BlendShape& entry) { return other.Drives(entry.Resolve(reference), reference); });
}

void FieldCodec<BlendShapeSetting>::Read(BlendShapeSetting& value, const DataNode& node, const ReadContext& context) {
    std::vector<BlendShape> entries;
    ReadValue(entries, node, context);
    value = BlendShapeSetting(std::move(entries));
}

void FieldCodec<BlendShapeSetting>::Copy(BlendShapeSetting& to, const BlendShapeSetting& from, const CopyMap& map) {
    // Assigning the handle would share the list, and with it the `info` that `Resolve` fills in.
    std::vector<BlendShape> entries;
    CopyValue(entries, from.BlendShapes(), map);
    to = BlendShapeSetting(std::move(entries));
}

}  // namespace selvik
