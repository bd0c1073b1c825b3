#pragma once

#include <string>

#include "live/greeting/greeting_mode.h"
#include "platform/base/clock.h"
#include "platform/tween/tween.h"
#include "platform/ui/group.h"
#include "platform/ui/label.h"

namespace selvik {

/// The board that carries every waiting and error message of a greeting event. Each text replaces the whole board.
/// Names and titles go in as they stand; only the operator's message is markup.
class GreetingInfoBoard : public Component {
public:
    static constexpr float FADE_DURATION = 0.05f;

    /// The board of the running greeting, from when it is made.
    static inline Ref<GreetingInfoBoard> Instance;

    /// No text; the event's name for the texts that mention it.
    void SetMode(GreetingMode mode);
    void SetPleaseWait();
    /// `startTime` as "HH:mm".
    void SetPleaseWaitForTalk(const std::string& title, const std::string& startTime, int waitPerson);
    void SetAlreadyFinished();
    void SetErrorOccurred();
    /// In local time.
    void SetScheduledTime(DateTime time);
    void SetRemainData(int remainSeconds);
    void SetRemainData(const std::string& userName, float remainSeconds, int remainNum);
    /// The operator's text, whose `<size=N>` parts are read.
    void SetOperatorMessage(const std::string& text);

    void FadeIn();
    void FadeOut();

    const std::string& ModeName() const { return modeName; }

    Ref<Label> textComponent;
    Ref<UiGroup> canvasGroup;

private:
    void OnCreate() override { Instance = this; }
    void SetText(std::string text, bool markup = false);

    std::string modeName;
    Tween fade;

    SELVIK_FIELDS(GreetingInfoBoard, Component, textComponent, canvasGroup)
};

}  // namespace selvik
