/*
 * Copies the head bone's position and rotation to this object in each late update, searching by
 * name while no bone is held.
 */
#include "realtime/receivers/avatar_voice_object.h"

#include "core/util/constants.h"
#include "platform/scene/search.h"
#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

void AvatarVoiceObject::ReceiveTargetName(std::string targetName) {
    targetAvatarName = std::move(targetName);
    FindTarget();
}

void AvatarVoiceObject::OnLateUpdate() {
    if (!targetTransform) FindTarget();
    if (!targetTransform) return;
    Owner().transform.SetPosition(targetTransform->transform.Position());
    Owner().transform.SetRotation(targetTransform->transform.Rotation());
}

void AvatarVoiceObject::FindTarget() {
    // Cleared first, so a new name without a match stops the following instead of keeping the old
    // head.
    targetTransform = nullptr;
    if (targetAvatarName.empty()) return;
    for (auto* avatar : FindObjectsWithTag(CoreTagDefine::Avatar)) {
        if (avatar->Name() != targetAvatarName) continue;
        if (const auto* settings = avatar->GetComponent<AvatarSettings>())
            targetTransform = settings->GetBoneTransform(HumanBone::Head);
        // The first object with the name ends the search, even if it has no settings.
        return;
    }
}

}  // namespace selvik
