#pragma once

#include <array>

#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace selvik {

/// "接続中" with one more dot every half second, while the app reconnects by itself.
class ReconnectAnimation final : public Component {
public:
    static constexpr std::array<const char*, 4> DIALOGS = {"接続中", "接続中.", "接続中..", "接続中..."};

private:
    void OnEnable() override { elapsedTime = 0; }
    void OnUpdate() override;

    Ref<Label> label;
    float elapsedTime = 0;
};

/// The view of the in-game error dialog, on the screen or in front of the headset's camera.
class ErrorUI final : public Component {
public:
    void ShowMessage(const std::string& message);
    void ShowReconnectAnimation() { SetAnimationActive(true); }
    void HideReconnectAnimation() { SetAnimationActive(false); }

    Label* Title() const { return title.Get(); }
    Label* ErrorMessage() const { return errorMessage.Get(); }
    bool IsReconnectAnimationShown() const;

private:
    void OnCreate() override;
    void SetAnimationActive(bool active);

    Ref<Label> title;
    Ref<Label> errorMessage;
    Ref<Image> image;
    /// The picture that `image` shows, when the template gives one.
    std::shared_ptr<Sprite> overlayErrorImage;
    Ref<ReconnectAnimation> reconnectAnimation;

    SELVIK_FIELDS(ErrorUI, Component, title, errorMessage, image, overlayErrorImage, reconnectAnimation)
};

}  // namespace selvik
