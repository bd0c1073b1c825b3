#pragma once

#include <deque>

#include "platform/render/renderers/renderer.h"
#include "presentation/lights/base_light_changer.h"

namespace selvik {

struct ImageFaderSetting : ILightSetting {
    ImageFaderSetting() = default;
    ImageFaderSetting(std::string name, Color color) : name(std::move(name)), color(color) {}
    static std::vector<ImageFaderSetting> CreateDefaultSetting();

    const std::string& DisplayName() const override { return name; }

    std::string name;
    Color color;

    SELVIK_DATA(ImageFaderSetting, name, color)
};

/// The overlay in front of the viewer's camera ("Prefabs/ImageFader"). A fade that is asked for during another waits
/// its turn, so every callback runs once, when its own fade has ended. But a flow's fade (`FadeOut`, `FadeIn`) never
/// waits for a stage-light preset's (`Fade`): it takes the overlay over from where a running one has brought it, and
/// the presets that were still to come are dropped.
class ImageFader : public BaseLightChanger {
public:
    enum class State { None, FadeIn, FadeOut, Other };
    using Callback = std::function<void()>;

    static constexpr Color ALPHA_ZERO_BLACK = Color::Clear();

    std::vector<const ILightSetting*> LightSettings() const override { return ListOf(lightSettings); }
    void Fade(int index, float duration) override;
    /// To opaque black.
    void FadeOut(float duration, Callback callback = {});
    /// To transparent, in the colour of the fade before.
    void FadeIn(float duration, Callback callback = {});
    /// Ends every waiting and running fade at once, calling their callbacks in order, for a fader that is about to go
    /// while flows still wait on it.
    void FinishPendingFades();
    State GetState() const { return fades.empty() ? State::None : fades.front().state; }

    /// All colours of one frame add up, a running fade's too. A frame without any leaves the overlay as it is.
    void SetColor(Color color) { fadeColorBuffer = fadeColorBuffer.value_or(ALPHA_ZERO_BLACK) + color; }
    void ClearColor() { SetColor(ALPHA_ZERO_BLACK); }
    Color OverlayColor() const;

    /// Its material's main colour is the overlay's.
    Ref<Renderer> imageFade;
    std::vector<ImageFaderSetting> lightSettings = ImageFaderSetting::CreateDefaultSetting();

private:
    struct Request {
        State state;
        Color color;
        float duration;
        Callback callback;
    };

    void OnUpdate() override;
    void OnLateUpdate() override;
    void Enqueue(Request request);
    void Begin();

    /// The first is running.
    std::deque<Request> fades;
    float startAlpha = 0;
    Color targetColor = ALPHA_ZERO_BLACK;
    float elapsedTime = 0;
    std::optional<Color> fadeColorBuffer;

    SELVIK_FIELDS(ImageFader, Component, imageFade, lightSettings)
};

}  // namespace selvik
