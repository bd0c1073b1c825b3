/*
 * Carries out one `HttpJob` on a libcurl handle. The constructor turns the request into options,
 * the callbacks fill the reply or the file while libcurl runs, and `Conclude` judges the outcome.
 * What a callback throws is kept in `failure`, which stops the transfer, and `Conclude` throws it
 * again. `Conclude` still asks the handle for its status, so it must come before `Release`, which
 * gives the handle back.
 */
#include "platform/http/internal/exchange.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace selvik {
namespace {

constexpr long MAX_REDIRECTS = 10;
constexpr long DOWNLOAD_BUFFER_BYTES = 512 << 10;
constexpr std::size_t MAX_HEADER_COUNT = 256;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    // Text of blanks alone becomes empty here; the search below then gives `npos`, and `npos + 1`
    // is 0.
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

bool IsSuccess(int status) { return status / 100 == 2; }

}  // namespace

template <class Step>
bool HttpExchange::Attempt(Step step) {
    try {
        step();
    } catch (...) {
        // An exception must not pass through libcurl's C code. `failure` stays set, so later
        // attempts report false as well.
        failure = std::current_exception();
    }
    return !failure;
}

template <void (HttpExchange::*Receive)(std::string_view)>
std::size_t HttpExchange::Forward(char* bytes, std::size_t, std::size_t size, void* self) {
    auto& exchange = *static_cast<HttpExchange*>(self);
    // Any count other than `size` makes libcurl end the transfer.
    return exchange.Attempt([&] { (exchange.*Receive)({bytes, size}); }) ? size : CURL_WRITEFUNC_ERROR;
}

HttpExchange::HttpExchange(HttpJob& job, CURL* handle) : job(job), handle(handle, curl_easy_cleanup) {
    const HttpRequest& request = job.request;
    CURL* curl = Handle();
    if (!curl) throw std::bad_alloc();
    // `c_str` would cut the address at a zero byte.
    if (request.url.find("://") == std::string::npos || request.url.find('\0') != std::string::npos)
        throw std::invalid_argument("The address is not an absolute URL");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Each redirect is also weighed by `MayRedirect` as its headers end.
    const auto origin = OriginOf(request.url);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, origin && origin->scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followsRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // A proxy named in the environment cannot reach this machine's loopback.
    if (request.url.starts_with("http://127.0.0.1:")) curl_easy_setopt(curl, CURLOPT_PROXY, "");

    // Keeps libcurl from using signals, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Without it, ending a transfer waits for a name look-up that hangs.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    // To libcurl 0 means no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // With 30, connecting may take 30 seconds, and a transfer that stays below one byte a second
    // for 30 seconds fails.
    if (const long stall = request.stallTimeout.count(); stall > 0) {
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, stall);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stall);
    }

    if (request.method == HttpMethod::Post) {
        // libcurl keeps the pointer and copies nothing, so the body must stay in place until the
        // transfer ends. The explicit size lets it hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        // Called once a connection is ready and before each sending, including a repeated one.
        curl_easy_setopt(curl, CURLOPT_PREREQDATA, this);
        const curl_prereq_callback beforeSending = [](void* self, char*, char*, int, int) {
            auto& exchange = *static_cast<HttpExchange*>(self);
            return exchange.Attempt([&] { exchange.OnSend(); }) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
        };
        curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, beforeSending);
    }
    SetHeaders();

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Forward<&HttpExchange::OnHeader>);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Forward<&HttpExchange::OnBody>);
    if (!request.saveTo.empty()) {
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, DOWNLOAD_BUFFER_BYTES);
        file.emplace(request.saveTo);
    }
}

CURL* HttpExchange::Release() {
    // Clears the options that point into this exchange, as the handle may outlive it.
    curl_easy_reset(Handle());
    return handle.release();
}

void HttpExchange::SetHeaders() {
    const auto add = [this](const std::string& line) {
        curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
        if (!longer) throw std::bad_alloc();
        // Appending returns the head, which changes only for the first line; a `reset` to the same
        // pointer would free the list.
        if (!headers) headers.reset(longer);
    };
    // To libcurl "Name;" is an empty header, and "Name:" drops one of its own.
    for (const auto& [name, value] : job.request.headers) {
        if (!IsValidHeader(name, value)) throw std::invalid_argument("A request header has a forbidden character");
        add(value.empty() ? name + ";" : name + ": " + value);
    }
    // Otherwise libcurl would label a POST body as a web form.
    if (!FindHeader(job.request.headers, "Content-Type")) add("Content-Type:");
    // Without this, libcurl may hold a large body back until the server agrees to it.
    add("Expect:");
    curl_easy_setopt(Handle(), CURLOPT_HTTPHEADER, headers.get());
}

