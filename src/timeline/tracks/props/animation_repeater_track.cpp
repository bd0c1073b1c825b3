/*
 * Shows the animators of bound groups in turn, each for the length of its animation. At creation
 * the mixer sets up the animators, then copies each clip's behaviour and lets it resolve its
 * groups, whose animators, lengths and loop times are stored in parallel lists. Each frame the
 * weighted clips show, hide and pose their animators, and then the group objects are switched.
 * Which animator shows, and at what phase, follows from the clip's time alone, so nothing carries
 * over from the frame before.
 */
#include "timeline/tracks/props/animation_repeater_track.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/props/prop_track_setup.h"

namespace selvik {

// Both pointers are kept, so the clip and the components must outlive this behaviour. The interval
// is clamped before `Load`, which derives the loop times from it.
void AnimationRepeaterBehaviour::Initialize(const TimelineClip& clip, const BindingAnimatorComponents& components,
                                            const Director& resolver) {
    timelineClip = &clip;
    animatorComponents = &components;
    // The range that content is edited in; outside it the turns would divide by nothing or run backwards.
    intervalSeconds = std::clamp(intervalSeconds, INTERVAL_MIN, INTERVAL_MAX);
    Load(resolver);
}

void AnimationRepeaterBehaviour::Load(const Director& resolver) {
    clipDuration = timelineClip->duration;
    bindingObjectNames.clear();
    for (const auto& reference : groupObjectReferences)
        if (const auto* object = reference.Resolve(resolver)) bindingObjectNames.push_back(object->Name());
    animators.clear();
    animationLengths.clear();
    loopTimes.clear();
    for (const auto& name : bindingObjectNames) {
        const auto groupAnimators = animatorComponents->GetAnimators(name);
        const auto groupLengths = animatorComponents->GetAnimationLengths(name);
        animators.emplace_back(groupAnimators.begin(), groupAnimators.end());
        animationLengths.emplace_back(groupLengths.begin(), groupLengths.end());
        // Three animators 0.5 s apart repeat every 1.5 s. An empty group gets 0, but has no
        // animator for which `IsShown` would divide by it.
        loopTimes.push_back(double(intervalSeconds) * double(groupAnimators.size()));
    }
}

bool AnimationRepeaterBehaviour::IsShown(double time, std::size_t index, double loopTime, double length) const {
    if (time < 0 || time >= clipDuration) return false;
    const double offset = double(intervalSeconds) * double(index);
    // `fmod` keeps the sign, so the phase is negative before the animator's first turn, and it
    // stays hidden.
    const double phase = std::fmod(time - offset, loopTime);
    const double repetition = std::floor((time - offset) / loopTime);
    // A repetition that could not play to its end before the clip ends is not begun.
    const double whole = std::floor((clipDuration - offset) / loopTime);
    // With interval 1, three animators, a length of 2 and a clip of 9, animator 1 starts at 1, 4
    // and 7: `whole` is floor(8 / 3) = 2, the remaining 2 seconds fit the length, and 3
    // repetitions are allowed. At a length of 2.5 only 2 are.
    const double allowed = clipDuration - offset - loopTime * whole >= length ? whole + 1 : whole;
    return phase >= 0 && phase < length && repetition < allowed;
}

void AnimationRepeaterBehaviour::ProcessFrame(double time) {
    for (std::size_t group = 0; group < animators.size(); ++group) {
        for (std::size_t index = 0; index < animators[group].size(); ++index) {
            auto* animator = animators[group][index].Get();
            if (!animator) continue;
            const double length = animationLengths[group][index];
            if (!IsShown(time, index, loopTimes[group], length)) {
                SetActiveIfChanged(&animator->Owner(), false);
                continue;
            }
            SetActiveIfChanged(&animator->Owner(), true);
            const double offset = double(intervalSeconds) * double(index);
            const double phase = std::fmod(time - offset, loopTimes[group]);
            // `IsShown` lets through only phases from 0 to below `length`, so the length is above
            // 0 here and the division holds.
            PoseAnimatorAt(*animator, ANIMATOR_STATE_NAME, float(phase / length));
        }
    }
}

std::vector<TimelineBindableField*> AnimationRepeaterClip::BindableFields() {
    std::vector<TimelineBindableField*> fields;
    // The pointers lead into the vector, so they hold only until it grows or shrinks.
    for (auto& reference : groupObjectReferences) fields.push_back(&reference);
    return fields;
}

namespace {

/// Each graph works on copies of its clips' behaviours, so that directors that share a timeline keep apart.
class AnimationRepeaterMixerBehaviour : public TrackMixer {
    void OnCreate(Director& director, const TimelineTrack& track) override {
        const auto& settings = track.Settings<AnimationRepeaterTrack>();
        // Comes before the behaviours, which keep a pointer to its `animatorComponents`.
        setup.emplace(
            director, track, [&settings] { return settings.defaultAnimationClip; },
            [&settings] { return std::span<const BindingAnimationClipField>(settings.uniqueAnimations); },
            std::string(AnimationRepeaterTrack::ANIMATION_CONTROLLER_PATH),
            std::string(AnimationRepeaterTrack::ANIMATION_CLIP_NAME));
        for (const auto& clip : track.clips) {
            // One per clip in track order, so that `input.index` finds the right one.
            auto& behaviour = behaviours.emplace_back(clip.Data<AnimationRepeaterClip>());
            behaviour.Initialize(clip, setup->animatorComponents, director);
        }
    }

    // The clips pose their animators first; then only the groups of the clips under way stay active.
    void ProcessFrame(const MixFrame& frame) override {
        if (!setup) return;
        // Kept from frame to frame, so that a frame allocates nothing; the names belong to the behaviours.
        shown.clear();
        for (const auto& input : frame.inputs) {
            if (input.weight <= 0) continue;
            auto& behaviour = behaviours[input.index];
            behaviour.ProcessFrame(input.localTime);
            shown.insert(shown.end(), behaviour.BindingObjectNames().begin(), behaviour.BindingObjectNames().end());
        }
        // Groups are matched by name across all clips, so one shared by two clips stays active
        // while either runs; a frame without weighted clips turns every group off.
        for (const auto& group : setup->animatorComponents.GroupObjects())
            if (auto* object = group.Get()) object->SetActive(std::ranges::find(shown, object->Name()) != shown.end());
    }

    std::optional<PropTrackSetup> setup;
    std::vector<AnimationRepeaterBehaviour> behaviours;
    /// The groups of the clips under way.
    std::vector<std::string_view> shown;
};

}  // namespace

const TrackKind& AnimationRepeaterTrack::Kind() {
    static constexpr auto KIND =
        TrackKindOf<AnimationRepeaterClip, AnimationRepeaterMixerBehaviour, AnimationRepeaterTrack>(
            "AnimationRepeaterTrack");
    return KIND;
}

const BindableKind& AnimationRepeaterTrack::Bindable() {
    static constexpr auto KIND = ClipBindableTrackOf<AnimationRepeaterClip>("AnimationRepeaterTrack");
    return KIND;
}

}  // namespace selvik
