/*
 * Runs an HTTP server inside the test process and answers from a script that the test fills in. A
 * pool thread takes each connection through process_and_close_socket, Answer records the request
 * and calls the handler for its path, and SendPiece streams the body with the fault asked for. The
 * test and the server's threads share one mutex: changes go through Change, which wakes whoever
 * sleeps in WaitUntil. Closing ends the stalls and shuts the sockets before it joins the server's
 * thread.
 */
#include "support/scripted_server.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "support/temp_folder.h"

namespace selvik {
namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr int PATIENCE_SECONDS = 120;
// A connection holds its thread until it closes, even while it stalls, so this bounds how many are
// served at once.
constexpr std::size_t CONNECTION_THREADS = 24;

/// Serves for as long as it lives.
class Serving {
public:
    // The port is initialized before the member `server`, so the binding has to go through the
    // parameter of that name.
    explicit Serving(httplib::Server& server) : port(server.bind_to_any_port(LOOPBACK)), server(server) {
        if (port < 0) throw std::runtime_error("Cannot listen on loopback");
        thread = std::jthread([&server] { server.listen_after_bind(); });
        // Stopping has no effect before this.
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping ends listen_after_bind, and the jthread then joins as the members are destroyed.
    ~Serving() { server.stop(); }

    const int port;

private:
    httplib::Server& server;
    std::jthread thread;
};

// A pool thread serves one connection at a time, so Answer finds the socket to drop here; the
// request does not carry it.
thread_local int servedSocket = -1;

}  // namespace

class ScriptedServer::Listener : public httplib::Server {
public:
    using Fault = ScriptedReply::Fault;

    Listener() {
        const auto answer = [this](const httplib::Request& in, httplib::Response& out) { Answer(in, out); };
        // One pattern takes all paths, so a request that the script does not know is still
        // recorded before it gets its 404.
        Get(".*", answer).Post(".*", answer).set_tcp_nodelay(true);
        // By default two servers can be given one port.
        set_socket_options([](int) {});
        new_task_queue = [] { return new httplib::ThreadPool(CONNECTION_THREADS); };
        // Started last, in the body, because requests may arrive at once and need the handlers and
        // the members declared below `serving`.
        serving.emplace(*this);
    }

    void Close() {
        Change([this] {
            isReleased = isClosing = true;
            for (const int socket : sockets) shutdown(socket, SHUT_RDWR);
        });
        // Outside of Change, since the connection threads need the mutex to take their sockets out
        // before they can end.
        serving.reset();
    }

    // `change` runs with the mutex held, which is not recursive, so it must not call Change,
    // WaitUntil or Requests. The same goes for the condition given to WaitUntil.
    void Change(const std::function<void()>& change) {
        const std::scoped_lock lock(mutex);
        change();
        changed.notify_all();
    }

    void WaitUntil(const std::function<bool()>& condition) {
        std::unique_lock lock(mutex);
        changed.wait(lock, condition);
    }

    std::mutex mutex;
    std::map<std::string, ScriptedServer::Handler> script;
    std::vector<SeenRequest> requests;
    int connectionCount = 0;
    bool isReleased = false;
    std::optional<Serving> serving;

private:
    // The library's own loop keeps an idle connection, and with it the test, for seconds after a stop.
    bool process_and_close_socket(int socket) override {
        bool isOver = false;
        // Adding the socket and reading isClosing under one lock leaves no gap: either Close finds
        // the socket in the set, or this connection sees that it came too late.
        Change([&] {
            sockets.insert(socket);
            ++connectionCount;
            isOver = isClosing;
        });
        servedSocket = socket;
        const auto serve = [&](httplib::Stream& stream) { return process_request(stream, false, isOver, nullptr); };
        while (!isOver &&
               httplib::detail::process_client_socket(socket, PATIENCE_SECONDS, 0, PATIENCE_SECONDS, 0, serve)) {
        }
        // Forgotten before it is closed, because the system may give the number to a new
        // connection at once, and Close would then shut that one down.
        Change([&] { sockets.erase(socket); });
        return close(socket) == 0;
    }

