#pragma once

#include "platform/timeline/director.h"
#include "timeline/binding/bindable_field.h"
#include "timeline/tracks/props/binding_animator.h"

namespace selvik {

/// One clip's settings: the groups whose animators take turns, `intervalSeconds` apart, over and over while the clip
/// lasts. A mixer works on its own copy, which `Initialize` fills.
struct AnimationRepeaterBehaviour {
    static constexpr std::string_view ANIMATOR_STATE_NAME = "Animation";
    static constexpr float INTERVAL_MIN = 0.0001f;
    static constexpr float INTERVAL_MAX = 99999;

    void Initialize(const TimelineClip& timelineClip, const BindingAnimatorComponents& animatorComponents,
                    const Director& resolver);
    /// `time` is the clip's own time in seconds.
    void ProcessFrame(double time);
    const std::vector<std::string>& BindingObjectNames() const { return bindingObjectNames; }

    float intervalSeconds = INTERVAL_MIN;
    std::vector<TimelineBindableField> groupObjectReferences;

private:
    void Load(const Director& resolver);
    /// Whether animator `index` of a group shows at `time`, for a group that repeats every `loopTime`.
    bool IsShown(double time, std::size_t index, double loopTime, double length) const;

    const TimelineClip* timelineClip = nullptr;
    const BindingAnimatorComponents* animatorComponents = nullptr;
    double clipDuration = 0;
    std::vector<std::vector<Ref<Animator>>> animators;
    std::vector<std::vector<float>> animationLengths;
    std::vector<double> loopTimes;
    std::vector<std::string> bindingObjectNames;

public:
    SELVIK_DATA(AnimationRepeaterBehaviour, intervalSeconds, groupObjectReferences)
};

/// A clip's data is its behaviour's template, which each graph copies; its bindable fields are the groups.
struct AnimationRepeaterClip : AnimationRepeaterBehaviour, ITimelineBindable {
    std::vector<TimelineBindableField*> BindableFields() override;

    SELVIK_FIELDS(AnimationRepeaterClip, AnimationRepeaterBehaviour)
};

/// Plays one animation on every animator under the objects that its clips bind, each starting an interval after the
/// one before and the group repeating while a clip lasts; the groups are active only during their clips.
struct AnimationRepeaterTrack {
    static constexpr std::string_view ANIMATION_CONTROLLER_PATH =
        "Animation/AnimationRepeater/AnimationRepeaterAnimatorController";
    static constexpr std::string_view ANIMATION_CLIP_NAME = "AnimationRepeaterEmptyAnimationClip";

    static const TrackKind& Kind();
    static const BindableKind& Bindable();

    /// For every animator without a clip of its own; may be absent.
    std::shared_ptr<const AnimationClip> defaultAnimationClip;
    std::vector<BindingAnimationClipField> uniqueAnimations;

    SELVIK_DATA(AnimationRepeaterTrack, defaultAnimationClip, uniqueAnimations)
};

}  // namespace selvik
