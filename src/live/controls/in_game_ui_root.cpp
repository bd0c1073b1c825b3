/*
 * Sets up the pieces of the in-game interface for one view, or switches the interactive ones off,
 * and hides the interface for a greeting. Init has to run before HideUiForGreeting, because the
 * view mode that it stores decides how the hiding is done. Each piece is checked before use, so
 * one that is not set is passed over.
 */
#include "live/controls/in_game_ui_root.h"

#include <stdexcept>

#include "live/comment_log/live_comment_log_ui.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/controls/ui_on_off_switcher.h"
#include "live/gifts/live_gift_ranking.h"
#include "live/hearts/heart_ui.h"
#include "live/hearts/total_heart_ui.h"
#include "live/vr_ui/vr_in_game_ui.h"
#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

template <class T>
void SwitchOff(const Ref<T>& piece) {
    if (piece) piece->Owner().SetActive(false);
}

}  // namespace

void InGameUIRoot::Init(bool isShowInteractionUi, VRType vrType, bool enablePositionChange) {
    currentVrType = vrType;
    if (vrInGameUI) vrInGameUI->Init(isShowInteractionUi);
    if (uiOnOffSwitcher) uiOnOffSwitcher->Init();

    if (isShowInteractionUi) {
        if (liveCommentInputUi) liveCommentInputUi->Init();
        if (liveCommentLogUi) liveCommentLogUi->Init(vrType);
        // An interface may carry a counter for either kind of view: only the one set up for this view shows, and
        // the heart button raises that one.
        TotalHeartUI* counter = nullptr;
        if (vrType == VRType::Swipe) {
            counter = totalHeartUi.Get();
            if (counter) counter->Init2dUi();
            // The other counter piece may refer to the very counter chosen here. It is then left
            // on, since switching its object off could hide the chosen counter too.
            if (totalHeartVrUi && totalHeartVrUi->totalHeartUi.Get() != counter) SwitchOff(totalHeartVrUi);
        } else if (totalHeartVrUi) {
            counter = totalHeartVrUi->totalHeartUi.Get();
            totalHeartVrUi->Init3dUi();
            if (totalHeartUi && totalHeartUi.Get() != counter) SwitchOff(totalHeartUi);
        }
        if (heartUi) {
            if (counter) heartUi->SetTotalHeartUi(counter);
            heartUi->Init();
        }
        if (giftRankingUi) giftRankingUi->Init();
    } else {
        // The pieces are also switched off one by one, which covers those outside this root and an
        // interface that has no such root.
        if (interactiveUiRoot) interactiveUiRoot->SetActive(false);
        SwitchOff(liveCommentInputUi);
        SwitchOff(liveCommentLogUi);
        SwitchOff(heartUi);
        SwitchOff(totalHeartUi);
        SwitchOff(giftRankingUi);
        SwitchOff(totalHeartVrUi);
    }

    if (vrUiButtonPositionSetter) vrUiButtonPositionSetter->SetButtonsPositions(enablePositionChange);
}

void InGameUIRoot::HideUiForGreeting() {
    switch (currentVrType) {
        case VRType::BothEye:
        case VRType::SingleEye:
            Owner().SetActive(false);
            return;
        case VRType::Swipe:
            if (uiOnOffSwitcher) {
                uiOnOffSwitcher->HideUiImmediately();
                // Without this a tap would still start a fade and flip the switcher's state, on a
                // group that is already off.
                uiOnOffSwitcher->CanChangeUiVisibilityByTap = false;
            }
            return;
    }
    throw std::invalid_argument("unknown view mode");
}

}  // namespace selvik
