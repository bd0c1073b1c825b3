/*
 * Simulates a weight at the end of a bone and turns the bone to point at it. Each step starts from
 * the rest pose under the parent's present pose, moves the tip in substeps that keep the bone's
 * length, then stores tip and velocity relative to the optional center for the next frame.
 */
#include "platform/animation/springs/spring_joint.h"

namespace selvik {
namespace {

constexpr float RATE = 60;
/// A longer frame slows the swing down instead of making it unstable.
constexpr float MAX_STEPS = 4;
constexpr float LEAF_LENGTH = 0.07f;
/// A bone that moves further in one frame was put there, and is not flung.
constexpr float JUMP = 1;

}  // namespace

SpringJoint::SpringJoint(SceneObject& bone) : bone(bone), restRotation(bone.transform.LocalRotation()) {
    localTip = bone.ChildCount() > 0
                   ? bone.Child(0).transform.LocalPosition()
                   : conjugate(restRotation) * Normalized(bone.transform.LocalPosition()) * LEAF_LENGTH;
}

void SpringJoint::Step(float seconds, const Forces& forces) {
    if (!bone || !(seconds > 0)) return;
    auto& pose = bone->transform;
    // Last frame's swing is undone first, so that the arm below is measured at rest.
    pose.SetLocalRotation(restRotation);
    const Vec3 head = pose.Position();
    const Vec3 restArm = pose.TransformPoint(localTip) - head;
    const float armLength = length(restArm);
    if (!std::isnormal(armLength)) return Reset();

    const Transform* center = forces.center ? &forces.center->transform : nullptr;
    const Quat centerRotation = center ? center->Rotation() : Quat();
    Vec3 at = center ? center->TransformPoint(tip) : tip;
    Vec3 speed = centerRotation * velocity;
    // Negating the comparison makes a distance that is not a number restart the swing too.
    if (!isMoving || !(distance(at, head) < armLength + JUMP)) {
        at = head + restArm;
        speed = Vec3(0);
    }

    seconds = std::min(seconds, MAX_STEPS / RATE);
    // A frame of 1/30 s gives 2 steps; one of 0.1 s is cut to 4/60 s and gives 4.
    const int steps = std::max(1, static_cast<int>(std::round(seconds * RATE)));
    const float step = seconds / static_cast<float>(steps);
    // Drag 0.4 keeps 0.6 of the speed over 1/60 s and about 0.775 over 1/120 s, so two half steps
    // lose as much as a whole one.
    const float kept = std::pow(1 - Clamp01(forces.drag), step * RATE);
    const Vec3 pull = restArm / armLength * forces.stiffness * UNIT_PULL + forces.acceleration;
    const auto onArm = [&](Vec3 point) { return head + Normalized(point - head) * armLength; };
    for (int i = 0; i < steps; ++i) {
        Vec3 next = onArm(at + (speed * kept + pull * step) * step);
        for (const auto& collider : forces.colliders)
            if (collider && collider->IsActiveAndEnabled()) next = onArm(collider->PushOut(next, forces.radius));
        // Taken from the distance really covered, so what the arm and the colliders held back is
        // not carried on.
        speed = (next - at) / step;
        at = next;
    }

    isMoving = std::isfinite(dot(speed, speed));
    if (!isMoving) return;
    pose.SetRotation(FromToRotation(restArm, at - head) * pose.Rotation());
    tip = center ? center->InverseTransformPoint(at) : at;
    velocity = conjugate(centerRotation) * speed;
}

}  // namespace selvik
