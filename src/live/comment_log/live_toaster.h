#pragma once

#include <string>

#include "core/broker/broker_message.h"
#include "platform/scene/component.h"
#include "platform/streams/observable_value.h"
#include "platform/tween/tween.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/group.h"
#include "platform/ui/label.h"

namespace selvik {

/// The in-game interface's passing message line.
class LiveToaster : public Component {
public:
    enum class DisplayPosition { MiddleCenter, TopCenter };

    static constexpr float DEFAULT_DURATION = 4.0f;
    static constexpr float FADE_SECONDS = 0.5f;
    /// How far below the top edge a toast at the top sits.
    static constexpr float TOP_CENTER_OFFSET = 100;

    /// One toast: its text, how long it stays (0 or less for `DEFAULT_DURATION`) and where.
    struct ToastMessage {
        std::string Message;
        float Duration = DEFAULT_DURATION;
        LiveToaster::DisplayPosition DisplayPosition = DisplayPosition::MiddleCenter;
    };

    /// Shows a toast: the text and where.
    struct RegisterToasterMessage : BrokerMessage<RegisterToasterMessage, std::string, DisplayPosition> {};

    /// A toast that comes while another shows takes its place and stays its whole time.
    void Play(const ToastMessage& toast);

    ReadOnlyValue<bool> IsPlaying() const { return isPlaying; }

private:
    void OnCreate() override;

    /// On while a toast plays.
    Ref<Canvas> canvas;
    /// The toast's fade.
    Ref<UiGroup> canvasGroup;
    Ref<Label> message;
    /// Where the toast sits.
    Ref<Box> rectTransform;
    ObservableValue<bool> isPlaying{false};
    Tween sequence;

    SELVIK_FIELDS(LiveToaster, Component, canvas, canvasGroup, message, rectTransform)
};

}  // namespace selvik
