#include "live/in_game/in_game_mobile_controller.h"

#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/audience/audience_data_downloader.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "live/room_status/promotional_video_presenter.h"
#include "platform/base/type_name.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/search.h"
#include "presentation/screens/video_renderer.h"
#include "realtime/crowd/audience_manager.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

/// -2: as many crowd jobs as the crowd's size asks for.
constexpr int JOBS_BY_CROWD_SIZE = -2;

void GoToUserMain() {
    if (!LiveExit::Begin()) return;
    if (const auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

}  // namespace

void InGameMobileController::OnStart() { StartRoutine(Initialize()); }

Routine InGameMobileController::Initialize() {
    // On the phone this hides the system's bars for the visit. On a desktop it would have the window cover the desktop,
    // which the venue's turn to landscape ends at once on the way in from the shell. A visit that goes on in another
    // room (the send-off after its live, the talk after its waiting room) finds the screen turned already, and keeps
    // the window that it had: the window system may not take the desktop's size that a full screen asks for at all.
    if (!Screen::IsLandscape()) Screen::SetFullScreen(true);
    auto& child = SceneObject::Create(ShortTypeName(typeid(AudienceDataDownloader)));
    child.SetParent(&Owner(), false);
    const Ref downloader = child.AddComponent<AudienceDataDownloader>();

    // Neither wait has a time limit: a venue without a crowd, or a visit that never gets into its room, simply shows
    // no promotional videos.
    AudienceManager* crowd = nullptr;
    co_await Until([&] { return (crowd = FindComponent<AudienceManager>()) != nullptr; });
    if (!downloader) co_return;
    crowd->Initialize(downloader.Get(), AudienceType::Default, JOBS_BY_CROWD_SIZE);
    co_await Until([] { return ZrkNetworkCore::Room() != nullptr; });

    auto* option = InGameOptionObject::Option();
    if (!option) co_return;
    for (auto* surface : FindComponents<VideoRenderer>()) {
        if (!surface->useForPromotionalVideo) continue;
        surface->Owner().AddComponent<PromotionalVideoPresenter>().Initialize(*surface, option->PromotionalVideos());
    }
}

void InGameMobileController::OnUpdate() {
    // Once for each press: a held key opens no second confirmation.
    const bool pressed = Input::WasBackPressed();
    const bool wentDown = pressed && !wasBackPressed;
    wasBackPressed = pressed;
    const auto* popups = FindComponent<PopupDirector>();
    if (wentDown && !(popups && popups->IsShowPopup())) returnMainPage();
}

void InGameMobileController::returnMainPage() {
    const auto* option = InGameOptionObject::Option();
    if (option && option->VRType == VRType::BothEye) {
        if (LiveExit::Begin()) SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>({}, true);
        return;
    }
    (void)PopupDirector::Instance().CreatePopup(
        {.Body = CONFIRM_TO_MAIN, .ButtonLabel1 = "OK", .Action1 = GoToUserMain, .ButtonLabel2 = "キャンセル"});
}

void InGameMobileController::OnDestroy() {
    // Without their animations: the scene that they belonged to is already going. At shutdown the director may have
    // gone first, and none is made anew for this.
    if (auto* popups = FindComponent<PopupDirector>()) popups->DestroyAllPopup();
}

}  // namespace selvik