    void Answer(const httplib::Request& in, httplib::Response& out) {
        const SeenRequest seen{in.method, in.target, {in.headers.begin(), in.headers.end()}, in.body};
        ScriptedServer::Handler handler;
        // The request is recorded before the handler runs, so WaitForRequests returns even while
        // the reply stalls. The handler is copied and called without the lock, so it may use the
        // server itself.
        Change([&] {
            requests.push_back(seen);
            if (const auto found = script.find(in.path); found != script.end()) handler = found->second;
        });
        ScriptedReply reply = handler ? handler(seen) : ScriptedReply{.status = 404, .body = "not found"};
        if (reply.fault == Fault::Drop) shutdown(servedSocket, SHUT_RDWR);
        if (reply.fault == Fault::Stall) WaitUntil([this] { return isReleased; });

        // The script answers a range itself, or not at all.
        const_cast<httplib::Request&>(in).ranges.clear();
        out.status = reply.status;
        // An empty body gets no content provider, and its Content-Type, if there is one, is then
        // added with the other headers below.
        if (const std::size_t length = reply.body.size() * reply.repeat) {
            const auto type = FindHeader(reply.headers, "Content-Type").value_or("application/octet-stream");
            // The reply is captured by value, as the body is sent after Answer has returned.
            out.set_content_provider(length, type, [this, reply](std::size_t offset, std::size_t, auto& sink) {
                return SendPiece(reply, offset, sink);
            });
        }
        for (const auto& [name, value] : reply.headers)
            if (name != "Content-Type" || reply.body.empty()) out.headers.emplace(name, value);
    }

    // Sends from `offset` to the end of the current repeat. With "abcd" three times, half is 6:
    // offset 0 sends "abcd", offset 4 is trimmed to "ab", and offset 6 either fails, which breaks
    // the connection off, or waits and goes on with "cd".
    bool SendPiece(const ScriptedReply& reply, std::size_t offset, httplib::DataSink& sink) {
        auto piece = std::string_view(reply.body).substr(offset % reply.body.size());
        if (reply.fault == Fault::CutHalfway || reply.fault == Fault::StallHalfway) {
            const std::size_t half = reply.body.size() * reply.repeat / 2;
            if (offset < half) piece = piece.substr(0, half - offset);
            if (offset == half && reply.fault == Fault::CutHalfway) return false;
            if (offset == half) WaitUntil([this] { return isReleased; });
        }
        return sink.write(piece.data(), piece.size());
    }

    std::condition_variable changed;
    std::set<int> sockets;
    bool isClosing = false;
};

ScriptedServer::ScriptedServer() : listener(std::make_unique<Listener>()) {}

ScriptedServer::~ScriptedServer() { listener->Close(); }

std::string ScriptedServer::Url(std::string_view target) const {
    return fmt::format("http://{}:{}{}", LOOPBACK, listener->serving->port, target);
}

void ScriptedServer::On(const std::string& path, Handler handler) {
    listener->Change([&] { listener->script[path] = std::move(handler); });
}

void ScriptedServer::On(const std::string& path, ScriptedReply reply) {
    On(path, [reply = std::move(reply)](const SeenRequest&) { return reply; });
}

void ScriptedServer::Release() {
    listener->Change([this] { listener->isReleased = true; });
}

std::vector<SeenRequest> ScriptedServer::Requests() const {
    const std::scoped_lock lock(listener->mutex);
    return listener->requests;
}

void ScriptedServer::WaitForRequests(std::size_t count) const {
    listener->WaitUntil([&] { return listener->requests.size() >= count; });
}

int ScriptedServer::ConnectionCount() const {
    const std::scoped_lock lock(listener->mutex);
    return listener->connectionCount;
}

std::string RefusingUrl() {
    // Bound, so that nobody else gets the port, but not listening.
    const int held = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at zero, so the system picks a free one, and getsockname writes it back
    // into `address`.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(held, generic, size) != 0 || getsockname(held, generic, &size) != 0)
        throw std::runtime_error("Cannot reserve a port");
    return fmt::format("http://{}:{}", LOOPBACK, ntohs(address.sin_port));
}

void WithUntrustedServer(const std::function<void(const std::string& url)>& visit) {
    const TempFolder folder;
    const std::string certificate = folder / "certificate.pem", key = folder / "key.pem";
    // The certificate names the loopback address, so the host matches and only the missing trust
    // is left to object to. The key has no passphrase that the server would have to ask for.
    const auto command = fmt::format(
        "openssl req -x509 -newkey ed25519 -nodes -subj /CN={0} -addext subjectAltName=IP:{0} -out '{1}' -keyout '{2}' "
        "2>/dev/null",
        LOOPBACK, certificate, key);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl made no certificate");
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    // Destroyed first, so listening has ended before the server and then the folder go.
    const Serving serving(server);
    visit(fmt::format("https://{}:{}/", LOOPBACK, serving.port));
}

}  // namespace selvik
