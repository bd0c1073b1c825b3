/*
 * Runs coroutines step by step from the frame loop. A routine is a chain of calls, and `innermost`
 * points at the one to resume: `Enter` moves it down into an awaited task, `Leave` back up to the
 * caller, and `SuspendOn` records what the chain waits for. `Begin` takes the first step,
 * `ResumeAll` later ones, and a routine that ends steps those that await it.
 */
#include "platform/tasks/routine.h"

#include <vector>

#include "platform/base/immortal.h"
#include "platform/base/log.h"

namespace selvik {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    // `root` must be initialised first, since the others read it. An empty routine has no promise
    // and counts as done from the start.
    explicit RoutineState(Routine routine) : root(std::move(routine)), innermost(root.promise), done(!innermost) {
        if (innermost) innermost->routine = this;
    }

    /// Resumes when the wait is over. The caller holds a reference, since the routine may drop all others.
    void Step();
    void Stop();

    Routine root;
    detail::Call* innermost;
    Wait* wait = nullptr;
    std::int64_t waitingSince = 0;
    const RoutineState* awaited = nullptr;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::exception_ptr error;
    bool done;
    bool executing = false;
    bool stopAtNextStep = false;

private:
    detail::Call* OutermostCallWithoutObject() const;
    void Finish();
};

namespace {

struct Scheduler {
    std::vector<std::shared_ptr<RoutineState>> waiting;
};

std::exception_ptr ObjectLost() { return std::make_exception_ptr(MissingObjectError(typeid(Tracked))); }

}  // namespace

std::coroutine_handle<> detail::Call::Enter(Call& from) noexcept {
    if (HasLostItsObject()) {
        // The caller resumes at once and meets this error in `await_resume`.
        error = ObjectLost();
        return from.coroutine;
    }
    caller = &from;
    routine = from.routine;
    routine->innermost = this;
    return coroutine;
}

std::coroutine_handle<> detail::Call::Leave() noexcept {
    routine->innermost = caller;
    return caller ? caller->coroutine : std::noop_coroutine();
}

void detail::Call::SuspendOn(Wait& wait) noexcept {
    routine->wait = &wait;
    routine->waitingSince = Clock::FrameNumber();
}

detail::Call* RoutineState::OutermostCallWithoutObject() const {
    detail::Call* found = nullptr;
    // Goes outwards and keeps the last match. If A called B, B called C, and both B and C lost
    // their objects, it gives B: `Step` then resumes A with the error, and dropping B destroys C
    // with it.
    for (auto* call = innermost; call; call = call->caller)
        if (call->HasLostItsObject()) found = call;
    return found;
}

void RoutineState::Step() {
    if (done || executing) return;
    auto* const orphan = OutermostCallWithoutObject();
    if (orphan && !orphan->caller) return Stop();

    // Set before `IsOver`, since a condition may stop this very routine; `Stop` then only marks it
    // and leaves the frame to the end of this method.
    executing = true;
    const bool isDue = orphan || !wait || wait->IsOver();
    if (isDue && stopAtNextStep) done = true;
    if (isDue && !done) {
        if (orphan) {
            orphan->error = ObjectLost();
            innermost = orphan->caller;
        }
        // Cleared before resuming, since the coroutine sets its next wait during the call.
        wait = nullptr;
        awaited = nullptr;
        innermost->coroutine.resume();
    }
    executing = false;

    if (!innermost) {
        Finish();
    } else if (done) {
        root = {};
    }
}

// Steps no waiters: they find `done` set when they are next asked.
void RoutineState::Stop() {
    done = true;
    if (!executing) root = {};
}

void RoutineState::Finish() {
    done = true;
    // Read first, since the promise goes with the frame.
    error = root.promise->error;
    root = {};
    bool delivered = false;
    for (const auto& weak : std::exchange(waiters, {})) {
        const auto waiter = weak.lock();
        // A waiter may have moved on to another wait since it joined.
        if (!waiter || waiter->done || waiter->awaited != this) continue;
        delivered = true;
        waiter->Step();
    }
    if (error && !delivered) Log::Error("Routine: " + ErrorText(error));
}

bool RoutineHandle::IsDone() const { return !state || state->done; }

void RoutineHandle::Stop() const {
    // A copy, since this handle may live inside the routine.
    if (const auto stopped = state) stopped->Stop();
}

void RoutineHandle::StopAtNextStep() const {
    if (state) state->stopAtNextStep = true;
}

bool RoutineHandle::Awaiter::IsOver() { return !awaited || awaited->done; }

void RoutineHandle::Awaiter::Join(detail::Call& waiting) {
    awaited->waiters.push_back(waiting.routine->weak_from_this());
    waiting.routine->awaited = awaited.get();
    waiting.SuspendOn(*this);
}

void RoutineHandle::Awaiter::await_resume() const {
    if (awaited && awaited->error) std::rethrow_exception(awaited->error);
}

RoutineHandle Routines::Start(Routine routine) {
    auto handle = Prepare(std::move(routine));
    Begin(handle);
    return handle;
}

RoutineHandle Routines::Prepare(Routine routine) {
    RoutineHandle handle;
    handle.state = std::make_shared<RoutineState>(std::move(routine));
    return handle;
}

void Routines::Begin(const RoutineHandle& prepared) {
    const auto state = prepared.state;
    state->Step();
    if (!state->done) Immortal<Scheduler>().waiting.push_back(state);
}

void Routines::ResumeAll() {
    auto& waiting = Immortal<Scheduler>().waiting;
    // A wait that began in this frame is not asked yet: with `Frames(2)` awaited in frame 7, frame
    // 8 leaves 1, and frame 9 leaves 0 and resumes.
    const auto frame = Clock::FrameNumber();
    // By index: a routine may start others.
    for (std::size_t i = 0; i < waiting.size(); ++i)
        if (waiting[i]->waitingSince < frame) waiting[i]->Step();
    std::erase_if(waiting, [](const auto& state) { return state->done; });
}

void Routines::StopAll() {
    // Taken out first, so a routine started by a destructor does not change the list being walked.
    for (const auto& state : std::exchange(Immortal<Scheduler>().waiting, {})) state->Stop();
}

}  // namespace selvik