// When a kept connection dies without an answer, libcurl sends the request again. The server may have carried a POST
// out already, and a payment must not be made twice.
void HttpExchange::OnSend() {
    // `OnHeader` clears the flag, so a POST may go again after a redirect has answered it, but not
    // twice in silence.
    if (std::exchange(isUnanswered, true)) throw std::runtime_error("The connection closed before a reply arrived");
}

void HttpExchange::OnHeader(std::string_view line) {
    isUnanswered = false;
    HttpFields& fields = job.reply.headers;
    if (line.starts_with("HTTP/")) {
        // A new status line starts a new reply, so only the last one's headers stay.
        fields.clear();
    } else if (Trimmed(line).empty()) {
        CheckRedirect();
    } else if (const auto colon = line.find(':'); colon != line.npos) {
        if (fields.size() == MAX_HEADER_COUNT)
            throw std::runtime_error("The reply has more than the " + std::to_string(MAX_HEADER_COUNT) +
                                     " headers allowed");
        fields.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
}

// libcurl follows once the headers have ended, so a refused redirect fails the transfer before anything leaves for it.
void HttpExchange::CheckRedirect() {
    const int status = Status();
    if (!job.request.followsRedirects || status / 100 != 3) return;
    const auto location = FindHeader(job.reply.headers, "Location");
    char* url = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_EFFECTIVE_URL, &url);
    if (!location || !url) return;

    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> next(curl_url(), curl_url_cleanup);
    char* resolved = nullptr;
    // `Location` may be relative, so it is resolved against the present address: "/b" keeps the
    // host. The flag lets schemes unknown to libcurl through to `MayRedirect`.
    if (!next || curl_url_set(next.get(), CURLUPART_URL, url, 0) != CURLUE_OK ||
        curl_url_set(next.get(), CURLUPART_URL, location->c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_get(next.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK)
        throw std::runtime_error(fmt::format("HTTP {} redirects to no usable address", status));
    const std::string target = resolved;
    // Freed before the check, which may throw.
    curl_free(resolved);
    if (!MayRedirect(job.request.method, job.request.url, target))
        throw std::runtime_error(fmt::format("HTTP {} redirects where this request may not go", status));
}

void HttpExchange::OnBody(std::string_view bytes) {
    // The body of an error goes to the reply, not the file.
    if (file && IsSuccess(Status())) {
        saved += std::ssize(bytes);
        if (job.request.expectedBytes && saved > *job.request.expectedBytes) throw WrongSize();
        file->Append(bytes);
    } else if (job.reply.body.size() + bytes.size() <= job.request.maxBodyBytes) {
        // With a limit of 10 and 8 held, 2 more bytes fit and 3 fail.
        job.reply.body += bytes;
    } else {
        throw std::runtime_error(fmt::format("The reply is longer than {} bytes", job.request.maxBodyBytes));
    }
    received += std::ssize(bytes);
    curl_off_t length = 0;
    curl_easy_getinfo(Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // The length is -1 when unknown, and progress then stays as it is. 50 of 200 bytes give 0.25.
    if (length > 0) job.progress = std::min(static_cast<float>(received) / static_cast<float>(length), 1.0f);
}

std::runtime_error HttpExchange::WrongSize() const {
    return std::runtime_error(fmt::format("The file is not of the {} bytes expected", *job.request.expectedBytes));
}

int HttpExchange::Status() const {
    long status = 0;
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

void HttpExchange::Conclude(CURLcode result) {
    // Comes first, since libcurl's own result would only say that a callback stopped it.
    if (failure) std::rethrow_exception(failure);
    if (result != CURLE_OK) throw std::runtime_error(*errorText ? errorText : curl_easy_strerror(result));
    const int status = Status();
    if (status == 0) throw std::runtime_error("The reply has no status");
    // From 400 on the file stays uncommitted and the caller gets status and body.
    if (file && status < 400) {
        if (!IsSuccess(status)) throw std::runtime_error(fmt::format("HTTP {} brought no file", status));
        // `OnBody` has refused any excess, so this finds a file that is too short.
        if (job.request.expectedBytes && saved != *job.request.expectedBytes) throw WrongSize();
        file->Commit();
    }
    const char* url = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_EFFECTIVE_URL, &url);
    if (url) job.reply.url = url;
    job.reply.status = status;
    job.progress = 1;
}

}  // namespace selvik
