/*
 * Runs the frame as a fixed sequence of registered systems and component hooks. Systems are
 * entered by phase and stay until their subscription is disposed. Within a step, posted work and
 * messages come before the updates, drawing follows all of them, and requested destructions come
 * last, so components marked during the frame still exist while it is drawn.
 */
#include "platform/scene/frame.h"

#include <array>
#include <list>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/scene/internal/lifecycle.h"
#include "platform/scene/scenes.h"
#include "platform/tasks/main_thread.h"
#include "platform/tasks/workers.h"

namespace selvik {
namespace {

using Frame::Phase;

struct System {
    std::function<void()> work;
    Subscription subscription;
};

struct Loop {
    /// Lists, since a system may add another while it runs.
    std::array<std::list<System>, static_cast<int>(Phase::Quit) + 1> systems;
    double untakenFixedTime = 0;
    bool paused = false;
};

void Run(Phase phase) {
    auto& systems = Immortal<Loop>().systems[static_cast<int>(phase)];
    // A system added to this phase during the loop lands at the end of the list and still runs in
    // this pass. Disposed ones are skipped here and erased after the loop, which keeps the
    // iteration valid.
    for (const auto& system : systems)
        if (!system.subscription.IsDisposed()) Guarded("Frame", system.work);
    systems.remove_if([](const System& system) { return system.subscription.IsDisposed(); });
}

void RunFixedSteps() {
    constexpr double ROUNDING = 1e-6;
    auto& untaken = Immortal<Loop>().untakenFixedTime;
    // Time short of a whole step is carried over: with a step of 0.02 and a frame of 0.05, two
    // steps run and 0.01 remains. The tolerance lets a sum that rounding left just below a step
    // count as one, so the remainder may fall slightly below zero.
    for (untaken += Clock::Delta(); untaken >= Frame::FIXED_STEP - ROUNDING; untaken -= Frame::FIXED_STEP)
        Lifecycle::Run(Hook::FixedUpdate);
}

void StopWorkers() {
    // Workers stop before the queue is emptied, since a job still running could post more.
    Workers::Shutdown();
    MainThread::DropPosted();
}

}  // namespace

Subscription Frame::On(Phase phase, std::function<void()> work) {
    auto& systems = Immortal<Loop>().systems[static_cast<int>(phase)];
    // The caller gets a copy that shares its state with the stored one, which is how Run learns of
    // a disposal.
    return systems.emplace_back(std::move(work), Subscription([] {})).subscription;
}

void Frame::Step() {
    Clock::BeginFrame();
    Run(Phase::Input);
    MainThread::RunPosted();
    Run(Phase::Messages);
    RunFixedSteps();
    Lifecycle::Run(Hook::Update);
    Routines::ResumeAll();
    Run(Phase::Timers);
    Run(Phase::Animation);
    Lifecycle::Run(Hook::LateUpdate);
    Run(Phase::JoinJobs);
    Run(Phase::Draw);
    Lifecycle::DestroyRequested();
}

void Frame::SetPaused(bool paused) {
    // Setting the present state again raises no hook and runs no phase.
    if (std::exchange(Immortal<Loop>().paused, paused) == paused) return;
    Lifecycle::Run(Hook::Pause, paused);
    Run(paused ? Phase::Pause : Phase::Resume);
}

void Frame::Shutdown() {
    Lifecycle::Run(Hook::Quit);
    Run(Phase::Quit);
    StopWorkers();
    Routines::StopAll();
    Scenes::DestroyEverything();
    // A destruction hook may have started more.
    StopWorkers();
}

}  // namespace selvik
