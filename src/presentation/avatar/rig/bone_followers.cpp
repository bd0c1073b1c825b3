/*
 * Two late-update followers: one copies local rotations from the body's neck, head and eyes, the
 * other places objects from two weighted positions. Neither does anything until it is initialised.
 */
#include "presentation/avatar/rig/bone_followers.h"

namespace selvik {

void FaceBonesCopier::Initialize(const AvatarSettings& settings) {
    originalNeck = settings.GetBoneTransform(HumanBone::Neck);
    originalHead = settings.GetBoneTransform(HumanBone::Head);
    originalLeftEye = settings.GetBoneTransform(HumanBone::LeftEye);
    originalRightEye = settings.GetBoneTransform(HumanBone::RightEye);
}

void FaceBonesCopier::OnLateUpdate() {
    const auto copy = [](const Ref<SceneObject>& own, const Ref<SceneObject>& original) {
        // A bone missing on either side is skipped alone; the others still turn.
        if (own && original) own->transform.SetLocalRotation(original->transform.LocalRotation());
    };
    copy(neck, originalNeck);
    copy(head, originalHead);
    copy(leftEye, originalLeftEye);
    copy(rightEye, originalRightEye);
}

void WeightedPositionMover::OnLateUpdate() {
    if (!initialized) return;
    for (const auto& [output, targetA, weightA, targetB, weightB] : data)
        if (output && targetA && targetB)
            output->transform.SetPosition(weightA * targetA->transform.Position() +
                                          weightB * targetB->transform.Position());
}

}  // namespace selvik
