#pragma once

#include <functional>
#include <memory>

#include "platform/http/message.h"

namespace selvik {

struct HttpJob;

/// A request under way on the transport thread. Poll it once a frame, or wait for it on a worker.
/// Destroying it aborts the request, and never blocks.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer() { Abort(); }
    HttpTransfer(HttpTransfer&&) = default;
    HttpTransfer& operator=(HttpTransfer&& other) noexcept;

    bool IsDone() const;
    /// How much of the body has arrived, from 0 to 1. It stays 0 until the end when the server names no length.
    float Progress() const;
    /// Blocks until `IsDone`. The body may be moved out.
    HttpReply& Reply() const;
    /// Ends it soon with a transport error, unless it is done.
    void Abort();

private:
    std::shared_ptr<HttpJob> job;
};

/// Runs a request to its end and calls `onDone` once, on the transport thread, where it must not wait for anything.
void SendHttp(HttpRequest request, std::function<void(HttpReply)> onDone);

/// Blocks until the reply is there. Not for the frame loop.
HttpReply FetchHttp(HttpRequest request);

}  // namespace selvik
