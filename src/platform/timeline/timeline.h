#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/math/curve.h"

namespace selvik {

class SceneObject;
class TrackMixer;
class Tracked;

/// What a kind of track adds to the common parts of its tracks or clips: a class with fields, made empty and then
/// read from the file.
struct TrackData {
    std::shared_ptr<void> (*make)();
    std::span<const Field> (*fields)();
};

/// One row of the table of track kinds: what a track of this kind reads and what mixes its clips.
struct TrackKind {
    /// As files name it, "ActivationTrack".
    std::string_view name;
    /// Clips that overlap cross-fade; otherwise each has weight 1 wherever it lies, eases aside.
    bool blends = false;
    TrackData clip;
    TrackData track;
    std::unique_ptr<TrackMixer> (*makeMixer)();
    /// What the track is bound to when its name finds `object` (`BindingOn<T>`); empty for a kind that binds nothing.
    Tracked* (*binds)(SceneObject& object) = nullptr;
};

/// Nothing beyond the common parts.
struct NoTrackData {
    SELVIK_DATA(NoTrackData)
};

template <class ClipData, class Mixer, class SettingsData = NoTrackData>
constexpr TrackKind TrackKindOf(std::string_view name, bool blends = false, Tracked* (*binds)(SceneObject&) = nullptr) {
    return {
        name,
        blends,
        {[]() -> std::shared_ptr<void> { return std::make_shared<ClipData>(); }, [] { return FieldsOf<ClipData>(); }},
        {[]() -> std::shared_ptr<void> { return std::make_shared<SettingsData>(); },
         [] { return FieldsOf<SettingsData>(); }},
        []() -> std::unique_ptr<TrackMixer> { return std::make_unique<Mixer>(); },
        binds};
}

/// The kinds that timelines can name, entered once at start-up.
namespace TrackKinds {
void Add(const TrackKind& kind);
/// Nothing for a name that was never entered.
const TrackKind* Find(std::string_view name);
/// The names of every kind entered, in the order entered.
std::vector<std::string_view> Names();
}  // namespace TrackKinds

/// A span of a track's time with the data of its kind.
struct TimelineClip {
    /// Where the clip's weight first rises and last falls, or what a cross-fade needs of it.
    double Weight(double time) const;
    /// Seconds into the clip's source at the track's `time`.
    double LocalTime(double time) const { return clipIn + (time - start) * speed; }
    double End() const { return start + duration; }

    template <class T>
    const T& Data() const {
        return *static_cast<const T*>(data.get());
    }

    std::string name;
    double start = 0;
    double duration = 0;
    /// Seconds of the source that the clip skips.
    double clipIn = 0;
    double speed = 1;
    double easeIn = 0;
    double easeOut = 0;
    /// From 0 to 1 over the rise of the weight, and from 1 to 0 over its fall; a straight line when empty.
    Curve easeInCurve;
    Curve easeOutCurve;
    /// Set from the overlaps with neighbours on a track that blends.
    double blendIn = 0;
    double blendOut = 0;
    std::shared_ptr<void> data;

    SELVIK_DATA(TimelineClip, name, start, duration, clipIn, speed, easeIn, easeOut, easeInCurve, easeOutCurve)
};

/// One output of a timeline: its clips in the order of their starts.
struct TimelineTrack {
    /// The clips under way at `time`, by index, in clip order, added to `found`. It does not scan from the start.
    void FindClipsAt(double time, std::vector<int>& found) const;
    /// The clip that ended last before `time`, the first in clip order among those that ended together; -1 when none
    /// has ended. For tracks that must restore the state that an earlier clip left.
    int LastEndedBefore(double time) const;

    template <class T>
    const T& Settings() const {
        return *static_cast<const T*>(settings.get());
    }

    const TrackKind* kind = nullptr;
    std::string name;
    /// A muted track plays in no director of this timeline.
    bool muted = false;
    std::vector<TimelineClip> clips;
    std::shared_ptr<void> settings;
    /// The latest end among each clip and those before it.
    std::vector<double> reachedEnd;
};

/// A timeline that directors play: PATH.yaml, as docs/timeline.md describes it. Directors that share one keep their
/// bindings and references to themselves; only the mute flags are shared.
struct Timeline {
    static std::shared_ptr<Timeline> Load(AssetStore& store, const std::string& path);

    /// Its outputs in the file's order; nothing when it has none of that name.
    TimelineTrack* FindTrack(std::string_view name);

    /// Seconds: the file's, or else the end of its last clip.
    double duration = 0;
    /// Frames a second that the show was authored at, for tracks whose data counts frames.
    double frameRate = 60;
    std::vector<TimelineTrack> tracks;
};

}  // namespace selvik
