#pragma once

#include <functional>

#include "platform/base/subscription.h"

namespace selvik {

/// The frame loop. Main thread only.
namespace Frame {

constexpr double FIXED_STEP = 0.02;

/// The moments at which the engine's own systems work, in their order. The components' hooks run between them.
enum class Phase {
    /// Window events and pointer dispatch.
    Input,
    /// What other threads have sent. Then come first-frame hooks, fixed steps, updates and routines.
    Messages,
    /// Tweens and timers.
    Timers,
    /// Timelines and animators. Then come the late updates.
    Animation,
    JoinJobs,
    /// Then what was asked to be destroyed goes.
    Draw,

    // Not parts of a frame.
    Pause,
    Resume,
    /// After the components' quit hooks and before anything is destroyed.
    Quit,
};

/// Calls `work` in that phase until the subscription is disposed, after those that were added before it.
Subscription On(Phase phase, std::function<void()> work);

/// Runs one frame.
void Step();

/// Tells the components and systems, when that is a change. Frames go on regardless.
void SetPaused(bool paused);

/// Runs the quit hooks, cancels the workers' waits and joins them, stops every routine and destroys every object. Not
/// from inside a frame.
void Shutdown();

}  // namespace Frame
}  // namespace selvik
