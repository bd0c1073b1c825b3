#pragma once

#include "platform/timeline/director.h"
#include "timeline/binding/bindable_field.h"
#include "timeline/tracks/props/binding_animator.h"

namespace selvik {

/// One clip's settings: a "before" object that gives way to an "after" object, with an animator object that plays the
/// change between them. A mixer works on its own copy, which `Initialize` fills.
struct AnimationSwitcherBehaviour {
    static constexpr std::string_view GO_ANIMATION_NAME = "Go";
    static constexpr std::string_view BACK_ANIMATION_NAME = "Back";

    /// Normal goes from before to after; Reverse from after to before; RoundTrip goes and comes back.
    enum class AnimationType { Normal = 0, Reverse = 1, RoundTrip = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(AnimationType, Normal, Reverse, RoundTrip)

    /// Without an animator object, or one without an animator, the clip stays unprepared and changes nothing.
    void Initialize(float clipDuration, const BindingAnimatorControllers& animatorControllers,
                    const Director& resolver);
    void UpdateBefore();
    void UpdateAfter();
    /// `time` in seconds from the clip's start.
    void UpdateBetween(float time);

    TimelineBindableField beforeObjectReference;
    TimelineBindableField afterObjectReference;
    TimelineBindableField animatorObjectReference;
    AnimationType animationType = AnimationType::Normal;

private:
    void EnableBeforeObject();
    void EnableAfterObject();
    void PlayTransition(std::string_view state, float normalizedTime);

    Ref<SceneObject> beforeObject;
    Ref<SceneObject> afterObject;
    Ref<SceneObject> animatorObject;
    Ref<Animator> animator;
    float animationLength = 0;
    float clipDuration = 0;
    bool isPrepared = false;

public:
    SELVIK_DATA(AnimationSwitcherBehaviour, beforeObjectReference, afterObjectReference, animatorObjectReference,
                animationType)
};

/// A clip's data is its behaviour's template, which each graph copies; its bindable fields are the before, after
/// and animator objects, in that order.
struct AnimationSwitcherClip : AnimationSwitcherBehaviour, ITimelineBindable {
    std::vector<TimelineBindableField*> BindableFields() override;

    SELVIK_FIELDS(AnimationSwitcherClip, AnimationSwitcherBehaviour)
};

/// Swaps objects for others with a transition played on an animator object, posed from the timeline's clock. Every
/// clip is kept in its before or after state around the one under way; between clips nothing changes.
struct AnimationSwitcherTrack {
    static constexpr std::string_view ANIMATION_CONTROLLER_PATH =
        "Animation/AnimationSwitcher/AnimationSwitcherAnimatorController";
    static constexpr std::string_view ANIMATION_CLIP_NAME = "AnimationSwitcherEmptyAnimationClip";

    static const TrackKind& Kind();
    static const BindableKind& Bindable();

    /// For every animator without a clip of its own; may be absent.
    std::shared_ptr<const AnimationClip> defaultAnimationClip;
    std::vector<BindingAnimationClipField> uniqueAnimations;

    SELVIK_DATA(AnimationSwitcherTrack, defaultAnimationClip, uniqueAnimations)
};

}  // namespace selvik
