/*
 * Runs a controller's states and turns them into weighted clip samples, which the mixer writes to
 * the objects. Once a frame `Evaluate` advances the current state and the one fading out, takes at
 * most one transition and applies the two samples. `Pose` goes straight to the mixer and marks the
 * frame, so that the frame loop passes this animator over. State times are shares of a clip's
 * length, not seconds, until `Sample` converts them.
 */
#include "platform/animation/animator.h"

#include "platform/animation/internal/pose_mixer.h"
#include "platform/base/clock.h"
#include "platform/base/immortal.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

// Never 0, since `Advance` divides by it.
float LengthOf(const AnimatorController::State& state) {
    return state.clip && state.clip->length > 0 ? state.clip->length : 1;
}

/// The animators that a frame works through: a list of its own, since a clip may switch other animators on and off.
/// It keeps room for as many as the list of enabled ones, so that growing it is done when an animator is enabled and
/// never in a frame that only plays.
std::vector<Ref<Animator>>& Due() { return Immortal<std::vector<Ref<Animator>>>(); }

}  // namespace

Animator::Animator() = default;

Animator::~Animator() = default;

void Animator::RunEveryFrame() {
    Frame::On(Frame::Phase::Animation, [] {
        auto& due = Due();
        // The conditions are checked at each animator's turn, since a clip played earlier in the
        // loop may have switched it off.
        due.assign(Enabled().begin(), Enabled().end());
        // By index, since an animator that a clip enables on the way makes room in the list.
        for (std::size_t i = 0; i < due.size(); ++i)
            if (auto* animator = due[i].Get(); animator && animator->IsActiveAndEnabled() &&
                                               !animator->IsBeingDestroyed() &&
                                               animator->posedFrame != Clock::FrameNumber())
                animator->Evaluate(Clock::Delta());
        // Clearing keeps the capacity, so the next frame can reuse it.
        due.clear();
    });
}

void Animator::OnCreate() {
    // Makes the mixer now, so that it records the rest pose before this animator's clips move
    // anything.
    Mixer();
    // A state that `Play` has already chosen is kept.
    if (!current.state) Restart();
}

void Animator::OnEnable() {
    Listed::OnEnable();
    // After the base call, which may have grown the list of enabled animators.
    if (Due().capacity() < Enabled().capacity()) Due().reserve(Enabled().capacity());
}

void Animator::OnDisable() {
    Listed::OnDisable();
    Restart();
}

void Animator::SetHumanoid(const HumanoidMap& map) {
    humanoid = map;
    // A new mixer takes the present pose as rest and forgets the slots and bindings of the old
    // one.
    mixer = std::make_unique<PoseMixer>(Owner(), humanoid);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    Restart();
}

void Animator::Restart() {
    // Without a controller or a matching state, `current` is empty and its sample has no clip,
    // which the mixer skips. Parameters are kept, set triggers included.
    current = {controller ? controller->FindState(controller->initialState) : nullptr};
    fadingOut = {};
}

void Animator::PrepareClips() {
    if (!controller) return;
    for (const auto& state : controller->states) Mixer().Prepare(state.clip);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const auto* found = controller ? controller->FindState(state) : nullptr;
    if (!found) return false;
    current = {found, std::isfinite(normalizedTime) ? normalizedTime : 0};
    fadingOut = {};
    return true;
}

void Animator::SetFloat(std::string_view name, float value) {
    // The lookup takes the view as it is; only a new name needs a string of its own.
    if (const auto found = parameters.find(name); found != parameters.end()) {
        found->second = value;
    } else {
        parameters.emplace(name, value);
    }
}

float Animator::GetFloat(std::string_view name, float fallback) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? fallback : found->second;
}

std::string_view Animator::StateName() const { return current.state ? current.state->name : std::string_view(); }

void Animator::Evaluate(float seconds) {
    if (!controller) return;
    seconds *= speed;
    Advance(current, seconds);
    Advance(fadingOut, seconds);
    // The absolute value lets a fade finish when time runs backwards.
    fadeElapsed += std::abs(seconds);
    TakeTransition();
    // Also ends a fade of length 0 in the frame that starts it, so the division below never meets
    // a `fadeLength` of 0.
    if (fadeElapsed >= fadeLength) fadingOut = {};

    // 0.1 s into a fade of 0.4 s, the new state weighs 0.25 and the old one 0.75.
    const float weight = fadingOut.state ? fadeElapsed / fadeLength : 1;
    const ClipSample samples[] = {Sample(fadingOut, 1 - weight), Sample(current, weight)};
    Mixer().Apply(samples);
}

void Animator::Pose(std::span<const ClipSample> samples) {
    posedFrame = Clock::FrameNumber();
    Mixer().Apply(samples);
}

void Animator::Advance(Playing& playing, float seconds) const {
    // Half a second at speed 2 in a clip of 4 s adds 0.25. A speed parameter that is not set
    // counts as 1.
    if (const auto* state = playing.state)
        playing.time += seconds * state->speed * GetFloat(state->speedParameter, 1) / LengthOf(*state);
}

void Animator::TakeTransition() {
    // The first match in the controller's order wins.
    for (const auto& [from, to, trigger, fade] : controller->transitions) {
        if (!from.empty() && from != StateName()) continue;
        if (trigger.empty() ? current.time < 1 : GetFloat(trigger) == 0) continue;
        // Uses up the trigger, which would otherwise fire again on the next call.
        if (!trigger.empty()) SetFloat(trigger, 0);
        // A fade still under way is cut short, since only one outgoing state is kept.
        fadingOut = std::exchange(current, {controller->FindState(to)});
        fadeLength = fade;
        fadeElapsed = 0;
        return;
    }
}

ClipSample Animator::Sample(const Playing& playing, float weight) const {
    const auto* state = playing.state;
    if (!state) return {};
    const double share = playing.time + GetFloat(state->offsetParameter);
    // At a share of 0.25, a clip of 4 s is sampled at 1 s, or at 3 s when reversed. The result may
    // lie outside the clip; the mixer wraps or clamps it.
    return {state->clip, (state->isReversed ? 1 - share : share) * LengthOf(*state), weight};
}

PoseMixer& Animator::Mixer() {
    // Made on demand, since a pose or a controller may arrive before `OnCreate`.
    if (!mixer) SetHumanoid(humanoid);
    return *mixer;
}

}  // namespace selvik
