#pragma once

#include "platform/animation/animation_clip.h"

namespace selvik {

/// The states of an animator and the ways between them. Animators share it and never change it.
struct AnimatorController {
    struct State {
        std::string name;
        /// Without one the state lasts a second and moves nothing.
        std::shared_ptr<const AnimationClip> clip;
        /// The name by which `WithClip` replaces the clip; by default the clip's own.
        std::string slot;
        float speed = 1;
        /// Runs from the clip's end to its start.
        bool isReversed = false;
        /// Float parameters: a factor of the speed, and a share of the length that is added to the time.
        std::string speedParameter;
        std::string offsetParameter;

        SELVIK_DATA(State, name, clip, slot, speed, isReversed, speedParameter, offsetParameter)
    };

    struct Transition {
        /// Empty for any state.
        std::string from;
        std::string to;
        /// Without one it is taken when the state has played to its end.
        std::string trigger;
        /// Seconds of cross-fade.
        float fade = 0;

        SELVIK_DATA(Transition, from, to, trigger, fade)
    };

    /// PATH.yaml, which starts in its first state unless it names another.
    static std::shared_ptr<AnimatorController> Load(AssetStore& store, const std::string& path);

    /// A copy in which every state of that slot plays `clip`, or nothing.
    std::shared_ptr<AnimatorController> WithClip(std::string_view slot,
                                                 const std::shared_ptr<const AnimationClip>& clip) const;
    const State* FindState(std::string_view name) const;

    std::vector<State> states;
    std::vector<Transition> transitions;
    /// Empty to wait for `Play` or a trigger.
    std::string initialState;

    SELVIK_DATA(AnimatorController, states, transitions, initialState)
};

}  // namespace selvik
