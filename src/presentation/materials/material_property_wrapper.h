#pragma once

#include <map>

#include "platform/render/renderers/renderer.h"

namespace selvik {

/// Values for one renderer, or one of its slots. With the batcher off they travel in a property block, and with it on
/// they go into the renderer's own material. Nothing reaches a renderer before `MaterialPropertyUtil` hands it over.
class MaterialPropertyWrapper {
public:
    void SetFloat(PropertyId id, float value);
    void SetInt(PropertyId id, int value);
    void SetVector(PropertyId id, Vec4 value);
    void SetVectorArray(PropertyId id, std::span<const Vec4> value);
    void SetColor(PropertyId id, Color value);
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value);
    /// Transparent black when it is not set.
    Color GetColor(PropertyId id) const;

    PropertyBlock& Block() { return block; }
    /// Writes all that was set while the batcher was on.
    void ApplyToMaterial(Material* material) const;

    /// Only the first one counts.
    void BackupMaterial(const Renderer* renderer, int materialIndex = 0);
    void RestoreMaterial(Renderer* renderer, int materialIndex = 0) const;
    static bool ValidateMaterialIndex(const Renderer* renderer, int materialIndex);

private:
    PropertyBlock block;
    std::shared_ptr<Material> originalMaterial;
    std::map<PropertyId, float> floats;
    std::map<PropertyId, int> ints;
    std::map<PropertyId, Vec4> vectors;
    std::map<PropertyId, std::vector<Vec4>> vectorsMap;
    std::map<PropertyId, Color> colors;
    std::map<PropertyId, std::shared_ptr<Texture>> textures;
};

/// Get once before the first write, set after writing, and clear to give the renderer back. Without a renderer, or
/// for a slot that it lacks, nothing happens.
namespace MaterialPropertyUtil {

void GetPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper);
void GetPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper, int materialIndex);
void SetPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper);
void SetPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper, int materialIndex);
void ClearPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper);
void ClearPropertyBlock(Ref<Renderer> renderer, MaterialPropertyWrapper& wrapper, int materialIndex);

}  // namespace MaterialPropertyUtil
}  // namespace selvik
