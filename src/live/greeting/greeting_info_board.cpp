/*
 * Composes the greeting's messages and fades the board that shows them. Every text goes through
 * SetText, which sets the markup switch anew each time, so an operator's message leaves no markup
 * on for the next text. SetMode has to come before the texts that begin with the event's name,
 * which otherwise start without it. FadeIn and FadeOut share one tween, and each stops the
 * other's.
 */
#include "live/greeting/greeting_info_board.h"

#include <ctime>

#include <fmt/format.h>

#include "core/time/server_time.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {
namespace {

constexpr int LESS_THAN_A_MINUTE = 60;

}  // namespace

void GreetingInfoBoard::SetMode(GreetingMode mode) {
    modeName = mode == GreetingMode::SendOff ? "お見送り会" : "個別トーク会";
}

void GreetingInfoBoard::SetPleaseWait() { SetText("開始までしばらくお待ちください"); }

void GreetingInfoBoard::SetPleaseWaitForTalk(const std::string& title, const std::string& startTime, int waitPerson) {
    // The title is an argument and not part of the format string, so braces in it are shown as
    // they are.
    SetText(fmt::format("{0}\n{1} 開始\nあなたの順番は{2}番です\nもうしばらくお待ちください", title, startTime,
                        waitPerson));
}

void GreetingInfoBoard::SetAlreadyFinished() {
    SetText("イベントは終了いたしました\nまたのご来場をお待ちしております");
}

void GreetingInfoBoard::SetErrorOccurred() { SetText("通信エラーが発生しました\nチケット一覧に戻ります"); }

void GreetingInfoBoard::SetScheduledTime(DateTime time) {
    SetText(modeName + "開始予定時刻\n" + DateTimeExtension::LocalHourAndMinute(time) + "\n\nしばらくお待ちください");
}

void GreetingInfoBoard::SetRemainData(int remainSeconds) {
    // Minutes are rounded down: 59 gives the text for less than a minute, 60 and 119 both give 1,
    // and 120 gives 2. A negative remainder also counts as less than a minute.
    const auto wait =
        remainSeconds < LESS_THAN_A_MINUTE ? std::string("1分未満") : fmt::format("およそ{}分", remainSeconds / 60);
    SetText(modeName + "の順番まで" + wait + "\nもうしばらくお待ちください");
}

void GreetingInfoBoard::SetRemainData(const std::string& userName, float remainSeconds, int remainNum) {
    // The comparison uses the fraction, the minutes do not: 59.9 is still less than a minute, and
    // 150.7 is cut to 150 and gives 2.
    const auto start = remainSeconds < LESS_THAN_A_MINUTE
                           ? std::string("1分未満で開始")
                           : fmt::format("およそ{}分で開始", static_cast<int>(remainSeconds) / 60);
    SetText(fmt::format("ただいま{}人待ち\n{}さんは\n{}", remainNum, userName, start));
}

void GreetingInfoBoard::SetOperatorMessage(const std::string& text) { SetText(text, true); }

void GreetingInfoBoard::SetText(std::string text, bool markup) {
    if (!textComponent) return;
    // Markup only for the operator's own message: a nickname or title of "<size=300>" stays as it was typed.
    textComponent->SetMarkup(markup);
    textComponent->SetText(std::move(text));
}

void GreetingInfoBoard::FadeIn() {
    // A fade-out still under way would pull the alpha back to 0 and then switch the board off.
    fade.Kill();
    if (!canvasGroup) return;
    // Alpha goes to 0 before the object becomes active, so the board does not flash up at its old
    // alpha.
    canvasGroup->SetAlpha(0);
    Owner().SetActive(true);
    fade = Tweens::Alpha(*canvasGroup, 1, FADE_DURATION);
}

void GreetingInfoBoard::FadeOut() {
    fade.Kill();
    if (!canvasGroup) return;
    // The object is switched off only once the fade is complete. The Ref is tested then because
    // the board may have been destroyed in the meantime.
    fade = Tweens::Alpha(*canvasGroup, 0, FADE_DURATION).OnComplete([board = Ref<GreetingInfoBoard>(this)] {
        if (board) board->Owner().SetActive(false);
    });
}

}  // namespace selvik
