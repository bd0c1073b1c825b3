/*
 * Shows cached pictures on venue screens. `Request` of the base class leads to `Show` at once or
 * after the download, and to `Hide` for an empty name. One class picks a shader and fits the
 * screen first, the other only swaps the texture; both end in `Present`, which also enables a
 * renderer that was hidden.
 */
#include "presentation/screens/tv_screen_object.h"

#include "platform/base/files.h"
#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

/// An animated sheet holds 8 by 8 frames.
constexpr float SHEET_FRAME = 0.125f;

// Shrinks one side to keep the picture's aspect. On a screen of x 1.6 and z 0.9, a 100 by 100
// picture is relatively taller (1 against 0.5625), so x becomes 0.9 * 100 / 100 = 0.9.
Vec3 Fitted(Vec3 screen, Vec2 picture) {
    if (screen.z / screen.x < picture.y / picture.x) return {screen.z * picture.x / picture.y, screen.y, screen.z};
    return {screen.x, screen.y, screen.x * picture.y / picture.x};
}

void Present(Renderer& renderer, std::shared_ptr<Texture> texture) {
    if (const auto material = renderer.OwnMaterial()) material->SetMainTexture(std::move(texture));
    renderer.SetEnabled(true);
}

}  // namespace

void TvScreenObject::OnCreate() {
    if (tvScreen) tvDefaultLocalScale = tvScreen->transform.LocalScale();
}

void TvScreenObject::ShowTvScreen(std::string fileName, TextureKind kind, std::string soundEffectName, float volume) {
    Request(std::move(fileName), kind);
    // Goes out at once, even if the picture is still on its way.
    ShowScreenMessage::Instance(std::move(soundEffectName), volume).PublishObject(Owner());
}

void TvScreenObject::Show(const ScreenTextureBase::TextureInfo& picture) {
    if (const auto material = imageRenderer->OwnMaterial()) {
        const bool isSheet =
            picture.Kind == TextureKind::TvDefault && WithoutExtension(picture.FileName).ends_with("_loop");
        material->SetShader(*Shader::Find(isSheet ? "Unlit/UVAnimator" : "Unlit/Texture"));
        material->SetMainTextureScale(Vec2(isSheet ? SHEET_FRAME : 1));
    }
    // Fits from the scale kept at creation, as fitting the current one would shrink the screen
    // further with each picture.
    if (tvScreen)
        tvScreen->transform.SetLocalScale(isAdjustAspect ? Fitted(tvDefaultLocalScale, picture.TextureData->Size())
                                                         : tvDefaultLocalScale);
    Present(*imageRenderer, picture.TextureData);
}

void TvScreenObject::CacheCurrentTexture() {
    const auto material = imageRenderer->SharedMaterial();
    chachedImage = material ? material->MainTexture() : nullptr;
}

void TvScreenObject::ShowCachedTexture() {
    // Otherwise a picture that is still awaited would replace the cached one when it arrives.
    DropWait();
    Present(*imageRenderer, chachedImage);
}

void LoopMovieController::Show(const ScreenTextureBase::TextureInfo& picture) {
    Present(*targetRenderer, picture.TextureData);
}

void LoopMovieController::Hide() {
    if (targetRenderer) targetRenderer->SetEnabled(false);
}

}  // namespace selvik
