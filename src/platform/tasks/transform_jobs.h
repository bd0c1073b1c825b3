#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// Objects whose transforms jobs work on in parallel. None may lie below another of the same list.
///
/// Jobs run one after another in the order of scheduling, across all lists, each spread over the worker threads. They
/// run when they are completed, at the latest just before drawing, and the main thread works on them too, so other
/// code never meets a half-moved scene. A steady frame allocates nothing.
class TransformList {
public:
    /// A job is split into about that many pieces; 0 leaves it to the scheduler.
    explicit TransformList(int jobCountHint = 0) : jobCountHint(jobCountHint) {}
    /// Drops its jobs that have not run.
    ~TransformList();
    TransformList(const TransformList&) = delete;
    TransformList& operator=(const TransformList&) = delete;

    /// An object that is destroyed keeps its index, and jobs skip it.
    void Add(SceneObject& object) { objects.emplace_back(object); }
    int Size() const { return static_cast<int>(objects.size()); }

    /// Calls a copy of `job` with the index and the transform of every entry. It touches no other transform, and what
    /// it points to must last until it has run.
    template <std::invocable<int, Transform&> Job>
    void Schedule(const Job& job) {
        static_assert(std::is_trivially_copyable_v<Job> && sizeof(Job) <= MAX_JOB_SIZE, "keep a job's arrays as spans");
        Enqueue(&job, sizeof job, [](const void* copy, int index, Transform& transform) {
            (*static_cast<const Job*>(copy))(index, transform);
        });
    }

    /// Runs every job that has been scheduled, on any list.
    static void CompleteJobs();
    /// Lets the frame loop do that before it draws.
    static void CompleteJobsEveryFrame();

private:
    static constexpr std::size_t MAX_JOB_SIZE = 256;
    using Call = void (*)(const void* job, int index, Transform& transform);
    struct Queue;

    void Enqueue(const void* job, std::size_t size, Call call);
    void Run(const void* job, Call call);

    int jobCountHint;
    std::vector<Ref<SceneObject>> objects;
};

}  // namespace selvik
