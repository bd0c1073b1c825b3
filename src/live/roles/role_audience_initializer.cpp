/*
 * Brings a fan into a live, in an order that later steps rely on. Initialize makes the use cases,
 * takes the first seat from the venue's camera data, enters the event and stores its hearts and
 * gift data, and only then builds the interface and the room's helpers. A failed entry ends the
 * start-up with an error popup, whereas a failed special message is only logged.
 */
#include "live/roles/role_audience_initializer.h"

#include <stdexcept>

#include "core/log/live_debug.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/comments/live_comment_log_node_data.h"
#include "live/comments/live_comment_receiver.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/live_exit.h"
#include "live/personal_message/message_texture_creator.h"
#include "live/room_status/room_status_controller.h"
#include "platform/base/log.h"
#include "platform/scene/search.h"
#include "presentation/screens/video_renderer.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/fps_sender.h"
#include "realtime/roles/roles.h"
#include "realtime/roles/room_setupper_util.h"
#include "service/errors/common_error_controller.h"
#include "service/shell/shell_interfaces.h"
#include "service/wiring/implements_factory.h"

namespace selvik {
namespace {

template <class UseCase>
void MakeIfMissing(std::shared_ptr<UseCase>& useCase) {
    // A use case that is already set stays, so one put in beforehand is used, and a second
    // Initialize makes no new ones.
    if (!useCase) useCase = ImplementsFactory::Create<UseCase>();
}

void GoHome() {
    // The exit starts only if Begin agrees; otherwise this call does nothing.
    if (!LiveExit::Begin()) return;
    if (const auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

}  // namespace

bool RoleAudienceInitializer::IsMatchedType(const std::type_info& roleType) const {
    // Compares the exact type: the type of a class derived from RoleAudience would not match.
    return roleType == typeid(RoleAudience);
}

void RoleAudienceInitializer::MakeUseCases() {
    MakeIfMissing(useCases.enterEventUseCase);
    MakeIfMissing(useCases.saveTotalHeartCountUseCase);
    MakeIfMissing(useCases.saveGiftRankingUseCase);
    MakeIfMissing(useCases.saveGiftCoinPriceListUseCase);
    MakeIfMissing(useCases.specialMessageUseCase);
}

Task<> RoleAudienceInitializer::Initialize() {
    MakeUseCases();
    CommentCache::Create<CommentCache>();

    // The visit's option has to exist by now, as it is used without a check.
    auto& option = *InGameOptionObject::Option();
    const auto camera = option.CurrentCameraParams<CameraParams>();
    // Both lists are checked because the first entry of each is read below; a position without a
    // rotation is no seat.
    if (!camera || camera->userSeatPositions.empty() || camera->userSeatRotations.empty())
        throw std::runtime_error("The venue's camera data lists no seat for the audience.");
    option.DefaultPosition = camera->userSeatPositions.front();
    // The list gives one angle for each seat, the turn about the vertical axis: 90 faces the fan
    // sideways without any tilt.
    option.DefaultRotation = FromEuler({0, camera->userSeatRotations.front(), 0});
    option.IsShowInteractionUi = true;
    HeartCountCache::Create<HeartCountCache>();

    // The interface below starts from what this stores, so it comes first.
    if (!co_await EnterEvent(option.EventID)) co_return;
    // Awaited, so the interface appears only after the message has been fetched or has failed.
    co_await ShowSpecialMessage();

    // Without a chosen view the fan watches in the flat swipe view, as the exits take it.
    const bool canChangeSeat = camera->userSeatPositions.size() > 1;
    co_await InGameUserControlSetupper::SetUp({.position = *option.DefaultPosition,
                                               .rotation = *option.DefaultRotation,
                                               .vrType = option.VRType.value_or(VRType::Swipe),
                                               .usePenlight = true,
                                               .usePositionChange = canChangeSeat});
    RoomSetupperUtil::InstantiateTvController();
    VideoRenderer::IsAudioEnabled = true;
    // Only now that the fan is seated: a lost connection before this is not retried.
    RealTimeServerConnector::Instance()->SetEnableAutoReconnect(true);
    RoomStatusController::CreateAndInitialize();
    FPSSender::Create(false);
    LiveCommentReceiver::Create();
}

Task<bool> RoleAudienceInitializer::EnterEvent(int eventId) {
    std::exception_ptr failure;
    try {
        const auto status = co_await useCases.enterEventUseCase->Execute(eventId);
        // The saves share the try with the request, so an exception from one of them also counts
        // as a failed entry, even though the earlier saves have been done.
        useCases.saveTotalHeartCountUseCase->Execute(status.Heart);
        useCases.saveGiftRankingUseCase->Execute(status.GiftRankingUserInfoList);
        useCases.saveGiftCoinPriceListUseCase->Execute(status.GiftCoinPriceList);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing of the live is built without it. Input comes back once the start-up ends, so the popup is not awaited.
    LiveDebug::LogError("The live could not be entered: " + ErrorText(failure));
    // GoHome is handed over here, not called, and false tells Initialize to stop before it seats
    // the fan.
    CommonErrorController::ShowCommonErrorPopup(failure, GoHome);
    co_return false;
}

Task<> RoleAudienceInitializer::ShowSpecialMessage() {
    try {
        const auto message = co_await useCases.specialMessageUseCase->Execute({});
        // Inside the try as well, so an exception while the drawing is set up does not stop the
        // live either.
        WriteSpecialMessage(message.Body);
    } catch (...) {
        // The message is a gift on top of the live, which goes on without it.
        LiveDebug::LogError("The special message could not be fetched: " + ErrorText(std::current_exception()));
    }
}

void RoleAudienceInitializer::WriteSpecialMessage(const std::string& message) {
    if (message.empty()) return;
    // Without a container there is nothing to draw on, and the message is dropped without an
    // error.
    const auto* container = FindComponent<CustomMessageTexturesContainer>();
    if (!container) return;
    const auto& templ = *ResourcesUtil::RequireTemplate(MessageTextureCreator::TEMPLATE_PATH);
    // Each texture gets a creator of its own, since a creator draws into one texture and then
    // destroys itself: three textures make three creators, all with the same text.
    for (const auto& texture : container->renderTextures)
        SceneObjectUtil::Instantiate(templ).GetComponent<MessageTextureCreator>()->WriteTexture(texture, message);
}

}  // namespace selvik
