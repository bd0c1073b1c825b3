/*
 * Runs pieces of an index range in an arena of at most four oneTBB threads, the caller among them,
 * once a warm-up loop has drawn those threads in.
 */
#include "platform/tasks/internal/job_threads.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include "platform/base/immortal.h"

namespace selvik {
namespace {

constexpr int MAX_THREADS = 4;
constexpr std::chrono::milliseconds START_PATIENCE{200};

struct JobThreads {
    /// Starts them all now: left to itself, oneTBB starts one in whichever frame first has work to spare.
    JobThreads() {
        const auto deadline = std::chrono::steady_clock::now() + START_PATIENCE;
        std::atomic<int> started = 0;
        // Each body holds its thread until the others arrive, so before the deadline no thread
        // takes two of them: a count of 4 needs four threads at once.
        const auto meet = [&](int) {
            ++started;
            while (started < count && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        };
        arena.execute([&] { tbb::parallel_for(0, count, meet, tbb::simple_partitioner()); });
    }

    // Declared before `arena`, whose initialiser reads it.
    int count = std::min(MAX_THREADS, tbb::info::default_concurrency());
    tbb::task_arena arena{count};
};

}  // namespace

void RunOnJobThreads(int count, int pieceSize, PieceWork work, const void* context) {
    using Range = tbb::blocked_range<int>;
    Immortal<JobThreads>().arena.execute([&] {
        tbb::parallel_for(Range(0, count, pieceSize),
                          [&](const Range& piece) { work(context, piece.begin(), piece.end()); });
    });
}

}  // namespace selvik
