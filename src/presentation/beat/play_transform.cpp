/*
 * Moves and scales targets relative to the poses recorded at the start. A key resets the timers of
 * the chosen targets, and the late update turns each timer into a curve value and places the
 * targets by it. Disabling puts the recorded local poses back.
 */
#include "presentation/beat/play_transform.h"

#include "platform/base/clock.h"

namespace selvik::Tamber {

void PlayTransform::OnStart() {
    for (const auto& object : moveTrs) {
        if (!object) continue;
        const Transform& pose = object->transform;
        targets.push_back({object, pose.Position(), pose.LocalPosition(), pose.LocalScale()});
    }
}

void PlayTransform::KeyDown(bool isFirstTime, const Move& parameters, float beatLength) {
    const int count = static_cast<int>(targets.size());
    moveTime = beatLength;
    if (isFirstTime) {
        move = parameters;
        // The other orders carry on from where the stepper stood.
        if (move.counting.IsDouble()) stepper.Restart(move.counting.countType, count);
    }
    const auto start = [](Target& target) {
        target.timer = 0;
        target.isMoving = true;
    };
    if (move.counting.useBeatCount) {
        for (const int index : stepper.Step(move.counting, count)) start(targets[index]);
    } else {
        std::ranges::for_each(targets, start);
    }
}

void PlayTransform::OnLateUpdate() {
    bool hasMoved = false;
    for (auto& target : targets) {
        if (!target.isMoving) continue;
        // The timer is a fraction of the move: 0.1 s of a 0.5 s move adds 0.2.
        target.timer = moveTime > 0 ? Clamp01(target.timer + Clock::Delta() / moveTime) : 1;
        target.moveRatio = move.lerpCurve.Evaluate(target.timer);
        // Cleared only after the curve was read, so the last frame still lands on its value at 1.
        target.isMoving = target.timer < 1;
        hasMoved = true;
    }
    if (!hasMoved) return;
    // Resting targets are placed as well, by their own last ratio; one not yet started takes the
    // start pose.
    for (const auto& target : targets)
        if (target.object) Place(target);
}

void PlayTransform::Place(const Target& target) const {
    Transform& pose = target.object->transform;
    // Added to the recorded position and not to the current one, so repeated moves do not drift.
    const Vec3 offset = Lerp(move.startPos, move.endPos, target.moveRatio);
    if (move.usePos)
        move.isGlobal ? pose.SetPosition(target.prePosGlobal + offset)
                      : pose.SetLocalPosition(target.prePosLocal + offset);
    if (move.useScale) pose.SetLocalScale(Lerp(move.startScale, move.endScale, target.moveRatio));
}

void PlayTransform::Restore() {
    for (auto& target : targets) {
        target.isMoving = false;
        if (!target.object) continue;
        target.object->transform.SetLocalPosition(target.prePosLocal);
        target.object->transform.SetLocalScale(target.initScale);
    }
}

}  // namespace selvik::Tamber
