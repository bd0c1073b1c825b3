/*
 * Carries work to the main thread through a list under a mutex, which the frame loop empties in
 * one go.
 */
#include "platform/tasks/main_thread.h"

#include <mutex>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/base/immortal.h"
#include "platform/base/log.h"

namespace selvik {
namespace {

struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

// Takes the whole list and leaves an empty one, so the work runs with the mutex free and may
// itself post. What it posts waits for the next call.
std::vector<std::function<void()>> TakePosted() {
    auto& mailbox = Immortal<Mailbox>();
    const std::scoped_lock lock(mailbox.mutex);
    return std::exchange(mailbox.posted, {});
}

}  // namespace

bool MainThread::IsCurrent() {
    // On Linux the first thread's id equals the process id.
    thread_local const bool isFirstThread = gettid() == getpid();
    return isFirstThread;
}

void MainThread::Post(std::function<void()> work) {
    auto& mailbox = Immortal<Mailbox>();
    const std::scoped_lock lock(mailbox.mutex);
    mailbox.posted.push_back(std::move(work));
}

void MainThread::Run(std::function<void()> work) {
    if (!IsCurrent()) return Post(std::move(work));
    Guarded("Main thread", work);
}

void MainThread::RunPosted() {
    for (const auto& work : TakePosted()) Guarded("Main thread", work);
}

void MainThread::DropPosted() {
    // Letting go of one message may post another.
    while (!TakePosted().empty()) {
    }
}

}  // namespace selvik
