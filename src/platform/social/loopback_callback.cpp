/*
 * Opens a listening socket on a free loopback port and turns the first fitting HTTP request into
 * its query text. `accept` reads a request and leaves its connection open in `client`; `answer`
 * then writes the page or a 400 and closes it. `Wait` in the header joins the two, so every query
 * that `accept` returns must be answered before `accept` is called again, or the open descriptor
 * would be overwritten.
 */
#include "platform/social/loopback_callback.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace selvik {
namespace {

constexpr std::size_t MAX_REQUEST_BYTES = 16 << 10;
// The longest single wait in `poll`, and so roughly how long a set `stop` can go unnoticed.
constexpr int POLL_MILLISECONDS = 100;

}  // namespace

LoopbackCallback::LoopbackCallback() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed `sin_port` lets the system choose the port at `bind`, so `getsockname` has to
    // come after it to learn which one it was.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // A constructor that throws gets no destructor call, so the socket is closed here.
        if (listener >= 0) ::close(listener);
        throw std::runtime_error("could not listen on the loopback address for the sign-in");
    }
    port = ntohs(address.sin_port);
}

LoopbackCallback::~LoopbackCallback() {
    // Still open only if a query was taken but not answered, as when `page` throws.
    if (client >= 0) ::close(client);
    ::close(listener);
}

std::string LoopbackCallback::Address() const { return fmt::format("http://127.0.0.1:{}/callback", port); }

std::optional<std::string> LoopbackCallback::accept(const std::atomic<bool>& stop,
                                                    std::chrono::steady_clock::time_point limit) {
    while (!stop && std::chrono::steady_clock::now() < limit) {
        pollfd waiting{.fd = listener, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, POLL_MILLISECONDS) <= 0) continue;
        client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;

        // A browser sends its request at once; one that dawdles or sends too much is dropped.
        std::string request;
        const auto requestLimit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Reads up to the blank line though only the first line is used: closing a TCP socket with
        // unread input can reset the connection before the browser has the reply. The size is
        // checked before each read, so a request can end up to 2047 bytes over the limit.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < MAX_REQUEST_BYTES && !stop &&
               std::chrono::steady_clock::now() < requestLimit) {
            pollfd reading{.fd = client, .events = POLLIN, .revents = 0};
            if (::poll(&reading, 1, POLL_MILLISECONDS) <= 0) continue;
            char buffer[2048];
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto lineEnd = request.find("\r\n");
        const std::string line = request.substr(0, lineEnd);
        // "GET /callback?QUERY HTTP/1.1"; anything else, such as the browser asking for an icon, is turned away.
        constexpr std::string_view METHOD = "GET ", PATH = "/callback";
        if (lineEnd != std::string::npos && line.starts_with(METHOD)) {
            // For "GET /callback?a=1 HTTP/1.1" the second space is at 17, which gives the 13
            // characters "/callback?a=1" and then the query "a=1". Without a second space the
            // count is huge and `substr` stops at the line's end.
            const std::string target = line.substr(METHOD.size(), line.find(' ', METHOD.size()) - METHOD.size());
            if (target == PATH) return std::string();
            // The check for '?' keeps out longer paths such as "/callbacks".
            if (target.starts_with(PATH) && target.size() > PATH.size() && target[PATH.size()] == '?')
                return target.substr(PATH.size() + 1);
        }
        answer("");
    }
    return std::nullopt;
}

void LoopbackCallback::answer(const std::string& html) {
    if (client < 0) return;
    const std::string reply =
        html.empty() ? std::string("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                     : fmt::format(
                           "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                           "{}\r\nConnection: close\r\n\r\n{}",
                           html.size(), html);
    std::size_t sent = 0;
    while (sent < reply.size()) {
        // `send` may take only part of the reply, hence the loop. `MSG_NOSIGNAL` makes a browser
        // that has gone away an error here, not a SIGPIPE that would end the process.
        const auto wrote = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
    }
    ::close(client);
    client = -1;
}

}  // namespace selvik
