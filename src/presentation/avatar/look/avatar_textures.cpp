/*
 * Swaps the materials of an avatar's skinned meshes by preset and puts the remembered ones back. A
 * setting names its mesh; the renderer found for that name is kept in the setting, and the
 * defaults are kept in the changer.
 */
#include "presentation/avatar/look/avatar_textures.h"

#include "core/content/core_share_asset_loader.h"
#include "presentation/avatar/find_if_unset.h"

namespace selvik {

std::span<const AvatarTextureSetting> AvatarTextureData::AvatarTexture::Settings() {
    // A load that gives nothing leaves this unset, so the next call tries again.
    if (!settings) settings = CoreShareAssetLoader::LoadAvatarMaterials<AvatarTextureSettings>(settingsPath);
    if (!settings) return {};
    return *settings;
}

void AvatarTextureChanger::OnCreate() { FindIfUnset(*this, avatarRendererReference); }

void AvatarTextureChanger::ChangeTexture(std::span<const AvatarTextureSetting> settings) {
    // Must come before the first swap, or a preset's materials would be remembered as the
    // defaults.
    RememberMaterials();
    for (const auto& setting : settings)
        if (auto* renderer = Resolve(setting)) renderer->SetSharedMaterials(setting.materials);
}

void AvatarTextureChanger::ResetTexture(std::span<const AvatarTextureSetting> settings) {
    RememberMaterials();
    for (const auto& setting : settings)
        for (const auto& [renderer, materials] : defaultMaterials)
            if (renderer && renderer == Resolve(setting)) renderer->SetSharedMaterials(materials);
}

void AvatarTextureChanger::ResetAllTextures() {
    // Before the first change or reset the list is empty, and nothing needs undoing.
    for (const auto& [renderer, materials] : defaultMaterials)
        if (renderer) renderer->SetSharedMaterials(materials);
}

void AvatarTextureChanger::RememberMaterials() {
    if (std::exchange(initialized, true)) return;
    for (auto* renderer : Owner().GetComponentsInChildren<SkinnedMeshRenderer>())
        defaultMaterials.emplace_back(renderer, renderer->SharedMaterials());
}

SkinnedMeshRenderer* AvatarTextureChanger::Resolve(const AvatarTextureSetting& setting) const {
    if (!setting.renderer) setting.renderer.emplace(avatarRendererReference->GetSkinnedMeshRenderer(setting.meshName));
    // Null makes both callers pass over the setting.
    return setting.materials.empty() ? nullptr : setting.renderer->Get();
}

}  // namespace selvik
