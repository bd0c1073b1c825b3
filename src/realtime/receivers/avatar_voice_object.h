#pragma once

#include "platform/room/zrk_behaviour.h"
#include "presentation/avatar/late_order.h"

namespace selvik {

/// A room object that stands for a performer's voice: it sits on the head of the performer it is told to follow, so
/// that the voice is heard from there.
class AvatarVoiceObject : public ZrkBehaviour {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::FOLLOWERS;

    /// The name of the performer's object. One that is not there yet is looked for again in every frame.
    void ReceiveTargetName(std::string targetName);

private:
    void OnLateUpdate() override;
    void FindTarget();

    std::string targetAvatarName;
    /// The head bone.
    Ref<SceneObject> targetTransform;
};

}  // namespace selvik
