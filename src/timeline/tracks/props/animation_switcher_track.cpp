#include "timeline/tracks/props/animation_switcher_track.h"

#include <optional>

#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/props/prop_track_setup.h"

namespace selvik {

void AnimationSwitcherBehaviour::Initialize(float duration, const BindingAnimatorControllers& animatorControllers,
                                            const Director& resolver) {
    beforeObject = beforeObjectReference.Resolve(resolver);
    afterObject = afterObjectReference.Resolve(resolver);
    animatorObject = animatorObjectReference.Resolve(resolver);
    auto* object = animatorObject.Get();
    if (!object) return;
    animator = object->GetComponent<Animator>();
    // An animator object that carries no animator has nothing to play: the clip leaves its objects alone.
    if (!animator) return;
    animationLength = animatorControllers.GetAnimationLength(object->Name());
    clipDuration = duration;
    isPrepared = true;
}

void AnimationSwitcherBehaviour::UpdateBefore() {
    if (!isPrepared) return;
    if (animationType == AnimationType::Reverse) return EnableAfterObject();
    EnableBeforeObject();
}

void AnimationSwitcherBehaviour::UpdateAfter() {
    if (!isPrepared) return;
    if (animationType == AnimationType::Normal) return EnableAfterObject();
    EnableBeforeObject();
}

void AnimationSwitcherBehaviour::UpdateBetween(float time) {
    if (!isPrepared) return;
    const float length = animationLength;
    switch (animationType) {
        case AnimationType::Normal:
            return time < length ? PlayTransition(GO_ANIMATION_NAME, time / length) : EnableAfterObject();
        case AnimationType::Reverse:
            return time < length ? PlayTransition(BACK_ANIMATION_NAME, time / length) : EnableBeforeObject();
        case AnimationType::RoundTrip:
            // A clip shorter than two transitions goes for as long as its first one lasts.
            if (time < length) return PlayTransition(GO_ANIMATION_NAME, time / length);
            if (time > clipDuration - length)
                return PlayTransition(BACK_ANIMATION_NAME, (time - (clipDuration - length)) / length);
            return EnableAfterObject();
    }
}

// Without an object of its own for a side, the animator object stands for it, posed at that side's end.
void AnimationSwitcherBehaviour::EnableBeforeObject() {
    auto* before = beforeObject.Get();
    SetActiveIfChanged(animatorObject.Get(), !before);
    SetActiveIfChanged(before, true);
    SetActiveIfChanged(afterObject.Get(), false);
    if (!before)
        if (auto* playing = animator.Get()) PoseAnimatorAt(*playing, GO_ANIMATION_NAME, 0);
}

void AnimationSwitcherBehaviour::EnableAfterObject() {
    auto* after = afterObject.Get();
    SetActiveIfChanged(animatorObject.Get(), !after);
    SetActiveIfChanged(beforeObject.Get(), false);
    SetActiveIfChanged(after, true);
    if (!after)
        if (auto* playing = animator.Get()) PoseAnimatorAt(*playing, BACK_ANIMATION_NAME, 0);
}

void AnimationSwitcherBehaviour::PlayTransition(std::string_view state, float normalizedTime) {
    SetActiveIfChanged(animatorObject.Get(), true);
    SetActiveIfChanged(beforeObject.Get(), false);
    SetActiveIfChanged(afterObject.Get(), false);
    if (auto* playing = animator.Get()) PoseAnimatorAt(*playing, state, normalizedTime);
}

std::vector<TimelineBindableField*> AnimationSwitcherClip::BindableFields() {
    return {&beforeObjectReference, &afterObjectReference, &animatorObjectReference};
}

namespace {

/// Each graph works on copies of its clips' behaviours, so that directors that share a timeline keep apart.
class AnimationSwitcherMixerBehaviour : public TrackMixer {
    void OnCreate(Director& director, const TimelineTrack& track) override {
        const auto& settings = track.Settings<AnimationSwitcherTrack>();
        setup.emplace(
            director, track, [&settings] { return settings.defaultAnimationClip; },
            [&settings] { return std::span<const BindingAnimationClipField>(settings.uniqueAnimations); },
            std::string(AnimationSwitcherTrack::ANIMATION_CONTROLLER_PATH),
            std::string(AnimationSwitcherTrack::ANIMATION_CLIP_NAME));
        clips = &track.clips;
        for (const auto& clip : track.clips) {
            auto& behaviour = behaviours.emplace_back(clip.Data<AnimationSwitcherClip>());
            behaviour.Initialize(float(clip.duration), setup->animatorControllers, director);
        }
    }

    // The clip under way plays; those behind it show their before state and those it has passed their after state,
    // latest first, so that the clip under way writes last. In a gap between clips everything stays as it was.
    void ProcessFrame(const MixFrame& frame) override {
        if (behaviours.empty()) return;
        const auto time = float(frame.time);
        const auto count = int(behaviours.size());
        int current = -1;
        for (int i = 0; i < count && current < 0; ++i)
            if (float((*clips)[i].start) <= time && time <= float((*clips)[i].End())) current = i;
        if (current >= 0) {
            for (int i = count - 1; i > current; --i) behaviours[i].UpdateBefore();
            for (int i = 0; i < current; ++i) behaviours[i].UpdateAfter();
            behaviours[current].UpdateBetween(time - float((*clips)[current].start));
        } else if (time < float(clips->front().start)) {
            for (int i = count - 1; i >= 0; --i) behaviours[i].UpdateBefore();
        } else if (time > float(clips->back().End())) {
            for (auto& behaviour : behaviours) behaviour.UpdateAfter();
        }
    }

    std::optional<PropTrackSetup> setup;
    const std::vector<TimelineClip>* clips = nullptr;
    std::vector<AnimationSwitcherBehaviour> behaviours;
};

}  // namespace

const TrackKind& AnimationSwitcherTrack::Kind() {
    static constexpr auto KIND =
        TrackKindOf<AnimationSwitcherClip, AnimationSwitcherMixerBehaviour, AnimationSwitcherTrack>(
            "AnimationSwitcherTrack");
    return KIND;
}

const BindableKind& AnimationSwitcherTrack::Bindable() {
    static constexpr auto KIND = ClipBindableTrackOf<AnimationSwitcherClip>("AnimationSwitcherTrack");
    return KIND;
}

}  // namespace selvik
