#pragma once

#include "platform/render/renderers/renderer.h"
#include "presentation/screens/screen_textures.h"

namespace selvik {

/// A venue screen for still pictures and animated sheets. Its object carries `TAG`.
class TvScreenObject : public ScreenSurface {
public:
    static constexpr char TAG[] = "TvScreenObject";

    struct StartMessage : BrokerMessage<StartMessage, Ref<TvScreenObject>> {};
    /// On its own object, with a sound effect's name and volume.
    struct ShowScreenMessage : BrokerMessage<ShowScreenMessage, std::string, float> {};

    /// An empty name hides it.
    void ShowTvScreen(std::string fileName, TextureKind kind) { Request(std::move(fileName), kind); }
    void ShowTvScreen(std::string fileName, TextureKind kind, std::string soundEffectName, float volume);
    // For putting back what the screen showed before.
    void CacheCurrentTexture();
    void ShowCachedTexture();

    /// Its local x and z are the picture's width and height, one of which shrinks to fit.
    Ref<SceneObject> tvScreen;
    Ref<Renderer> imageRenderer;
    bool isAdjustAspect = true;
    int id = 0;

private:
    void OnCreate() override;
    void OnStart() override { StartMessage::Instance(this).PublishGlobal(); }
    void Show(const ScreenTextureBase::TextureInfo& picture) override;
    void Hide() override { imageRenderer->SetEnabled(false); }

    Vec3 tvDefaultLocalScale{1};
    std::shared_ptr<Texture> chachedImage;

    SELVIK_FIELDS(TvScreenObject, Component, tvScreen, imageRenderer, isAdjustAspect, id)
};

/// A surface that takes pictures as they are, into the material that it was given. It starts hidden.
class LoopMovieController : public ScreenSurface {
public:
    /// An empty name hides it.
    void SetParameter(std::string fileName, TextureKind kind) { Request(std::move(fileName), kind); }

    Ref<Renderer> targetRenderer;
    int id = 0;

private:
    void OnCreate() override { Hide(); }
    void Show(const ScreenTextureBase::TextureInfo& picture) override;
    void Hide() override;

    SELVIK_FIELDS(LoopMovieController, Component, targetRenderer, id)
};

}  // namespace selvik
