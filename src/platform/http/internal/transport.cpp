#include "platform/http/internal/transport.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/base/spin.h"

namespace selvik {
namespace {

constexpr int IDLE_WAIT_MS = 60'000;
constexpr long KEPT_CONNECTIONS = 16;
constexpr const char* ABORTED = "Request aborted";
/// How long the thread looks for a next job before it sleeps: callers often send one request on the reply of another.
constexpr std::chrono::microseconds IDLE_SPIN{100};

void Deliver(HttpJob& job) {
    if (job.onDone) Guarded("HTTP completion", [&] { std::exchange(job.onDone, nullptr)(std::move(job.reply)); });
    job.isDone.Set();
}

}  // namespace

HttpTransportThread& HttpTransportThread::Instance() { return Immortal<HttpTransportThread>(); }

HttpTransportThread::HttpTransportThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, KEPT_CONNECTIONS);
    thread = std::thread(&HttpTransportThread::Run, this);
    // Registered after the TLS library's own handler, so it runs before that one.
    std::atexit([] { Instance().Stop(); });
}

void HttpTransportThread::Start(std::shared_ptr<HttpJob> job) {
    std::unique_lock lock(mutex);
    if (isStopping) {
        lock.unlock();
        job->reply.transportError = ABORTED;
        return Deliver(*job);
    }
    queued.push_back(std::move(job));
    hasQueued = true;
    lock.unlock();
    if (isSleeping) Wake();
}

void HttpTransportThread::Wake() { curl_multi_wakeup(multi); }

void HttpTransportThread::Stop() {
    {
        const std::scoped_lock lock(mutex);
        isStopping = true;
    }
    Wake();
    thread.join();
}

void HttpTransportThread::Run() {
    // Writing to a closed TLS connection raises SIGPIPE; other signals are for the main thread.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM}) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::vector<std::shared_ptr<HttpJob>> arrived;
    while (true) {
        std::unique_lock lock(mutex);
        arrived.swap(queued);
        hasQueued = false;
        const bool isLastRound = isStopping;
        lock.unlock();

        // First, so that a download that replaces an aborted one finds its file free.
        EndAborted(false);
        for (const auto& job : arrived) Begin(job);
        arrived.clear();
        if (isLastRound) return EndAborted(true);

        int active = 0;
        curl_multi_perform(multi, &active);
        EndFinished();
        Sleep();
    }
}

void HttpTransportThread::Sleep() {
    if (running.empty() && SpinUntil([this] { return hasQueued.load(); }, IDLE_SPIN)) return;
    // Both flags are sequentially consistent: either `Start` sees that it must wake the thread, or this sees the job.
    isSleeping = true;
    if (!hasQueued) curl_multi_poll(multi, nullptr, 0, IDLE_WAIT_MS, nullptr);
    isSleeping = false;
}

void HttpTransportThread::Begin(const std::shared_ptr<HttpJob>& job) {
    try {
        if (job->isAborted) throw std::runtime_error(ABORTED);
        CURL* handle = idleHandles.empty() ? curl_easy_init() : idleHandles.back();
        if (!idleHandles.empty()) idleHandles.pop_back();
        auto exchange = std::make_unique<HttpExchange>(*job, handle);
        if (const CURLMcode refusal = curl_multi_add_handle(multi, exchange->Handle()))
            throw std::runtime_error(curl_multi_strerror(refusal));
        running.push_back({job, std::move(exchange)});
    } catch (const std::exception& error) {
        job->reply.transportError = error.what();
        Deliver(*job);
    }
}

void HttpTransportThread::EndFinished() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        const auto entry = std::ranges::find(running, message->easy_handle,
                                             [](const Running& other) { return other.exchange->Handle(); });
        try {
            if (entry->job->isAborted) throw std::runtime_error(ABORTED);
            entry->exchange->Conclude(message->data.result);
        } catch (const std::exception& error) {
            entry->job->reply = {.transportError = error.what()};
        }
        End(entry);
    }
}

void HttpTransportThread::EndAborted(bool all) {
    for (auto next = running.begin(); next != running.end();) {
        const auto entry = next++;
        if (!all && !entry->job->isAborted) continue;
        entry->job->reply = {.transportError = ABORTED};
        End(entry);
    }
}

void HttpTransportThread::End(std::list<Running>::iterator entry) {
    const auto job = entry->job;
    curl_multi_remove_handle(multi, entry->exchange->Handle());
    // A handle set up afresh costs more than the transfer of a short reply on a kept connection.
    if (std::ssize(idleHandles) < KEPT_CONNECTIONS) idleHandles.push_back(entry->exchange->Release());
    running.erase(entry);
    Deliver(*job);
}

}  // namespace selvik
