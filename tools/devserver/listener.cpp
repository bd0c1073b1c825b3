/*
 * Runs the HTTP server on loopback, with one thread that accepts and one more for each connection.
 * The constructor already binds and listens, so the port is known before Start installs the
 * handler. Each request is translated for the handler, and its reply goes out through the library,
 * or straight to the socket when it is to be cut. Destruction wakes and joins every thread.
 */
#include "devserver/listener.h"

#include <list>

#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>

namespace selvik::devserver {
namespace {

constexpr int IDLE_SECONDS = 3600;

// The library's handlers are not given the socket. Serve sets it here first, which works because a
// connection stays on one thread.
thread_local int currentSocket = -1;

Request Translate(const httplib::Request& from) {
    Request request{.method = from.method, .path = from.path, .target = from.target, .body = from.body};
    // Inserting into a map keeps the first of repeated names: "a=1&a=2" gives "1".
    request.fields.insert(from.params.begin(), from.params.end());
    for (const auto& [sentName, value] : from.headers) {
        // The library passes the two ends' addresses as headers.
        if (sentName.starts_with("REMOTE_") || sentName.starts_with("LOCAL_")) continue;
        std::string name = sentName;
        for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        request.headers[name] = value;
    }
    // Holds the socket's number by value, so it may be asked from another thread, but only while
    // the connection exists. The poll returns at once. A client that closes just its sending side
    // counts as gone, and so does the shutdown in ~Connections.
    request.isAbandoned = [socket = currentSocket] {
        pollfd state{.fd = socket, .events = POLLRDHUP};
        return poll(&state, 1, 0) > 0;
    };
    return request;
}

// The head goes out whole: a client whose kept connection closes in silence would send the request again by itself.
void SendHalfAndHangUp(const Reply& reply) {
    // A body of 10 bytes is announced as 10 and sent as 5. An empty one is announced as 1, so that
    // even then the client misses something.
    const std::string bytes =
        fmt::format("HTTP/1.1 {} Cut\r\nContent-Length: {}\r\n\r\n{}", reply.status,
                    std::max<std::size_t>(reply.body.size(), 1), reply.body.substr(0, reply.body.size() / 2));
    send(currentSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    shutdown(currentSocket, SHUT_RDWR);
}

}  // namespace

// The library reads and writes the messages. The sockets are ours, because it can neither cut a connection nor stop
// while one is kept alive.
class Listener::Connections : httplib::Server {
public:
    Connections() {
        set_keep_alive_timeout(IDLE_SECONDS).set_keep_alive_max_count(1'000'000).set_payload_max_length(16 << 20);
        // The port is left at zero, so the system picks a free one, which getsockname reads back.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(door, generic, size) != 0 || ::listen(door, SOMAXCONN) != 0 ||
            getsockname(door, generic, &size) != 0) {
            // Saved first, since close may change errno. The door is closed here because the
            // destructor does not run when a constructor throws.
            const int reason = errno;
            close(door);
            throw std::system_error(reason, std::generic_category(), "listening on loopback");
        }
        port = ntohs(address.sin_port);
    }

    ~Connections() override {
        // The order matters. The flag is set before the shutdown wakes accept4, so the acceptor
        // leaves its loop; once it is joined, nobody else touches `open`. Shutting the sockets
        // then ends blocked reads and makes isAbandoned true, and clear waits for the threads. A
        // handler that waits without asking isAbandoned holds this up.
        isStopping = true;
        shutdown(door, SHUT_RDWR);
        if (acceptor.joinable()) acceptor.join();
        for (const Connection& connection : open) shutdown(connection.socket, SHUT_RDWR);
        open.clear();
        close(door);
    }

    void Start(devserver::Handler handler) {
        const auto answer = [handler = std::move(handler)](const httplib::Request& request, httplib::Response& out) {
            Reply reply = handler(Translate(request));
            if (reply.isCut) return SendHalfAndHangUp(reply);
            // Left unset, the status becomes 200, or 206 when a range was asked for.
            if (reply.status != 200) out.status = reply.status;
            out.headers.insert(reply.headers.begin(), reply.headers.end());
            out.set_header("Content-Type", reply.contentType);
            out.body = std::move(reply.body);
        };
        Get(".*", answer).Post(".*", answer).Put(".*", answer).Patch(".*", answer).Delete(".*", answer);
        // Started after the routes are set, so no request meets a half-filled table. Earlier
        // clients wait in the listening queue.
        acceptor = std::thread([this] { Accept(); });
    }

    int port = 0;

private:
    struct Connection {
        // Joins before closing, so that the socket's number cannot be reused while the thread
        // still works with it.
        ~Connection() {
            thread.join();
            close(socket);
        }

        int socket = -1;
        std::atomic<bool> isOver = false;
        std::thread thread;
    };

    void Accept() {
        while (!isStopping) {
            const int socket = accept4(door, nullptr, nullptr, SOCK_CLOEXEC);
            // Finished connections are cleared away only when accept4 returns, so one may linger
            // until the next client arrives.
            open.remove_if([](const Connection& connection) { return connection.isOver.load(); });
            if (socket < 0) continue;
            Connection& connection = open.emplace_back();
            connection.socket = socket;
            connection.thread = std::thread([this, &connection] {
                Serve(connection.socket);
                connection.isOver = true;
            });
        }
    }

    void Serve(int socket) {
        currentSocket = socket;
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Without a length, the library would take the rest of the connection for the body.
        const auto assumeNoBody = [](httplib::Request& request) {
            if (request.method == "POST" && !request.has_header("Content-Length") &&
                !request.has_header("Transfer-Encoding"))
                request.set_header("Content-Length", "0");
        };
        httplib::detail::process_client_socket(socket, IDLE_SECONDS, 0, IDLE_SECONDS, 0, [&](httplib::Stream& stream) {
            for (bool isLast = false; !isLast && process_request(stream, false, isLast, assumeNoBody);) continue;
            return true;
        });
        // Tells the client at once that the connection is over, as the close itself may come much
        // later.
        shutdown(socket, SHUT_RDWR);
    }

    const int door = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::atomic<bool> isStopping = false;
    // A list, because each thread keeps a reference to its element while others come and go.
    std::list<Connection> open;
    std::thread acceptor;
};

Listener::Listener() : connections(std::make_unique<Connections>()) {}
// Defined here, where Connections is complete, as its deletion requires.
Listener::~Listener() = default;

int Listener::Port() const { return connections->port; }
void Listener::Start(Handler handler) { connections->Start(std::move(handler)); }

}  // namespace selvik::devserver
