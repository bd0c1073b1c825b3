#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/scene/component.h"
#include "platform/timeline/director.h"
#include "timeline/binding/transform_caches.h"

namespace selvik {

/// Names the stage-effect object that the "BIND_TL_" names of its director's timeline refer to.
class TimelineEffectNameComponent : public Component {
public:
    const std::string& TimelineEffectName() const { return timelineEffectName; }

    std::string timelineEffectName;

    SELVIK_FIELDS(TimelineEffectNameComponent, Component, timelineEffectName)
};

/// The settings of a track that carries only the stage-effect object's name for the binder.
struct TimelineEffectNameSettings {
    std::string timelineEffectName;

    SELVIK_DATA(TimelineEffectNameSettings, timelineEffectName)
};

/// A track without clips that only names the timeline's stage-effect object.
const TrackKind& TimelineEffectNameTrack();

/// Binds the tracks and references of timelines, which are authored apart from the venue, to the venue's objects by
/// the prefixes of their names.
namespace TimelineBinding {

inline constexpr std::string_view COMMON_EFFECT_PREFIX = "BIND_CM_";
inline constexpr std::string_view TIMELINE_EFFECT_PREFIX = "BIND_TL_";
inline constexpr std::string_view BINDING_PREFIX = "BIND_";

enum class TimelineBindingTargetType { Common = 0, Timeline = 1, Any = 2, None = 3 };

struct TimelineBindingInfo {
    explicit TimelineBindingInfo(std::string name);

    std::string bindingName;
    TimelineBindingTargetType BindingTargetType = TimelineBindingTargetType::None;
    /// The name after the prefix; nothing for `None`.
    std::optional<std::string> BindingObjectName;
};

/// Makes the indexes of the loaded scenes current, and gives the index of the stage-effect objects, for the caller
/// to fill. Starts a binding pass: each timeline's bindable fields are renamed once in it.
TransformCaches& LoadCache();
/// Binds `director` and every director below it, inactive ones too.
void SetupBindPlayable(Director* director);
/// Ends the pass.
void ClearCache();
/// From the director's `TimelineEffectNameComponent`, else its timeline's first `TimelineEffectNameTrack`.
std::optional<std::string> GetTimelineEffectObjectName(const Director& director);

}  // namespace TimelineBinding

}  // namespace selvik
