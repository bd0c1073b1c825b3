#include "realtime/receivers/face_receivers.h"

#include "presentation/avatar/face/avatar_facial_detail_manager.h"

namespace selvik {

void ExpressionReceiver::changeAutoEyeBlink(bool shouldAutoEyeBlink) {
    if (expressionPresenter) expressionPresenter->ChangeAutoEyeBlink(shouldAutoEyeBlink);
}

void ExpressionReceiver::OnStart() {
    const auto* manager = Owner().GetComponentInParent<AvatarFacialDetailManager>();
    if (!manager) return;
    // Tied to this component, so that it ends whether the receiver or the whole performer goes.
    AvatarFacialDetailManager::SetControlMessage::ReceiveObject(
        manager->Owner(),
        [this](const AvatarFacialDetailManager::SetControlMessage& message) { SetEnabled(!message.IsControl()); })
        .AddTo(*this);
}

void AvatarShaderColorReceiver::ChangeShaderColor(std::int32_t index) {
    if (!changer) return;
    try {
        changer->ChangeColor(index);
    } catch (const std::out_of_range&) {
        // The operator's list of presets is not this performer's.
    }
}

void SyncActionFace::DoAction(float /*current*/, const std::vector<RoomValue>& parameters) {
    if (parameters.size() < 2) return;
    const auto* target = parameters[0].Get<std::uint32_t>();
    const auto* index = parameters[1].Get<std::int32_t>();
    if (!target || *target != viewID || !index) return;
    if (!expressionPresenter && avatar) expressionPresenter = avatar->GetComponentInChildren<ExpressionPresenter>();
    if (!expressionPresenter) return;
    try {
        expressionPresenter->ChangeExpression(*index);
    } catch (const std::out_of_range&) {
        // An expression that this performer does not have.
    }
}

void SyncActionFaceControl::OnStart() {
    SyncActionBehaviour::OnStart();
    auto* identity = Identity();
    RegisterActions(CommandType::Facial,
                    std::make_shared<SyncActionFace>(Owner(), identity ? identity->CustomId() : 0));
}

}  // namespace selvik
