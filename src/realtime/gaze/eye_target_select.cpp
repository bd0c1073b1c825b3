/*
 * Two sources can steer a performer's eyes, and `gazingType` decides between them. With a target
 * kind set, the presenter looks up the target by kind and id in each late update and gives its
 * position to the eyes. With None, it stays out of the way, and EyeTargetReceiver forwards the
 * points from room events. EyeTargetSelectReceiver switches between the two, and hands the eyes
 * back to the events when None arrives.
 */
#include "realtime/gaze/eye_target_select.h"

#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_rpc_event_receiver.h"

namespace selvik {

using NetworkConstants::RoomEventCode;

void EyeTargetSelectPresenter::Initialize() {
    eyePresenter = Owner().GetComponent<EyePresenter>();
    isInitialized = true;
}

void EyeTargetSelectPresenter::InitializeRPCGazing() {
    if (!eyePresenter) return;
    eyePresenter->SetControlType(EyeTargetType::RPC);
    // Drops the last point, so the eyes do not return to an old one when the events take over
    // again.
    eyePresenter->SetRPCTargetNull();
}

void EyeTargetSelectPresenter::OnLateUpdate() {
    if (!isInitialized || !eyePresenter) return;
    switch (gazingType) {
        case LookTargetType::AvatarTarget:
        case LookTargetType::FixedTarget:
        case LookTargetType::ScenePropTarget:
            eyePresenter->SetControlType(EyeTargetType::Position);
            // The target is looked up anew each frame, so a moving one is followed. If it cannot
            // be found, no new position is set in that frame.
            if (const auto* target = FindTarget()) eyePresenter->SetTransformTarget(target->transform.Position());
            break;
        default:
            break;
    }
}

SceneObject* EyeTargetSelectPresenter::FindTarget() const {
    const auto* manager = LookTargetManager::Instance();
    if (!manager) return nullptr;
    switch (gazingType) {
        case LookTargetType::AvatarTarget:
            return manager->GetAvatarLookTarget(targetId);
        case LookTargetType::FixedTarget:
            return manager->GetFixedLookTarget(targetId);
        // OnLateUpdate calls this for three kinds only, so what is left here is ScenePropTarget.
        default:
            return manager->GetPropLookTarget(targetId);
    }
}

bool EyeTargetSelectReceiver::FindPresenter() {
    // Inactive children are searched as well, so a hidden performer can already take a choice.
    if (!presenter) presenter = Owner().GetComponentInChildren<EyeTargetSelectPresenter>(Inactive::Include);
    return static_cast<bool>(presenter);
}

void EyeTargetSelectReceiver::ReceiveGazing(std::uint8_t gazingType) {
    // Refreshed before the choice is stored, and even when there is no presenter yet, so that the
    // next lookup works on a current list.
    if (auto* manager = LookTargetManager::Instance()) manager->UpdateLookTargets();
    if (!FindPresenter()) return;
    presenter->SetGazingType(static_cast<LookTargetType>(gazingType));
    if (presenter->CurrentGazingType() == LookTargetType::None) presenter->InitializeRPCGazing();
}

void EyeTargetSelectReceiver::ReceiveEyeTargetSelect(std::int32_t targetId) {
    if (auto* manager = LookTargetManager::Instance()) manager->UpdateLookTargets();
    if (FindPresenter()) presenter->SetTargetId(targetId);
}

void EyeTargetReceiver::Initialize(EyePresenter& eyes, EyeTargetSelectPresenter& selection) {
    eyePresenter = eyes;
    eyeTargetSelectPresenter = selection;
    // Ends an earlier subscription first; otherwise a second Initialize would have each event
    // handled twice.
    events.Dispose();
    events = RoomRPCEventReceiver::OnEventCall()
                 .Add([this](std::uint8_t code, const RoomValue& content) { ReceivePacket(code, content); })
                 .AddTo(*this);
}

void EyeTargetReceiver::ReceivePacket(std::uint8_t code, const RoomValue& content) {
    if (code == static_cast<std::uint8_t>(RoomEventCode::SetEyeTargetIsExperiencer)) {
        // Content that is not a bool leaves the flag as it was.
        if (const auto* flag = content.Get<bool>()) isTargetExperiencer = *flag;
        return;
    }
    if (code != static_cast<std::uint8_t>(RoomEventCode::EyeTargetPosition) || !eyePresenter ||
        !eyeTargetSelectPresenter)
        return;
    // Content of another shape comes from a sender that this client does not understand.
    const auto* items = content.Items();
    if (!items || items->size() < 2) return;
    const auto* forExperiencer = (*items)[0].Get<bool>();
    const auto* position = (*items)[1].Get<Vec3>();
    if (!forExperiencer || !position) return;
    // With the flag false, a point marked true is dropped and one marked false is used. Points
    // that arrive while a target kind is set are not kept, so after a return to None the eyes wait
    // for the next one.
    if (eyeTargetSelectPresenter->CurrentGazingType() == LookTargetType::None && *forExperiencer == isTargetExperiencer)
        eyePresenter->SetRPCTarget(*position);
}

}  // namespace selvik
