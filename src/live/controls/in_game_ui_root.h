#pragma once

#include "core/visit/vr_type.h"
#include "live/comment_log/live_comment_log_ui.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/controls/ui_on_off_switcher.h"
#include "live/gifts/live_gift_ranking.h"
#include "live/hearts/heart_ui.h"
#include "live/hearts/total_heart_ui.h"
#include "live/vr_ui/vr_in_game_ui.h"

namespace selvik {

/// The root of the in-game interface, headset or flat. Every piece is optional: a venue's interface carries only
/// those that it shows.
class InGameUIRoot : public Component {
public:
    void Init(bool isShowInteractionUi, VRType vrType, bool enablePositionChange);
    /// When the user's greeting turn begins.
    void HideUiForGreeting();

    VRType CurrentVrType() const { return currentVrType; }

private:
    Ref<LiveCommentInputUI> liveCommentInputUi;
    Ref<LiveCommentLogUI> liveCommentLogUi;
    Ref<HeartUI> heartUi;
    Ref<TotalHeartUI> totalHeartUi;
    Ref<LiveTotalHeartVR> totalHeartVrUi;
    Ref<LiveGiftRanking> giftRankingUi;
    Ref<UIOnOffSwitcher> uiOnOffSwitcher;
    /// Holds the comment, heart and gift controls.
    Ref<SceneObject> interactiveUiRoot;
    Ref<VRInGameUI> vrInGameUI;
    Ref<VrUiButtonPositionSetter> vrUiButtonPositionSetter;
    VRType currentVrType = VRType::BothEye;

    SELVIK_FIELDS(InGameUIRoot, Component, liveCommentInputUi, liveCommentLogUi, heartUi, totalHeartUi, totalHeartVrUi,
                  giftRankingUi, uiOnOffSwitcher, interactiveUiRoot, vrInGameUI, vrUiButtonPositionSetter)
};

}  // namespace selvik
