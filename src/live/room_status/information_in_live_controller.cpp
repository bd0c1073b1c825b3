/*
 * Creating a board copies its template, places the copy from the venue's camera data and then has
 * the copy switch its own content. That switch hides all the roots before it shows what fits the
 * status, so it does not depend on what was visible before. Roots that are not set are passed
 * over.
 */
#include "live/room_status/information_in_live_controller.h"

#include "core/util/resources_util.h"
#include "core/visit/in_game_option.h"
#include "platform/scene/transform.h"
#include "presentation/viewer/camera_params.h"

namespace selvik {
namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

Ref<InformationInLiveController> InformationInLiveController::CreateAndInitialize(InLiveStatus status) {
    auto& board = ResourcesUtil::RequireTemplate(TEMPLATE_PATH)->Instantiate();
    // A visit always has its venue; without one (a bare scene) the board stands where the camera data's defaults say.
    CameraParams defaults;
    // Holds the venue's data for as long as `place` refers to it; while this is null, `place`
    // refers to `defaults`.
    std::shared_ptr<CameraParams> params;
    if (auto* option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
        option && option->CurrentScene)
        params = option->CurrentCameraParams<CameraParams>();
    const auto& place = params ? *params : defaults;
    auto& transform = board.transform;
    transform.SetPosition(place.boardPosition);
    transform.SetRotation(AngleAxis(place.boardRotation, UP));
    auto* controller = board.GetComponent<InformationInLiveController>();
    if (!controller) throw AssetError(std::string(TEMPLATE_PATH) + " has no InformationInLiveController");
    controller->Initialize(status);
    return controller;
}

void InformationInLiveController::Initialize(InLiveStatus status) {
    for (const auto* root :
         {&liveEndedRoot, &livePauseRoot, &liveStopRoot, &flexibleMessageRoot, &countDownRoot, &backGroundObject})
        SetActive(*root, false);
    // Each case that breaks sets this and the others return, so it is not null where it is read
    // below.
    const Ref<SceneObject>* shown = nullptr;
    switch (status) {
        // The countdown returns before the shared background is switched on, so its own root is
        // the only one active.
        case InLiveStatus::None:
            SetActive(countDownRoot, true);
            return;
        case InLiveStatus::Ended:
            shown = &liveEndedRoot;
            break;
        case InLiveStatus::Pause:
            shown = &livePauseRoot;
            break;
        case InLiveStatus::Stop:
            shown = &liveStopRoot;
            break;
        case InLiveStatus::FlexibleMessage:
            shown = &flexibleMessageRoot;
            break;
        default:
            return;
    }
    SetActive(backGroundObject, true);
    SetActive(*shown, true);
}

}  // namespace selvik
