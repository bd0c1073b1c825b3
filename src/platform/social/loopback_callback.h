#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace selvik {

/// A one-page web server on 127.0.0.1 at a port that the system picks, to which the browser is sent back at the end
/// of a sign-in. Only the loopback address listens, so nothing outside the machine can reach it.
class LoopbackCallback {
public:
    /// Throws `std::runtime_error` when no port can be had.
    LoopbackCallback();
    ~LoopbackCallback();
    LoopbackCallback(const LoopbackCallback&) = delete;
    LoopbackCallback& operator=(const LoopbackCallback&) = delete;

    /// "http://127.0.0.1:PORT/callback".
    std::string Address() const;

    /// Blocks for the next GET of "/callback" and gives its query, or nothing once `stop` is set or `limit` has passed.
    /// `page(query)` gives the HTML that the browser shows; an empty text answers 400 instead, and waits on.
    template <class Page>
    std::optional<std::string> Wait(const std::atomic<bool>& stop, std::chrono::steady_clock::time_point limit,
                                    Page page) {
        while (true) {
            const auto query = accept(stop, limit);
            if (!query) return std::nullopt;
            const std::string html = page(*query);
            answer(html);
            if (!html.empty()) return query;
        }
    }

private:
    std::optional<std::string> accept(const std::atomic<bool>& stop, std::chrono::steady_clock::time_point limit);
    void answer(const std::string& html);

    int listener = -1;
    int client = -1;
    int port = 0;
};

}  // namespace selvik
