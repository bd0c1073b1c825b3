/*
 * Registers the seat-change button, both camera-following trackers, the pose mirror and the
 * spinner as components.
 */
#include "live/registry.h"

#include "live/seats/position_changer.h"
#include "live/seats/trackers.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterSeats() {
    ComponentRegistry::Add<PositionChanger, VRFowardTracker, VRFowardLimitTracker, TrackingObject, TargetRotater>();
}

}  // namespace selvik
