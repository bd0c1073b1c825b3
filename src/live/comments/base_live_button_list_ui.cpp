/*
 * Gives the button strips their shared blocking and layout. Cool time travels as global enter and
 * exit messages, so a send in one strip blocks every subscriber, and a timer publishes the exit.
 * The operator's lock is kept in a flag of its own, which the timer checks before it lets input
 * through again.
 */
#include "live/comments/base_live_button_list_ui.h"

#include <fmt/format.h>

#include "core/content/path_define.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/room_status/room_status_controller.h"
#include "platform/streams/timers.h"
#include "platform/tasks/waits.h"

namespace selvik {

void FollowCoolTime(Ref<Button> button, CompositeDisposable& into) {
    LiveCommentInputUI::OnEnterCoolTimeMessage::ReceiveGlobal([button](const auto&) {
        // The handler holds its own reference and tests it, since the button can go before the
        // subscription does.
        if (button) button->SetInteractable(false);
    }).AddTo(into);
    LiveCommentInputUI::OnExitCoolTimeMessage::ReceiveGlobal([button](const auto&) {
        if (button) button->SetInteractable(true);
    }).AddTo(into);
}

// The pattern is known only at run time, hence `fmt::runtime`; a malformed one throws when the
// path is built.
std::string LiveUIAssetPath(const char* pathFormat, int contentCode) {
    return PathDefine::ScriptableObjectsLiveUI + "/" + fmt::format(fmt::runtime(pathFormat), contentCode);
}

void BaseLiveButtonListUI::Init() {
    // A repeated `Init` drops the earlier subscriptions first, so each message is handled once.
    disposables.Dispose();
    LiveCommentInputUI::OnEnterCoolTimeMessage::ReceiveGlobal([this](const auto&) {
        shouldBlockInput.Set(true);
    }).AddTo(disposables);
    LiveCommentInputUI::OnExitCoolTimeMessage::ReceiveGlobal([this](const auto&) {
        shouldBlockInput.Set(false);
    }).AddTo(disposables);
    RoomStatusController::OnReceiveDisableInteractionUi::ReceiveGlobal([this](const auto& message) {
        UpdateDisableState(message.DisableInteractionUi());
    }).AddTo(disposables);
    // The messages tell only of later changes, so the lock that already holds is read here.
    UpdateDisableState(RoomStatusController::IsDisableInteractionButton());
}

void BaseLiveButtonListUI::UpdateDisableState(bool disableInteractionUi) {
    shouldBlockInputByOperator = disableInteractionUi;
    shouldBlockInput.Set(disableInteractionUi);
}

void BaseLiveButtonListUI::ApplyAlignment() {
    // The content is as wide as its buttons; while they fit it stands in the middle of the strip.
    const bool overflows = viewPortRectTransform->Size().x < contentRectTransform->PreferredWidth();
    const Anchor wanted = overflows ? Anchor::Left : Anchor::Center;
    if (contentLayoutGroup->Alignment() != wanted) contentLayoutGroup->SetAlignment(wanted);
    if (contentRectTransform->GetAnchor() != wanted) contentRectTransform->SetAnchor(wanted);
    if (overflows) scrollRect->SetNormalizedPosition(0);
}

void BaseLiveButtonListUI::ApplyAlignmentNextFrame() {
    // The reference is passed as a parameter because the coroutine keeps its parameters, whereas
    // captures would die with this temporary lambda at the end of the statement.
    StartRoutine([](Ref<BaseLiveButtonListUI> self) -> Routine {
        co_await NextFrame();
        if (self) self->ApplyAlignment();
    }(Ref(this)));
}

void BaseLiveButtonListUI::EnterCoolTime() {
    LiveCommentInputUI::OnEnterCoolTimeMessage::Instance().PublishGlobal();
    // Dropping the running timer lets only the latest send end the cool time.
    coolTimeDisposable.Dispose();
    coolTimeDisposable = Timer(COOL_TIME_DURATION).Subscribe([this] {
        coolTimeDisposable = {};
        if (!shouldBlockInputByOperator) LiveCommentInputUI::OnExitCoolTimeMessage::Instance().PublishGlobal();
    });
    coolTimeDisposable.AddTo(*this);
}

void BaseLiveButtonListUI::OnDestroy() {
    disposables.Dispose();
    coolTimeDisposable.Dispose();
}

}  // namespace selvik
