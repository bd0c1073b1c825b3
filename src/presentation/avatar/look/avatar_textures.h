#pragma once

#include "presentation/avatar/rig/avatar_renderer_reference.h"

namespace selvik {

/// Other materials for one of an avatar's meshes.
struct AvatarTextureSetting {
    std::string meshName;
    /// Without any, the setting is skipped.
    Materials materials;
    /// Looked up once, whether or not it is found.
    mutable std::optional<Ref<SkinnedMeshRenderer>> renderer;

    SELVIK_DATA(AvatarTextureSetting, meshName, materials)
};

/// The settings asset of one texture preset.
struct AvatarTextureSettings {
    std::vector<AvatarTextureSetting> settings;

    SELVIK_DATA(AvatarTextureSettings, settings)
};

/// The texture presets among which the room chooses.
class AvatarTextureData : public Component {
public:
    class AvatarTexture {
    public:
        /// Loaded at the first use. Empty when they cannot be.
        std::span<const AvatarTextureSetting> Settings();

        std::string displayName;
        Color displayColor;
        /// Of an `AvatarTextureSettings`, beginning with the title's folder.
        std::string settingsPath;

    private:
        std::optional<std::vector<AvatarTextureSetting>> settings;

        SELVIK_DATA(AvatarTexture, displayName, displayColor, settingsPath)
    };

    /// Nothing for an index outside the list.
    AvatarTexture* Find(int index) {
        return index >= 0 && index < std::ssize(avatarTextures) ? &avatarTextures[index] : nullptr;
    }

    std::vector<AvatarTexture> avatarTextures;

    SELVIK_FIELDS(AvatarTextureData, Component, avatarTextures)
};

/// Swaps the materials of the meshes at or below it, and puts back those that they had at its first use.
class AvatarTextureChanger : public Component {
public:
    void ChangeTexture(std::span<const AvatarTextureSetting> settings);
    void ResetTexture(std::span<const AvatarTextureSetting> settings);
    void ResetAllTextures();

private:
    void OnCreate() override;
    void RememberMaterials();
    SkinnedMeshRenderer* Resolve(const AvatarTextureSetting& setting) const;

    Ref<AvatarRendererReference> avatarRendererReference;
    std::vector<std::pair<Ref<SkinnedMeshRenderer>, Materials>> defaultMaterials;
    bool initialized = false;

    SELVIK_FIELDS(AvatarTextureChanger, Component, avatarRendererReference)
};

}  // namespace selvik
