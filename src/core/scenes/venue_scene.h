#pragma once

#include "core/master/venue_records.h"
#include "platform/tasks/task.h"

namespace selvik {

/// Loads the venue of `scene` from the current title's content on top of the loaded scenes and makes it the active
/// scene. False when there is no such venue or it does not load; what went wrong is logged.
Task<bool> AddVenueSceneAndActive(RecordPtr<Scene> scene);

}  // namespace selvik
