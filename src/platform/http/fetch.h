#pragma once

#include "platform/http/http.h"
#include "platform/tasks/waits.h"

namespace selvik {

/// A plain GET for a routine. Stopping the routine aborts it.
inline Task<HttpReply> GetHttp(std::string url) {
    const HttpTransfer transfer({.url = std::move(url)});
    co_await Until([&] { return transfer.IsDone(); });
    co_return std::move(transfer.Reply());
}

}  // namespace selvik
