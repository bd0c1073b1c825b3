#pragma once

#include <functional>
#include <memory>

#include "platform/math/curve.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"

namespace selvik {

/// A change that runs on frame time, made by one of the functions in tweens.h. It runs from the moment it is made and
/// ends silently when its target is destroyed. Copies share it, and dropping them does not stop it; an empty one reads
/// as done. Main thread only.
///
///     co_await Tweens::Alpha(*group, 0, 0.5f).WithDelay(0.2f).WithEase(Ease::Linear);
class Tween {
public:
    /// Writes the value for an eased progress, which is 0 at the start and 1 at the end.
    using Write = std::function<void(float)>;

    Tween() = default;
    /// `begin` is called when the delay is over, so that it can read the value to start from.
    Tween(const Tracked& target, float seconds, std::function<Write()> begin);

    // Set these right after making it, and before it goes into a sequence.
    /// `Ease::OutQuad` by default.
    Tween WithEase(Ease ease) const;
    /// A curve over 0..1. One without keys changes nothing.
    Tween WithEase(Curve curve) const;
    Tween WithDelay(float seconds) const;
    /// Not called when it is killed or its target goes first.
    Tween OnComplete(std::function<void()> callback) const;

    /// Leaves the value where it is.
    void Kill() const;
    /// Kills every tween and sequence that was made for `target`.
    static void KillAll(const Tracked& target);
    /// Completed, killed or without its target.
    bool IsDone() const;

    class Awaiter;
    /// Goes on when it is done, however that came about.
    Awaiter operator co_await() const;

private:
    friend class Sequence;
    struct State;
    class Player;

    explicit Tween(const Tracked& target);

    std::shared_ptr<State> state;
};

class Tween::Awaiter final : public Wait {
public:
    explicit Awaiter(Tween tween) : tween(std::move(tween)) {}

    bool IsOver() override { return tween.IsDone(); }
    bool await_ready() { return IsOver(); }

private:
    Tween tween;
};

inline Tween::Awaiter Tween::operator co_await() const { return Awaiter(*this); }

/// Tweens one after another. It takes each one over, and killing it kills them.
///
///     blink = Sequence(*this).Append(Tweens::Alpha(*group, 1, 0.25f)).Hold(0.5f).Append(...).Loop();
class Sequence : public Tween {
public:
    explicit Sequence(const Tracked& target) : Tween(target) {}

    /// Starts it when everything before has ended.
    Sequence Append(const Tween& tween) const;
    /// Starts it together with the one appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Hold(float seconds) const;
    /// Repeats without end, each time from the values that the first pass started with.
    Sequence Loop() const;
};

}  // namespace selvik
