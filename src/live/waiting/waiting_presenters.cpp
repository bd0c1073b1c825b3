/*
 * Composes the Japanese texts of the two waiting panels and writes them to their labels. Each
 * public setter builds a complete text and sends it through its class's SetText to the shared
 * SetLabel, so nothing is remembered between calls and the latest call decides what is shown. The
 * markup flag is written anew with each text, so the markup of an operator's announcement does not
 * carry over to the message after it.
 */
#include "live/waiting/waiting_presenters.h"

#include <ctime>

#include <fmt/format.h>

#include "core/time/server_time.h"

namespace selvik {
namespace {

constexpr char ALREADY_END[] = "イベントは終了いたしました\nまたのご来場をお待ちしております";
constexpr char ERROR_OCCURRED[] = "通信エラーが発生しました\nチケット一覧に戻ります";

// A panel whose label is not set is passed over in silence, so the setters need no check of their
// own.
void SetLabel(const Ref<Label>& label, std::string text, bool markup) {
    if (!label) return;
    // Markup only for the server's own message: a title of "<size=300>" stays as it was typed.
    label->SetMarkup(markup);
    label->SetText(std::move(text));
}

}  // namespace

// Zero and negative counts also read as under a minute, so an overdue turn shows no minus sign. 1
// gives "1分未満" and 2 gives "およそ2分".
std::string WaitingTexts::RemainMinutes(int remainMinutes) {
    // Below two, not below one: the division has already dropped up to a minute.
    return remainMinutes < 2 ? "1分未満" : fmt::format("およそ{}分", remainMinutes);
}

void WaitingForTalkEventPresenter::SetPleaseWaitForTalk(const std::string& title, const std::string& startTime,
                                                        int waitPerson) {
    // The title is an argument and not part of the format text, so braces typed in it come out as
    // they stand.
    SetText(
        fmt::format("{0}\n{1} 開始\nあなたの順番は{2}番です\nしばらくお待ちください", title, startTime, waitPerson));
}

void WaitingForTalkEventPresenter::SetWaitingGreetingRemainTime(const std::string& title, int remainMinutes) {
    SetText(title + "\n順番まで" + WaitingTexts::RemainMinutes(remainMinutes) + "\n\nしばらくお待ちください");
}

void WaitingForTalkEventPresenter::SetAlreadyEnd() { SetText(ALREADY_END); }
void WaitingForTalkEventPresenter::SetErrorOccurred() { SetText(ERROR_OCCURRED); }
void WaitingForTalkEventPresenter::SetOperatorAnnounce(const std::string& text) { SetText(text, true); }
// The header defaults markup to false, so a new message is shown literally unless its setter asks
// for markup.
void WaitingForTalkEventPresenter::SetText(std::string text, bool markup) {
    SetLabel(infoText, std::move(text), markup);
}

void WaitingForGreetingEventPresenter::SetWaitForLottery() {
    SetText("ライブは終了しました\nただいま、お見送り会準備中です");
}
void WaitingForGreetingEventPresenter::SetEventEndMessage() {
    SetText("イベントは終了しました\nご来場ありがとうございました");
}
void WaitingForGreetingEventPresenter::SetGreetingEventStartTime(DateTime startTime) {
    SetText("お見送り会開始予定時刻\n" + DateTimeExtension::LocalHourAndMinute(startTime));
}
void WaitingForGreetingEventPresenter::SetWaitingGreetingRemainTime(int remainMinutes) {
    SetText("お見送り会の順番まで" + WaitingTexts::RemainMinutes(remainMinutes) +
            "\n\nしばらくお待ちください\n※退出しても順番は前後しません");
}
void WaitingForGreetingEventPresenter::SetDefeat() {
    SetText("残念ながらお見送り会落選です\nご来場ありがとうございました");
}
void WaitingForGreetingEventPresenter::SetAlreadyEnd() { SetText(ALREADY_END); }
void WaitingForGreetingEventPresenter::SetErrorOccurred() { SetText(ERROR_OCCURRED); }
void WaitingForGreetingEventPresenter::SetOperatorAnnounce(const std::string& text) { SetText(text, true); }
void WaitingForGreetingEventPresenter::SetText(std::string text, bool markup) {
    SetLabel(infoText, std::move(text), markup);
}

}  // namespace selvik
