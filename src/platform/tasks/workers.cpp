/*
 * Runs jobs on a pool of threads that grows when no idle one is left. Jobs from `Run` go to the
 * threads directly, while those from `Compute` wait in a queue of their own that at most three
 * runner jobs empty. One mutex guards the state and is released while a job runs. `Shutdown`
 * leaves the pool ready for use again.
 */
#include "platform/tasks/workers.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "platform/base/immortal.h"
#include "platform/base/log.h"

namespace selvik {
namespace {

using Job = std::function<void()>;
using Lock = std::unique_lock<std::mutex>;

constexpr std::size_t MAX_IDLE = 4;
constexpr int MAX_COMPUTING = 3;
constexpr std::chrono::seconds PATIENCE_AT_EXIT{5};

class Pool {
public:
    Pool() {
        std::atexit([] { Immortal<Pool>().Freeze(); });
    }

    void Run(Job job) {
        const Lock lock(mutex);
        if (!isStopping) Start(std::move(job));
    }

    void Compute(Job job) {
        const Lock lock(mutex);
        if (isStopping) return;
        computations.push_back(std::move(job));
        // Of five jobs asked for at once, three start runners and two wait for these. A runner
        // finds the queue empty and lowers `computing` under one hold of the mutex, so none leaves
        // with a new job unseen.
        if (computing == MAX_COMPUTING) return;
        Start([this] { ComputeAll(); });
        ++computing;
    }

    void Set(std::atomic<bool>& flag) {
        // Without the lock, the flag could change between a waiter's check and its sleep, and the
        // notice would be lost.
        const Lock lock(mutex);
        flag = true;
        changed.notify_all();
    }

    void WaitFor(const std::atomic<bool>& flag) {
        Lock lock(mutex);
        ++waiting;
        changed.notify_all();
        // `before` lets a thread that wakes late still see a shutdown that has already reset
        // `isStopping`.
        changed.wait(lock,
                     [&, before = shutdowns] { return (flag && !isFrozen) || isStopping || shutdowns != before; });
        --waiting;
        if (!flag) throw CancelledError();
    }

    void Shutdown() {
        Lock lock(mutex);
        isStopping = true;
        ++shutdowns;
        // These are let go outside the lock, since what a job has captured may call back when it is destroyed.
        const std::deque<Job> dropped[] = {std::exchange(jobs, {}), std::exchange(computations, {})};
        auto ending = std::exchange(threads, {});
        hasWork.notify_all();
        changed.notify_all();
        lock.unlock();
        for (auto& thread : ending) thread.join();
        lock.lock();
        // Runners dropped from the queue never got to lower it.
        computing = 0;
        isStopping = false;
        lock.unlock();
    }

private:
    void Start(Job&& job) {
        // Keeps an idle thread for each queued job: with 5 threads, 3 of them busy and 2 jobs
        // queued, a third job adds a thread.
        if (threads.size() - busy <= jobs.size()) threads.emplace_back([this] { Work(); });
        jobs.push_back(std::move(job));
        hasWork.notify_one();
    }

    static void RunNext(std::deque<Job>& queue, Lock& lock) {
        Job job = std::exchange(queue.front(), nullptr);
        queue.pop_front();
        lock.unlock();
        Guarded("Worker", job);
        // Destroys the captures outside the lock, since they may call into the pool.
        job = nullptr;
        lock.lock();
    }

    void Work() {
        Lock lock(mutex);
        while (true) {
            hasWork.wait(lock, [this] { return isStopping || (!jobs.empty() && !isFrozen); });
            if (isStopping) return;
            ++busy;
            RunNext(jobs, lock);
            --busy;
            changed.notify_all();
            // With 6 threads, 1 busy and nothing queued, 5 are idle, this one among them, and it
            // goes. During a shutdown the list has been taken away, and `Retire` would not find
            // itself.
            if (!isStopping && threads.size() - busy > jobs.size() + MAX_IDLE) return Retire();
        }
    }

    void Retire() {
        const auto self = std::ranges::find(threads, std::this_thread::get_id(), &std::thread::get_id);
        // Destroying a thread object that can still be joined would end the process.
        self->detach();
        threads.erase(self);
    }

    void ComputeAll() {
        Lock lock(mutex);
        while (!computations.empty() && !isFrozen) RunNext(computations, lock);
        --computing;
    }

    /// At an exit without a shutdown, what the jobs refer to may be gone, so waiting ones are left asleep. Running ones
    /// get time to finish, unless one waits: the others may then be blocked on a lock that it holds.
    void Freeze() {
        Lock lock(mutex);
        isFrozen = true;
        changed.wait_for(lock, PATIENCE_AT_EXIT, [this] { return busy == 0 || waiting > 0; });
    }

    std::mutex mutex;
    std::condition_variable hasWork;
    std::condition_variable changed;
    std::list<std::thread> threads;
    std::deque<Job> jobs;
    std::deque<Job> computations;
    std::size_t busy = 0;
    int waiting = 0;
    int computing = 0;
    int shutdowns = 0;
    bool isStopping = false;
    bool isFrozen = false;
};

}  // namespace

void Workers::Run(Job job) { Immortal<Pool>().Run(std::move(job)); }

void Workers::Compute(Job job) { Immortal<Pool>().Compute(std::move(job)); }

void Workers::Signal::Set() { Immortal<Pool>().Set(isSet); }

// A job that waits still counts as busy, and one from `Compute` keeps its place among the three.
void Workers::Signal::Wait() const { Immortal<Pool>().WaitFor(isSet); }

void Workers::Shutdown() { Immortal<Pool>().Shutdown(); }

}  // namespace selvik
