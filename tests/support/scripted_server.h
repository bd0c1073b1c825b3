#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/message.h"

namespace selvik {

struct SeenRequest {
    std::optional<std::string> Header(std::string_view name) const { return FindHeader(headers, name); }

    std::string method;
    /// Path and query, with their escapes as they were sent.
    std::string target;
    HttpFields headers;
    std::string body;
};

struct ScriptedReply {
    enum class Fault {
        None,
        /// Closes the connection without a reply.
        Drop,
        /// Says nothing until `Release`.
        Stall,
        /// Closes the connection after half of the body.
        CutHalfway,
        /// Sends the second half of the body after `Release`.
        StallHalfway,
    };

    int status = 200;
    std::string body;
    HttpFields headers;
    /// How often `body` is sent in a row, for a large reply in little memory.
    std::size_t repeat = 1;
    Fault fault = Fault::None;
};

/// An HTTP server on a free loopback port that answers as the test tells it, and 404 otherwise.
class ScriptedServer {
public:
    using Handler = std::function<ScriptedReply(const SeenRequest&)>;

    ScriptedServer();
    ~ScriptedServer();

    std::string Url(std::string_view target = "") const;

    /// `path` is without its query, and unescaped. A handler runs on the server's threads.
    void On(const std::string& path, Handler handler);
    void On(const std::string& path, ScriptedReply reply);
    /// Ends every stall, now and later.
    void Release();

    std::vector<SeenRequest> Requests() const;
    void WaitForRequests(std::size_t count) const;
    int ConnectionCount() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

/// A loopback address that refuses connections for as long as the process lives.
std::string RefusingUrl();

/// Calls `visit` with the address of an HTTPS server whose certificate nobody trusts.
void WithUntrustedServer(const std::function<void(const std::string& url)>& visit);

}  // namespace selvik
