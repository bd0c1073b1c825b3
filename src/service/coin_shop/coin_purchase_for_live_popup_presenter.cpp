#include "service/coin_shop/coin_purchase_for_live_popup_presenter.h"

#include "core/popups/popup_director.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/search.h"
#include "platform/tween/tweens.h"
#include "platform/voice/network_voice.h"

namespace selvik {
namespace {

constexpr int MUSIC_SEARCH_ATTEMPTS = 5;
constexpr float FADE_SECONDS = 1;

}  // namespace

Task<bool> CoinPurchaseForLivePopupPresenter::BeforeInit(IParam param) {
    if (const auto* passed = param.As<Param>()) given = *passed;
    co_return true;
}

Task<bool> CoinPurchaseForLivePopupPresenter::Init(Ref<BasePopup> popup, IParam param) {
    co_await CoinPurchaseBasePopupPresenter::Init(popup, param);
    for (int attempt = 0; attempt < MUSIC_SEARCH_ATTEMPTS && !music; ++attempt) {
        if (attempt > 0) co_await NextFrame();
        // The show's music is the stream that the room's host sends, played through its object's source.
        if (const auto* found = FindComponent<ZrkNetworkMusic>()) music = found->Owner().GetComponent<SoundSource>();
    }
    co_return true;
}

void CoinPurchaseForLivePopupPresenter::initSettingButtons() {
    CoinPurchaseBasePopupPresenter::initSettingButtons();
    view->OnShowConfirmDialog().Subscribe([this] { FadeMusic(true); }).AddTo(view);
    view->OnConfirmDialogCancelButtonClicked().Subscribe([this] { FadeMusic(false); }).AddTo(view);
    view->OnPurchaseCompletedOkButtonClicked().Subscribe([this] { OnCompletedOk(); }).AddTo(view);
    // However the shop goes, it must not leave the show silent.
    Subscription([self = Ref(this)] {
        if (self) self->FadeMusic(false);
    }).AddTo(view);
}

void CoinPurchaseForLivePopupPresenter::OnRowsCreated(int count) {
    // The two commerce buttons share the grid's last line.
    if (count % 2 != 0) view->CreateEmptyCoinListItem();
}

void CoinPurchaseForLivePopupPresenter::onErrorCoinPurchase() { FadeMusic(false); }

void CoinPurchaseForLivePopupPresenter::OnCompletedOk() {
    // This very view, which may be closing already; the dialog closes itself.
    PopupDirector::Instance().DestroyPopupStep(view.Get());
    FadeMusic(false);
    if (given.updateLiveGiftPricePopupHaveCoinText) given.updateLiveGiftPricePopupHaveCoinText();
}

void CoinPurchaseForLivePopupPresenter::FadeMusic(bool out) {
    if (!music || std::exchange(isMusicFadedOut, out) == out) return;
    Tween::KillAll(*music);
    Tweens::Volume(*music, out ? 0 : 1, FADE_SECONDS);
}

}  // namespace selvik
