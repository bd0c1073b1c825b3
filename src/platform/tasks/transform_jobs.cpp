#include "platform/tasks/transform_jobs.h"

#include <atomic>
#include <cstring>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/scene/frame.h"
#include "platform/tasks/internal/job_threads.h"

namespace selvik {
namespace {

/// Fewer transforms than this are done sooner than a worker wakes.
constexpr int MIN_PIECE = 64;

/// Tells the race detector what oneTBB promises: a piece comes after the start of its job and before the end.
std::atomic<unsigned> starts;
std::atomic<unsigned> ends;

}  // namespace

struct TransformList::Queue {
    struct Entry {
        TransformList* list = nullptr;
        Call call = nullptr;
        alignas(std::max_align_t) std::array<std::byte, MAX_JOB_SIZE> job;
    };

    std::vector<Entry> entries;
};

TransformList::~TransformList() {
    std::erase_if(Immortal<Queue>().entries, [&](const Queue::Entry& entry) { return entry.list == this; });
}

void TransformList::Enqueue(const void* job, std::size_t size, Call call) {
    std::memcpy(Immortal<Queue>().entries.emplace_back(this, call).job.data(), job, size);
}

void TransformList::CompleteJobs() {
    auto& entries = Immortal<Queue>().entries;
    for (const auto& entry : entries) Guarded("Job", [&] { entry.list->Run(entry.job.data(), entry.call); });
    entries.clear();
}

void TransformList::CompleteJobsEveryFrame() { Frame::On(Frame::Phase::JoinJobs, CompleteJobs); }

void TransformList::Run(const void* job, Call call) {
    // World poses are worked out on demand, which two workers must not do for a parent that they share.
    for (const auto& object : objects)
        if (object && object->Parent()) object->Parent()->transform.Position();

    const auto runPiece = [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            if (auto* object = objects[i].Get()) call(job, i, object->transform);
    };
    const int piece = std::max(MIN_PIECE, jobCountHint > 0 ? Size() / jobCountHint : 0);
    if (Size() < 2 * piece) return runPiece(0, Size());

    starts.fetch_add(1, std::memory_order_release);
    constexpr PieceWork WORK = [](const void* context, int begin, int end) {
        starts.load(std::memory_order_acquire);
        (*static_cast<decltype(&runPiece)>(context))(begin, end);
        ends.fetch_add(1, std::memory_order_release);
    };
    RunOnJobThreads(Size(), piece, WORK, &runPiece);
    ends.load(std::memory_order_acquire);
}

}  // namespace selvik
