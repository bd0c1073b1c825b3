/*
 * Hands requests to the transport thread and lets callers poll, await or abort them through a job
 * that both sides share.
 */
#include "platform/http/http.h"

#include "platform/http/internal/transport.h"

namespace selvik {

HttpTransfer::HttpTransfer(HttpRequest request) : job(std::make_shared<HttpJob>(std::move(request))) {
    HttpTransportThread::Instance().Start(job);
}

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& other) noexcept {
    if (this != &other) {
        // The old request would otherwise run on with nobody to read it.
        Abort();
        job = std::move(other.job);
    }
    return *this;
}

bool HttpTransfer::IsDone() const { return job->isDone; }

float HttpTransfer::Progress() const { return job->progress; }

HttpReply& HttpTransfer::Reply() const {
    job->isDone.Wait();
    return job->reply;
}

void HttpTransfer::Abort() {
    // `job` is null after a move, and `exchange` lets only the first call wake the thread.
    if (job && !job->isDone && !job->isAborted.exchange(true)) HttpTransportThread::Instance().Wake();
}

void SendHttp(HttpRequest request, std::function<void(HttpReply)> onDone) {
    HttpTransportThread::Instance().Start(std::make_shared<HttpJob>(std::move(request), std::move(onDone)));
}

HttpReply FetchHttp(HttpRequest request) { return std::move(HttpTransfer(std::move(request)).Reply()); }

}  // namespace selvik
