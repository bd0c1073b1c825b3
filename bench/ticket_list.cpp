// The ticket list as a fan scrolls it while its cover pictures come in.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "core/download/texture_downloader.h"
#include "figure.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "support/fan.h"

namespace selvik::bench {
namespace {

constexpr int FRAMES = 240;
/// Wheel notches a frame, down and back up every `SWING` frames.
constexpr float NOTCHES = 0.5f;
constexpr int SWING = 40;

double Percentile99(std::vector<double> times) {
    std::ranges::sort(times);
    return times[static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(times.size()))) - 1];
}

/// The other tab and back, which fills the rows anew and asks for their covers, and then the scroll: the 99th
/// percentile of the main thread's time in those frames, in milliseconds. Unless `cached`, the covers are forgotten
/// first, so that they arrive during the scroll.
/// Every cover that the list has asked for so far, kept in the cache, as after a fan has seen the whole list.
void KeepCovers(Fan& fan, std::set<std::string>& covers) {
    for (const auto& request : fan.server.Requests("/pictures/*")) covers.insert(request.target);
    for (const auto& cover : covers) {
        bool isKept = false;
        const auto kept = TextureDownloader::Download(fan.server.Url() + cover)
                              .Subscribe([](const auto&) {}, [](const std::exception_ptr&) {}, [&] { isKept = true; });
        fan.WaitUntil("the cover " + cover, [&] { return isKept; });
    }
}

struct Scroll {
    double p99 = 0;
    std::size_t fetched = 0;
};

Scroll Scrolled(Fan& fan, bool cached) {
    static std::set<std::string> covers;
    KeepCovers(fan, covers);
    if (!cached) TextureDownloader::CacheClear();
    fan.server.ClearRequests();
    std::vector<double> times;
    const auto note = [&] { times.push_back(Screen::FrameTimings().back().cpu); };
    fan.Tap("所持チケット");
    note();
    fan.Tap("販売チケット");
    note();
    // At the display's pace, so that the pictures come over as many frames as they would on a phone.
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; static_cast<int>(times.size()) < FRAMES; ++frame) {
        fan.Wheel("List", {0, (frame / SWING) % 2 == 0 ? -NOTCHES : NOTCHES});
        note();
        std::this_thread::sleep_until(next += std::chrono::microseconds(16667));
    }
    return {Percentile99(std::move(times)), fan.server.Requests("/pictures/*").size()};
}

/// Honest only if the covers came during the scroll, or not at all.
double ScrollP99(Fan& fan, bool cached) {
    const auto [p99, fetched] = Scrolled(fan, cached);
    if (cached ? fetched != 0 : fetched == 0)
        throw std::runtime_error(
            fmt::format("{} covers were fetched during a scroll that was {}", fetched, cached ? "cached" : "not"));
    return p99;
}

const Figure COVER_SCROLL_RATIO("tickets.cover_scroll_ratio", AtMost(2), [] {
    Fan fan("bench-ticket-list");
    Window::Open("Selvik");
    fan.Arrive();
    // Until every row has been in view.
    Scrolled(fan, true);
    return Ratio(7, [&] { return ScrollP99(fan, false); }, [&] { return ScrollP99(fan, true); });
});

}  // namespace
}  // namespace selvik::bench
