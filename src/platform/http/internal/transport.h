#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/internal/exchange.h"

namespace selvik {

/// The one thread that runs every transfer and keeps the connections. It starts on first use and stops at exit.
class HttpTransportThread {
public:
    static HttpTransportThread& Instance();
    HttpTransportThread();

    void Start(std::shared_ptr<HttpJob> job);
    /// Makes the thread look at its jobs again.
    void Wake();

private:
    struct Running {
        std::shared_ptr<HttpJob> job;
        std::unique_ptr<HttpExchange> exchange;
    };

    void Run();
    /// Waits for a job or for a transfer to move.
    void Sleep();
    void Begin(const std::shared_ptr<HttpJob>& job);
    void EndFinished();
    void EndAborted(bool all);
    void End(std::list<Running>::iterator entry);
    void Stop();

    CURLM* multi;
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpJob>> queued;
    bool isStopping = false;
    /// Set by `Start` with the mutex held; cleared when the thread takes the queue.
    std::atomic<bool> hasQueued = false;
    /// While it is set, a new job must wake the thread.
    std::atomic<bool> isSleeping = false;
    std::list<Running> running;
    std::vector<CURL*> idleHandles;
    std::thread thread;
};

}  // namespace selvik
