/*
 * Copies a seat to the world pose of the child at `index`, which must exist, and turns it about
 * `UP` by a random amount between -5 and 5.
 */
#include "presentation/crowd/audience_group.h"

#include "platform/math/random.h"

namespace selvik {

SceneObject& AudiencePositionReference::PlaceSeat(const Template& seat, int index, SceneObject& parent) const {
    constexpr float MAX_TURN = 5;
    const Transform& pose = Owner().Child(index).transform;
    auto& copy = seat.Instantiate(&parent);
    copy.transform.SetPosition(pose.Position());
    copy.transform.SetRotation(AngleAxis(Random::Between(-MAX_TURN, MAX_TURN), UP) * pose.Rotation());
    return copy;
}

}  // namespace selvik
