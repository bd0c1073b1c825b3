/*
 * Runs two screens on the way out of a live: a notice left with OK, and a headset prompt left by a
 * tap or a timeout. Both ask LiveExit::Begin first and move on only if it agrees, then leave
 * through the scene changer if there is one.
 */
#include "live/exits/exit_scenes.h"

#include "core/util/screen_util.h"
#include "live/exits/live_exit.h"
#include "platform/base/clock.h"
#include "platform/input/input.h"
#include "presentation/viewer/vr_util.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {

void InGameKicked2dScenePresenter::Initialize(const std::string& message) {
    controller.okButton->Clicks().Subscribe([this] { OnOk(); }).AddTo(controller);
    if (!message.empty()) controller.textBody->SetText(message);
}

void InGameKicked2dScenePresenter::OnOk() {
    // A second tap while the main scene loads must not ask for it again.
    if (isLeaving || !LiveExit::Begin()) return;
    // Set only once Begin has agreed, so a refused press can be tried again.
    isLeaving = true;
    if (const auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(false);
}

Routine InGameKicked2dSceneController::Initialize(IParam param) {
    const auto* given = param.As<InGameKicked2dSceneParam>();
    scenePresenter = std::make_unique<InGameKicked2dScenePresenter>(*this);
    scenePresenter->Initialize(given ? given->Message : std::string());
    co_await UserBaseSceneController::Initialize(param);
}

Routine RemoveHMDSceneController::Initialize(IParam param) {
    if (const auto* given = param.As<RemoveHMDSceneParam>()) {
        sceneParam = *given;
        if (!given->Message.empty()) textMessage->SetText(given->Message);
        // Written last, so this text wins over a given Message.
        if (given->FromRegistryScene) textMessage->SetText(FROM_REGISTRY_MESSAGE);
    }
    co_await UserBaseSceneController::Initialize(param);
    StartRoutine(WaitAndMove());
}

Routine RemoveHMDSceneController::WaitAndMove() {
    // Adds up frame times: at 0.02 seconds a frame, the minute takes about 3000 passes.
    for (float waited = 0; waited < AUTO_MOVE_SECONDS && !Input::WasReleased(); waited += Clock::Delta())
        co_await NextFrame();
    co_await VRUtil::SwitchTo2D();
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::Portrait);
    // Asked after the display is flat and upright again, so a refusal does not leave it in headset
    // mode.
    if (!LiveExit::Begin()) co_return;
    const auto changer = LiveSceneChanger::Instance();
    if (!changer) co_return;
    if (fromRegistryScene()) {
        changer->GoToRegistrySelectScene(true);
    } else {
        changer->GoToUserMainScene(true);
    }
}

}  // namespace selvik
