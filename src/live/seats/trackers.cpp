/*
 * Moves four kinds of scene objects once per update. The two trackers share Track, which draws an
 * object towards a point ahead of the main camera and turns it to the camera, and they differ only
 * in the level flag. TrackingObject refreshes its node list and copies the parts of the pose that
 * are present, while TargetRotater advances its angles by the elapsed time.
 */
#include "live/seats/trackers.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/input/head_pose.h"
#include "platform/render/view/camera.h"
#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

void Track(Transform& transform, float distance, float lerpSpeed, bool isLevel) {
    const auto* camera = Camera::Main();
    if (!camera) return;
    const auto& eye = camera->GetTransform();
    Vec3 forward = eye.Forward();
    if (isLevel) {
        forward.y = 0;
        // Looking straight up or down leaves no level direction; the panel stays where it was heading.
        if (glm::length(forward) < 1e-6f) return;
        // Dropping y shortens the vector: at a pitch of 60 degrees its length is 0.5, which would
        // halve the panel's distance.
        forward = Normalized(forward);
    }
    const Vec3 target = eye.Position() + forward * distance;
    // Covers a share of the remaining gap: speed 2 and a frame of 0.02 s give 4 percent, so the
    // motion slows as it arrives.
    transform.SetPosition(Lerp(transform.Position(), target, lerpSpeed * Clock::Delta()));
    const Vec3 toCamera = eye.Position() - transform.Position();
    if (glm::length(toCamera) > 1e-6f) transform.SetRotation(LookRotation(toCamera));
}

}  // namespace

void VRFowardTracker::OnUpdate() { Track(GetTransform(), distance, lerpSpeed, false); }

void VRFowardLimitTracker::OnUpdate() { Track(GetTransform(), distance, lerpSpeed, true); }

void GetVRNodeStates(std::vector<VRNodeState>& states) {
    states.clear();
    states.push_back({.nodeType = VRNode::Head, .rotation = HeadPose::Rotation()});
}

void TrackingObject::OnUpdate() {
    GetVRNodeStates(nodeStates);
    const auto found =
        std::ranges::find_if(nodeStates, [this](const VRNodeState& state) { return state.nodeType == node; });
    // A node missing from the list gives an empty state, and the object keeps its pose.
    const VRNodeState state = found != nodeStates.end() ? *found : VRNodeState{};
    auto& transform = GetTransform();
    if (state.position) transform.SetLocalPosition(*state.position);
    if (state.rotation) transform.SetLocalRotation(*state.rotation);
}

void TargetRotater::OnUpdate() {
    auto& transform = GetTransform();
    transform.SetLocalRotation(FromEuler(ToEuler(transform.LocalRotation()) + rotationSpeed * Clock::Delta()));
}

}  // namespace selvik
