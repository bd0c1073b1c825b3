#pragma once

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
    void Begin(const std::shared_ptr<HttpJob>& job);
    void EndFinished();
    void EndAborted(bool all);
    void End(std::list<Running>::iterator entry);
    void Stop();

    CURLM* multi;
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpJob>> queued;
    bool isStopping = false;
    std::list<Running> running;
    std::thread thread;
};

}  // namespace selvik
