#pragma once

#include <atomic>
#include <functional>

#include "platform/base/done_flag.h"
#include "platform/http/message.h"

namespace selvik {

/// What a caller and the transport thread share. `reply` belongs to the thread until `isDone`.
struct HttpJob {
    const HttpRequest request;
    std::function<void(HttpReply)> onDone;
    HttpReply reply;
    std::atomic<float> progress = 0;
    std::atomic<bool> isAborted = false;
    DoneFlag isDone;
};

}  // namespace selvik
