#include "presentation/lights/image_fader.h"

namespace selvik {

std::vector<ImageFaderSetting> ImageFaderSetting::CreateDefaultSetting() {
    return {{"フェードアウト", Color::Black()}, {"フェードイン", Color::Clear()}};
}

void ImageFader::Fade(int index, float duration) {
    if (index >= 0 && index < std::ssize(lightSettings))
        Enqueue({State::Other, lightSettings[index].color, duration, {}});
}

void ImageFader::FadeOut(float duration, Callback callback) {
    Enqueue({State::FadeOut, Color::Black(), duration, std::move(callback)});
}

void ImageFader::FadeIn(float duration, Callback callback) {
    Enqueue({State::FadeIn, ALPHA_ZERO_BLACK, duration, std::move(callback)});
}

Color ImageFader::OverlayColor() const {
    const auto material = imageFade ? imageFade->SharedMaterial() : nullptr;
    return material ? material->MainColor() : ALPHA_ZERO_BLACK;
}

void ImageFader::Enqueue(Request request) {
    // A flow waits on its callback to go on, a preset only sets the light. No flow ever stands behind a preset, so a
    // running preset that goes leaves the flow alone in the queue, to start at once.
    if (request.state != State::Other)
        std::erase_if(fades, [](const Request& fade) { return fade.state == State::Other; });
    fades.push_back(std::move(request));
    if (fades.size() == 1) Begin();
}

void ImageFader::Begin() {
    elapsedTime = 0;
    // The overlay is a frame behind when one fade follows straight on another.
    startAlpha = Clamp01(fadeColorBuffer.value_or(OverlayColor()).a);
    const Request& fade = fades.front();
    targetColor = fade.state == State::FadeIn ? targetColor.WithAlpha(0) : fade.color;
}

void ImageFader::FinishPendingFades() {
    auto pending = std::exchange(fades, {});
    for (auto& fade : pending)
        if (fade.callback) fade.callback();
}

void ImageFader::OnUpdate() {
    if (fades.empty()) return;
    const float progress = Advance(elapsedTime, fades.front().duration);
    SetColor(targetColor.WithAlpha(std::lerp(startAlpha, targetColor.a, progress)));
    if (progress < 1) return;

    const Callback callback = std::move(fades.front().callback);
    fades.pop_front();
    if (!fades.empty()) Begin();
    if (callback) callback();
}

void ImageFader::OnLateUpdate() {
    const auto color = std::exchange(fadeColorBuffer, {});
    if (!color || !imageFade) return;
    if (const auto material = imageFade->OwnMaterial()) material->SetMainColor(color->WithAlpha(Clamp01(color->a)));
    // A clear overlay would still cost a pass over the whole screen.
    imageFade->SetEnabled(color->a > 0);
}

}  // namespace selvik
