/*
 * Moves the running tweens on once a frame from a single player, which shares each state with the
 * handles to it. The player adds the frame's time to a tween's clock and seeks it there, and a
 * sequence seeks its parts in turn, each less its own start. Killing only sets a flag; the player
 * frees the callbacks after the tween's seek has returned, when none of them is running.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/scene/frame.h"

namespace selvik {

/// A sequence has parts, and any other tween has `begin`.
struct Tween::State {
    struct Part {
        double start;
        std::shared_ptr<State> tween;
    };

    bool IsDone() const { return isCompleted || isKilled || !target.IsAlive(); }
    /// Brings it to `time`, counted from the start of its delay.
    void Seek(double time);
    void Rewind();
    void KillAll(std::uint64_t id);
    /// Kills it and frees its callbacks, which may hold its handle. Not while one of them runs.
    void Release();

    Lifetime target;
    std::uint64_t targetId = 0;
    double delay = 0;
    double duration = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    Curve curve;
    std::function<Write()> begin;
    Write write;
    std::function<void()> onComplete;

    std::vector<Part> parts;
    double lastAppendedAt = 0;
    /// Where the current pass of a loop began.
    double passStart = 0;
    bool loops = false;

    bool isPart = false;
    bool isCompleted = false;
    bool isKilled = false;
    bool isReleased = false;

private:
    // In seconds. The clock is a sum of frame times, so 0.9999999 has to count as the end of a
    // tween of 1.
    static constexpr double ROUNDING = 1e-6;

    void SeekParts(double time);
    void SeekLoop(double time);
};

class Tween::Player {
public:
    Player() {
        Frame::On(Frame::Phase::Timers, [this] { Step(); });
    }

    std::vector<std::shared_ptr<State>> running;

private:
    void Step() {
        // By index, and only those there now: a callback may make more.
        for (std::size_t i = 0, count = running.size(); i < count; ++i) {
            // Refers to the state and not to the list's slot, so it stays good when a callback
            // makes a tween and the list reallocates.
            State& tween = *running[i];
            if (tween.isPart) continue;
            tween.Seek(tween.elapsed += Clock::Delta());
            if (tween.IsDone()) tween.Release();
        }
        std::erase_if(running, [](const auto& tween) { return tween->isPart || tween->isReleased; });
    }
};

void Tween::State::Seek(double time) {
    time -= delay;
    if (IsDone() || time < -ROUNDING) return;
    if (loops) return SeekLoop(time);

    // With a duration of 0 this holds as soon as the delay is over, so the division below is never
    // by zero.
    const bool isAtEnd = time >= duration - ROUNDING;
    SeekParts(isAtEnd ? duration : time);
    try {
        // Kept through a rewind, so a loop's later passes start from the values that the first one
        // read.
        if (begin && !write) write = begin();
        const auto progress = isAtEnd ? 1 : static_cast<float>(time / duration);
        if (write) write(curve.IsEmpty() ? Eased(ease, progress) : curve.Evaluate(progress));
    } catch (...) {
        Log::Error("Tween: " + ErrorText(std::current_exception()));
        isKilled = true;
    }
    // A write may have killed the tween or destroyed its target, and then it must not count as
    // completed.
    if (!isAtEnd || IsDone()) return;
    isCompleted = true;
    if (onComplete) Guarded("Tween", onComplete);
}

void Tween::State::SeekParts(double time) {
    for (std::size_t i = 0; i < parts.size() && !IsDone(); ++i) parts[i].tween->Seek(time - parts[i].start);
}

// With passes of 2 and a time of 5, the parts are first brought to their end at 2 and rewound; the
// current pass then began at 4, and the parts go to 1.
void Tween::State::SeekLoop(double time) {
    if (time - passStart >= duration) {
        SeekParts(duration);
        for (const auto& part : parts) part.tween->Rewind();
        // Whole passes that fit into one frame are left out.
        passStart = duration > 0 ? passStart + std::floor((time - passStart) / duration) * duration : time;
    }
    SeekParts(time - passStart);
}

void Tween::State::Rewind() {
    isCompleted = false;
    passStart = 0;
    for (const auto& part : parts) part.tween->Rewind();
}

// Parts leave the player's list, so they are reached through their sequence.
void Tween::State::KillAll(std::uint64_t id) {
    if (targetId == id) isKilled = true;
    for (const auto& part : parts) part.tween->KillAll(id);
}

void Tween::State::Release() {
    isKilled = true;
    isReleased = true;
    begin = nullptr;
    write = nullptr;
    onComplete = nullptr;
    for (const auto& part : std::exchange(parts, {})) part.tween->Release();
}

Tween::Tween(const Tracked& target) : state(std::make_shared<State>()) {
    state->target = target.Life();
    state->targetId = target.Id();
    Immortal<Player>().running.push_back(state);
}

Tween::Tween(const Tracked& target, float seconds, std::function<Write()> begin) : Tween(target) {
    state->duration = std::max(0.0f, seconds);
    state->begin = std::move(begin);
}

Tween Tween::WithEase(Ease ease) const {
    if (state) state->ease = ease;
    return *this;
}

Tween Tween::WithEase(Curve curve) const {
    if (state) state->curve = std::move(curve);
    return *this;
}

Tween Tween::WithDelay(float seconds) const {
    if (state) state->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    // Once it is done the callback may be running, and replacing it would destroy it under itself.
    if (!IsDone()) state->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() const {
    if (state) state->isKilled = true;
}

void Tween::KillAll(const Tracked& target) {
    for (const auto& tween : Immortal<Player>().running) tween->KillAll(target.Id());
}

bool Tween::IsDone() const { return !state || state->IsDone(); }

Sequence Sequence::Append(const Tween& tween) const {
    // After a tween of 1 and a hold of 0.5 this is 1.5, and whatever is joined next starts there
    // too.
    state->lastAppendedAt = state->duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    if (tween.IsDone()) return *this;
    tween.state->isPart = true;
    state->parts.push_back({state->lastAppendedAt, tween.state});
    // Delay and duration are read only here, so changing them afterwards does not move the
    // sequence's end.
    state->duration = std::max(state->duration, state->lastAppendedAt + tween.state->delay + tween.state->duration);
    return *this;
}

Sequence Sequence::Hold(float seconds) const {
    state->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::Loop() const {
    state->loops = true;
    return *this;
}

}  // namespace selvik
