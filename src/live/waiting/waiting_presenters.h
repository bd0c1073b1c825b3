#pragma once

#include <string>

#include "platform/base/clock.h"
#include "platform/scene/component.h"
#include "platform/ui/label.h"

namespace selvik {

/// The texts of a queue's remaining wait and of the times that the waiting rooms show.
namespace WaitingTexts {

/// "1分未満" below two minutes, else "およそN分".
std::string RemainMinutes(int remainMinutes);

}  // namespace WaitingTexts

/// The information panel of the talk's waiting room. Each text replaces the whole panel; the event's title goes in as
/// it stands, and only the server's message is markup.
class WaitingForTalkEventPresenter : public Component {
public:
    void SetPleaseWaitForTalk(const std::string& title, const std::string& startTime, int waitPerson);
    void SetWaitingGreetingRemainTime(const std::string& title, int remainMinutes);
    void SetAlreadyEnd();
    void SetErrorOccurred();
    void SetOperatorAnnounce(const std::string& text);

    Ref<Label> infoText;

private:
    void SetText(std::string text, bool markup = false);

    SELVIK_FIELDS(WaitingForTalkEventPresenter, Component, infoText)
};

/// The texts of the send-off's waiting view, on the board that said the live had ended.
class WaitingForGreetingEventPresenter : public Component {
public:
    void SetWaitForLottery();
    void SetEventEndMessage();
    void SetGreetingEventStartTime(DateTime startTime);
    void SetWaitingGreetingRemainTime(int remainMinutes);
    void SetDefeat();
    void SetAlreadyEnd();
    void SetErrorOccurred();
    void SetOperatorAnnounce(const std::string& text);

    Ref<Label> infoText;

private:
    void SetText(std::string text, bool markup = false);

    SELVIK_FIELDS(WaitingForGreetingEventPresenter, Component, infoText)
};

}  // namespace selvik
