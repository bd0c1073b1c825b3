/*
 * Both buttons send the same request for check servers and differ only in the `VRType` they carry
 * along. The first entry of the reply is copied into a fresh `LiveSceneParam`, which waits in a
 * sound notice until its OK changes to the streaming scene. A failed request and an incomplete
 * entry both go to `CommonErrorController` and never reach the notice.
 */
#include "shell/settings/server_check_page.h"

#include "core/loading/loading_director.h"
#include "core/loading/while_loading.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "service/errors/common_error_controller.h"
#include "service/errors/selvik_exception.h"
#include "shell/settings/streaming_scene.h"

namespace selvik {

Routine ServerCheckPagePresenter::Init(Ref<BasePage> page, IParam) {
    view = page->As<ServerCheckPage>();
    // `view` has to be set by now: it is the source of the clicks and the owner named in `AddTo`.
    view->OnVRButtonClicked().Subscribe([this] { checkServer(VRType::BothEye); }).AddTo(view);
    view->OnPlaneButtonClicked().Subscribe([this] { checkServer(VRType::Swipe); }).AddTo(view);
    co_return;
}

void ServerCheckPagePresenter::checkServer(VRType type) {
    // The overlay also takes the taps that come while the servers are asked for, each of which would bring its own
    // notice.
    WhileLoading(getCheckServer.Execute({}))
        .Subscribe(
            [this, type](const api::SelvikGetStreamingCheckServersResponse& reply) {
                connectRealtimeServer(reply, type);
            },
            [](const std::exception_ptr& error) { CommonErrorController::StartErrorHandle(error); })
        .AddTo(view);
}

void ServerCheckPagePresenter::connectRealtimeServer(const api::SelvikGetStreamingCheckServersResponse& reply,
                                                     VRType type) {
    // Without a complete entry there is nothing to test against, and the user is told so as of any failed request.
    const auto& servers = reply.StreamingCheckServers;
    // The order matters, since the list must exist and hold an entry before `front()` is read.
    // Only the first entry counts: if it lacks a `Port`, the reply is refused even when a second
    // one is complete.
    if (!servers || servers->empty() || !servers->front().Port || !servers->front().PlayerId) {
        CommonErrorController::StartErrorHandle(
            std::make_exception_ptr(SelvikException("The reply names no complete streaming check server.")));
        return;
    }
    const auto& server = servers->front();
    const auto param = LiveSceneParam::Create();
    // `PlayerId` and `Port` may be dereferenced because of the check above; the other three are
    // optional and go on as empty strings.
    param.InGameOption->SetConnectionSetting(*server.PlayerId, server.IpAddr.value_or(""), *server.Port,
                                             server.RoomId.value_or(""), server.RoomTicket.value_or(""));
    param.InGameOption->VRType = type;

    // The action captures `param` by value, because this function has long returned when OK is
    // tapped.
    PopupDirector::Instance().CreatePopup({.Body = SOUND_NOTICE, .ButtonLabel1 = "OK", .Action1 = [param] {
                                               LoadingDirector::Instance().ShowLoading();
                                               SelvikSceneManager::Instance().ChangeScene<StreamingSceneController>(
                                                   param, true, [] { LoadingDirector::Instance().HiddenLoading(); });
                                           }});
}

}  // namespace selvik
