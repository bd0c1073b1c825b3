/*
 * Gives renderers their own shader values in one of two ways, chosen by `Batcher::IsOn()` at each
 * call. When it is off, values go into a property block that is read from the renderer, changed
 * and set back. When it is on, they gather in maps by property id and are written to the
 * renderer's own material. The order is `GetPropertyBlock`, the setters, then `SetPropertyBlock`.
 * The batcher's state must stay the same throughout, or the values land in the store that is not
 * applied.
 */
#include "presentation/materials/material_property_wrapper.h"

namespace selvik {

void MaterialPropertyWrapper::SetFloat(PropertyId id, float value) {
    if (!Batcher::IsOn()) return block.SetFloat(id, value);
    // A later value for the same id replaces the earlier one. It stays in the map after being
    // applied.
    floats[id] = value;
}

void MaterialPropertyWrapper::SetInt(PropertyId id, int value) {
    if (!Batcher::IsOn()) return block.SetInt(id, value);
    ints[id] = value;
}

void MaterialPropertyWrapper::SetVector(PropertyId id, Vec4 value) {
    if (!Batcher::IsOn()) return block.SetVector(id, value);
    vectors[id] = value;
}

void MaterialPropertyWrapper::SetVectorArray(PropertyId id, std::span<const Vec4> value) {
    if (!Batcher::IsOn()) return block.SetVectorArray(id, value);
    // The map takes a copy, since a span does not own its elements and the caller's array may be
    // gone by the time they are applied.
    vectorsMap[id].assign(value.begin(), value.end());
}

void MaterialPropertyWrapper::SetColor(PropertyId id, Color value) {
    if (!Batcher::IsOn()) return block.SetColor(id, value);
    colors[id] = value;
}

void MaterialPropertyWrapper::SetTexture(PropertyId id, std::shared_ptr<Texture> value) {
    if (!Batcher::IsOn()) return block.SetTexture(id, std::move(value));
    textures[id] = std::move(value);
}

Color MaterialPropertyWrapper::GetColor(PropertyId id) const {
    if (!Batcher::IsOn()) return block.GetColor(id);
    const auto found = colors.find(id);
    // Knows only colours set through this wrapper; the material is not asked.
    return found == colors.end() ? Color::Clear() : found->second;
}

void MaterialPropertyWrapper::ApplyToMaterial(Material* material) const {
    if (!material) return;
    for (const auto& [id, value] : floats) material->SetFloat(id, value);
    for (const auto& [id, value] : ints) material->SetInt(id, value);
    for (const auto& [id, value] : vectors) material->SetVector(id, value);
    for (const auto& [id, value] : vectorsMap) material->SetVectorArray(id, value);
    for (const auto& [id, value] : colors) material->SetColor(id, value);
    for (const auto& [id, value] : textures) material->SetTexture(id, value);
}

void MaterialPropertyWrapper::BackupMaterial(const Renderer* renderer, int materialIndex) {
    // The first material found is kept, so a later call cannot replace it with one that has been
    // changed since.
    if (!originalMaterial && ValidateMaterialIndex(renderer, materialIndex))
        originalMaterial = renderer->SharedMaterial(materialIndex);
}

void MaterialPropertyWrapper::RestoreMaterial(Renderer* renderer, int materialIndex) const {
    // Without a backup the renderer keeps the material it has.
    if (originalMaterial && ValidateMaterialIndex(renderer, materialIndex))
        renderer->SetSharedMaterial(originalMaterial, materialIndex);
}

bool MaterialPropertyWrapper::ValidateMaterialIndex(const Renderer* renderer, int materialIndex) {
    return renderer && materialIndex >= 0 && materialIndex < renderer->MaterialCount();
}

namespace MaterialPropertyUtil {

void GetPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper) {
    if (!renderer) return;
    wrapper.BackupMaterial(renderer.Get());
    // Overwrites the whole block, so values set on the wrapper before this call are lost in this
    // mode.
    if (!Batcher::IsOn()) wrapper.Block() = renderer->GetPropertyBlock();
}

void GetPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper, int materialIndex) {
    if (!renderer) return;
    wrapper.BackupMaterial(renderer.Get(), materialIndex);
    if (!Batcher::IsOn()) wrapper.Block() = renderer->GetPropertyBlock(materialIndex);
}

void SetPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper) {
    if (!renderer) return;
    if (Batcher::IsOn()) return wrapper.ApplyToMaterial(renderer->OwnMaterial().get());
    renderer->SetPropertyBlock(wrapper.Block());
}

void SetPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper, int materialIndex) {
    if (!renderer) return;
    if (Batcher::IsOn()) return wrapper.ApplyToMaterial(renderer->OwnMaterial(materialIndex).get());
    renderer->SetPropertyBlock(wrapper.Block(), materialIndex);
}

void ClearPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper) {
    if (!renderer) return;
    // Puts the material back but leaves the maps filled, so a later `SetPropertyBlock` writes the
    // same values again.
    if (Batcher::IsOn()) return wrapper.RestoreMaterial(renderer.Get());
    renderer->ClearPropertyBlock();
}

void ClearPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper, int materialIndex) {
    if (!renderer) return;
    if (Batcher::IsOn()) return wrapper.RestoreMaterial(renderer.Get(), materialIndex);
    renderer->ClearPropertyBlock(materialIndex);
}

}  // namespace MaterialPropertyUtil
}  // namespace selvik
