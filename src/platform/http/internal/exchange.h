#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include <curl/curl.h>

#include "platform/http/internal/job.h"
#include "platform/http/internal/part_file.h"

namespace selvik {

/// One job as libcurl runs it: sets the handle up from the request, and fills the reply.
class HttpExchange {
public:
    /// Takes `handle`, new or reset. Throws when the request cannot be sent.
    HttpExchange(HttpJob& job, CURL* handle);
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    CURL* Handle() const { return handle.get(); }
    /// Gives the handle back, reset, for another exchange.
    CURL* Release();
    /// Completes the reply, or throws the reason why there is none.
    void Conclude(CURLcode result);

private:
    void SetHeaders();
    void OnSend();
    void OnHeader(std::string_view line);
    void CheckRedirect();
    void OnBody(std::string_view bytes);
    int Status() const;
    std::runtime_error WrongSize() const;

    /// No exception may cross libcurl: it is kept for `Conclude`.
    template <class Step>
    bool Attempt(Step step);
    template <void (HttpExchange::*Receive)(std::string_view)>
    static std::size_t Forward(char* bytes, std::size_t, std::size_t size, void* self);

    HttpJob& job;
    char errorText[CURL_ERROR_SIZE] = "";
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle;
    std::optional<PartFile> file;
    std::exception_ptr failure;
    std::int64_t received = 0;
    /// Of the file.
    std::int64_t saved = 0;
    bool isUnanswered = false;
};

}  // namespace selvik
