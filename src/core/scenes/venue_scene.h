#pragma once

#include <functional>

#include "core/master/venue_records.h"
#include "platform/tasks/task.h"

namespace selvik {

/// Which failures the fan is told of in a popup; without one, `onFailed` runs at once.
enum class VenueFailurePopup { Always, OnlyForDamage };

/// Loads the venue of `scene` from the current title's content on top of the loaded scenes and makes it the active
/// scene. False when there is no such venue or it does not load: what went wrong is logged, the fan is told in a popup,
/// and its OK runs `onFailed`. A venue file that is there but does not load is damaged, and is downloaded again before
/// the next entry.
Task<bool> AddVenueSceneAndActive(RecordPtr<Scene> scene, std::function<void()> onFailed,
                                  VenueFailurePopup popup = VenueFailurePopup::Always);

}  // namespace selvik
