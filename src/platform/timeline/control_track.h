#pragma once

#include "platform/scene/template.h"
#include "platform/timeline/timeline.h"

namespace selvik {

/// A clip of a control track. Public so that whoever binds a timeline can point its sources at scene objects.
struct ControlClip {
    /// The exposed name of the object that the clip drives, or under which it spawns `prefab`.
    std::string source;
    /// Spawned when the clip starts and destroyed when it ends.
    std::shared_ptr<Template> prefab;

    SELVIK_DATA(ControlClip, source, prefab)
};

}  // namespace selvik
