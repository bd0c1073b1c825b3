#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/timeline/timeline.h"

namespace selvik {

class Director;
class SceneObject;

/// A track's or clip's reference to a scene object by name: the binder finds the object and stores it in the
/// director under the exposed name, from which the mixer resolves it.
struct TimelineBindableField {
    /// A fresh one when it is still empty.
    const std::string& ExposedName();
    /// Always a fresh one: 32 lower-case hexadecimal digits.
    const std::string& RecalcExposedName();
    /// What the director holds under the exposed name; nothing when it holds nothing.
    SceneObject* Resolve(const Director& resolver) const;

    /// The binding name, with its prefix.
    std::string objectName;
    std::string exposedName;

    SELVIK_DATA(TimelineBindableField, objectName, exposedName)
};

/// Track settings or clip data that hold bindable fields.
class ITimelineBindable {
public:
    virtual ~ITimelineBindable() = default;
    virtual std::vector<TimelineBindableField*> BindableFields() = 0;
};

/// Which kinds of track hold bindable fields, in their settings or in their clips. A kind that is entered here gets
/// its fields bound in place of a binding by its name.
struct BindableKind {
    std::string_view kind;
    /// Its settings are an `ITimelineBindable`.
    bool inSettings = false;
    /// Else its clips' data are.
    ITimelineBindable* (*clipData)(TimelineClip& clip) = nullptr;
    ITimelineBindable* (*settings)(TimelineTrack& track) = nullptr;
};

template <class Settings>
constexpr BindableKind BindableTrackOf(std::string_view kind) {
    return {kind, true, nullptr,
            [](TimelineTrack& track) -> ITimelineBindable* { return static_cast<Settings*>(track.settings.get()); }};
}

template <class ClipData>
constexpr BindableKind ClipBindableTrackOf(std::string_view kind) {
    return {kind, false,
            [](TimelineClip& clip) -> ITimelineBindable* { return static_cast<ClipData*>(clip.data.get()); }, nullptr};
}

namespace BindableKinds {
void Add(const BindableKind& kind);
const BindableKind* Find(std::string_view kind);
}  // namespace BindableKinds

/// The fields of a track's own settings, or of all its clips in order; nothing for a kind that holds none.
std::vector<TimelineBindableField*> BindableFieldsOf(TimelineTrack& track);

namespace BindableExtension {
/// Gives the fields of the track's clips that share an exposed name names of their own, each still resolving in
/// `director` to the object that the shared name held.
void RecalcExposedName(TimelineTrack& track, Director& director);
/// The distinct objects that the track's clips refer to, absent ones dropped.
std::vector<SceneObject*> GetClipReferenceObjects(TimelineTrack& track, const Director& resolver);
}  // namespace BindableExtension

}  // namespace selvik
