#pragma once

#include "core/broker/broker_message.h"
#include "core/visit/vr_type.h"
#include "platform/base/subscription.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace selvik {

/// The countdown gauge of a talk turn.
class RemainingTimeUI : public Component {
public:
    /// When the countdown reaches zero.
    struct TimeZeroEvent : BrokerMessage<TimeZeroEvent> {};

    static constexpr char TEMPLATE_FOR_3D[] = "Prefabs/InGameUI/RemainingTimeUIFor3D";
    static constexpr char TEMPLATE_FOR_2D[] = "Prefabs/InGameUI/RemainingTimeUI";

    /// Places the gauge for the view mode.
    void SettingUIParams(VRType vrType);

    /// The full time, and all of it left.
    void SetHaveTime(float seconds);
    void SetRemainingTime(float seconds) { remainingTimeSec = seconds; }
    void SetPause(bool pause) { isPause = pause; }
    bool IsPause() const { return isPause; }
    float HaveTime() const { return haveTimeSec; }
    float RemainingTime() const { return remainingTimeSec; }

    /// Shows the gauge and counts down from the remaining time, in place of a countdown that runs already.
    void StartTimer();
    /// Hides the gauge and ends its countdown, for a turn that is over.
    void StopTimer();

    Ref<Image> timeGuageImage;
    /// Turned like a clock's hand, a full turn over the full time.
    Ref<SceneObject> timeHand;
    Ref<SceneObject> root;
    Ref<Canvas> canvas;

private:
    void OnStart() override;
    void Tick();
    /// Of the time gone; a full time of zero shows a full gauge.
    float Fill() const;
    void RestartFromRoom();

    bool isPause = false;
    float haveTimeSec = -1;
    float remainingTimeSec = -1;
    Subscription countdown;

    SELVIK_FIELDS(RemainingTimeUI, Component, timeGuageImage, timeHand, root, canvas)
};

}  // namespace selvik
