/*
 * Carries room messages over one TCP stream, on a thread that runs the io context. Resolving,
 * connecting and reading form a chain of handlers, each starting the next, so the socket, the
 * outbox and the closed flag stay on that thread until the destructor has joined it. Send works
 * from any thread: it encodes and frames on the caller's thread, then posts the bytes, and
 * unsentBytes is the count that both sides share. The first failure closes the socket and is
 * reported once.
 */
#include <array>
#include <atomic>
#include <deque>
#include <thread>

#include <boost/asio.hpp>

#include "platform/base/log.h"
#include "platform/room/internal/room_link.h"

namespace selvik {

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

/// Each message goes with its length in front, four bytes little-endian, as the stream has no edges of its own.
constexpr std::size_t PREFIX_BYTES = 4;
/// A server that lets this much pile up gets no more of what may be lost, and at the most, loses the connection.
constexpr std::size_t SLOW_SERVER_BYTES = 256 << 10, STUCK_SERVER_BYTES = 4 << 20;

class TcpLink final : public RoomLink {
public:
    TcpLink(const std::string& host, int port, Events events)
        : events(std::move(events)), work(asio::make_work_guard(io)), resolver(io), socket(io) {
        // Queued before the thread starts, so no handler runs until the constructor's last line
        // sets io running.
        resolver.async_resolve(host, std::to_string(port), [this](auto error, const tcp::resolver::results_type& at) {
            if (error) return Close(ConnectErrorCode::Unreachable);
            asio::async_connect(socket, at, [this](auto error, const tcp::endpoint&) {
                if (error) return Close(ConnectErrorCode::Unreachable);
                socket.set_option(tcp::no_delay(true));
                this->events.opened();
                ReadLength();
            });
        });
        thread = std::thread([this] { io.run(); });
    }

    // Must not run from one of the link's own events, as a thread cannot join itself.
    ~TcpLink() override {
        // Nothing more is reported once the thread is gone: what is pending is dropped with the context.
        io.stop();
        thread.join();
        boost::system::error_code ignored;
        socket.close(ignored);
    }

    void Send(const wire::Message& message) override {
        const auto body = wire::Encode(message);
        const auto waiting = unsentBytes.load();
        // Between 256 KiB and 4 MiB waiting, a message that may be lost is dropped without a
        // report, while any other still queues.
        if (waiting > SLOW_SERVER_BYTES && wire::IsUnreliable(message)) return;
        if (waiting > STUCK_SERVER_BYTES) {
            asio::post(io, [this] {
                Log::Error("The room server takes nothing of what this client sends");
                Close(ConnectErrorCode::ConnectionLost);
            });
            return;
        }
        std::vector<std::uint8_t> framed(PREFIX_BYTES);
        // A body of 300 bytes gives the prefix 44, 1, 0, 0, as 300 is 1 * 256 + 44.
        for (std::size_t i = 0; i < PREFIX_BYTES; ++i) framed[i] = static_cast<std::uint8_t>(body.size() >> (8 * i));
        framed.insert(framed.end(), body.begin(), body.end());
        // Counted before the post, so that other callers already see what the thread has not yet
        // taken up.
        unsentBytes += framed.size();
        asio::post(io, [this, framed = std::move(framed)]() mutable {
            if (closed) return;
            outbox.push_back(std::move(framed));
            // Only a message that finds the outbox empty starts a write; a running write goes on
            // to the next by itself, so two never mix on the stream.
            if (outbox.size() == 1) Write();
        });
    }

private:
    void Close(ConnectErrorCode code) {
        // Closing the socket ends the pending operations with errors, and their handlers come back
        // here and stop.
        if (std::exchange(closed, true)) return;
        boost::system::error_code ignored;
        socket.close(ignored);
        events.closed(code);
    }

    void Write() {
        // The buffer points into the front message, which therefore stays in the outbox until it
        // is written.
        asio::async_write(socket, asio::buffer(outbox.front()), [this](auto error, std::size_t) {
            if (error) return Close(ConnectErrorCode::ConnectionLost);
            unsentBytes -= outbox.front().size();
            outbox.pop_front();
            if (!outbox.empty()) Write();
        });
    }

    void ReadLength() {
        asio::async_read(socket, asio::buffer(prefix), [this](auto error, std::size_t) {
            if (error) return Close(ConnectErrorCode::ConnectionLost);
            std::size_t length = 0;
            for (std::size_t i = 0; i < PREFIX_BYTES; ++i) length |= static_cast<std::size_t>(prefix[i]) << (8 * i);
            // Refused before anything is allocated for it.
            if (length == 0 || length > wire::MAX_MESSAGE_BYTES) {
                Log::Error("The room server sent a message of " + std::to_string(length) + " bytes; one holds 1 to " +
                           std::to_string(wire::MAX_MESSAGE_BYTES));
                return Close(ConnectErrorCode::ProtocolError);
            }
            body.resize(length);
            asio::async_read(socket, asio::buffer(body), [this](auto error, std::size_t) {
                if (error) return Close(ConnectErrorCode::ConnectionLost);
                std::optional<wire::Message> message;
                std::size_t decodedBytes = 0;
                try {
                    message = wire::Decode(body, decodedBytes);
                } catch (const wire::WireError& error) {
                    Log::Error(std::string("The room server sent what cannot be read: ") + error.what());
                }
                if (!message) return Close(ConnectErrorCode::ProtocolError);
                events.received(std::move(*message), decodedBytes);
                // The next read starts only now, so the body is not overwritten while it is
                // decoded, and a slow receiver holds the stream back.
                ReadLength();
            });
        });
    }

    Events events;
    asio::io_context io;
    // Keeps run from returning while nothing is pending.
    asio::executor_work_guard<asio::io_context::executor_type> work;
    tcp::resolver resolver;
    tcp::socket socket;
    std::array<std::uint8_t, PREFIX_BYTES> prefix{};
    std::vector<std::uint8_t> body;
    std::deque<std::vector<std::uint8_t>> outbox;
    /// Sent but not yet written, the outbox and what is on its way there; any thread.
    std::atomic<std::size_t> unsentBytes = 0;
    /// On the thread of `io`.
    bool closed = false;
    std::thread thread;
};

}  // namespace

std::unique_ptr<RoomLink> RoomLinks::OpenTcp(const std::string& host, int port, RoomLink::Events events) {
    return std::make_unique<TcpLink>(host, port, std::move(events));
}

}  // namespace selvik
