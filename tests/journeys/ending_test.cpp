#include <chrono>
#include <csignal>
#include <iostream>

#include <SDL.h>
#include <gmock/gmock.h>

#include "live/controls/in_game_ui_root.h"
#include "platform/device/preferences.h"
#include "platform/render/main_loop.h"
#include "platform/render/window.h"
#include "platform/scene/frame.h"
#include "platform/scene/search.h"
#include "support/fan.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";
constexpr char KEPT[] = "ENDING_TEST_KEPT";
/// For a busy machine; the times seen are printed.
constexpr std::chrono::seconds BOUND{10};

enum class Where { InsideALive, DuringADownload };

struct Ending {
    Where where;
    /// 0 for closing the window.
    int signal;
};

void PrintTo(const Ending& row, std::ostream* to) {
    *to << (row.where == Where::InsideALive ? "InsideALive" : "DuringADownload") << "By"
        << (row.signal == 0        ? "Closing"
            : row.signal == SIGINT ? "Sigint"
                                   : "Sigterm");
}

/// From the ticket list as far as the content's download, which has begun.
void StartTheDownload(Fan& fan) {
    fan.OpenHowToWatch(OPEN_LIVE, "2Dで見る");
    fan.Tap("2Dで見る");
    fan.WaitUntil("the download's question",
                  [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); });
    fan.server.ClearRequests();
    fan.Tap("OK");
    fan.WaitUntil("the first file", [&] { return !fan.server.Requests("/content/*").empty(); });
}

class EndingThreads : public TestWithParam<Ending> {};

// The program's own loop, ended as the user or the system ends it, on a screen that has a room, timelines and
// downloads running. Nothing that was kept is lost, and a download cut short is taken up again at the next start.
TEST_P(EndingThreads, EndsSoonAndLosesNothing) {
    const auto [where, signal] = GetParam();
    Fan fan("ending");
    fan.Arrive();
    if (where == Where::InsideALive) {
        fan.EnterLiveByTaps(OPEN_LIVE);
    } else {
        StartTheDownload(fan);
    }
    // What the app has kept and not yet written.
    Preferences::SetString(KEPT, "1");

    std::chrono::steady_clock::time_point asked;
    const auto trigger = Frame::On(Frame::Phase::Timers, [&, isFirst = true]() mutable {
        if (!std::exchange(isFirst, false)) return;
        asked = std::chrono::steady_clock::now();
        SDL_Event close{.type = SDL_QUIT};
        signal ? std::raise(signal) : SDL_PushEvent(&close);
    });
    MainLoop::Run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
    std::cout << testing::PrintToString(GetParam()) << ": ended in " << took.count() << " s\n";
    EXPECT_LT(took, BOUND);
    EXPECT_FALSE(Window::IsOpen());
    Preferences::Load();
    EXPECT_EQ(Preferences::GetString(KEPT), "1");

    // The next start takes up the download cut short, and finds its way into the live. After a visit, the venue's
    // programs and pictures would belong to the window that has closed, which a new process does not have.
    if (where == Where::InsideALive) return;
    fan.Restart();
    fan.WaitForTickets();
    fan.EnterLiveByTapsAgain(OPEN_LIVE);
    EXPECT_TRUE(FindComponent<InGameUIRoot>());
}

INSTANTIATE_TEST_SUITE_P(Journey, EndingThreads,
                         Values(Ending{Where::InsideALive, 0}, Ending{Where::InsideALive, SIGINT},
                                Ending{Where::InsideALive, SIGTERM}, Ending{Where::DuringADownload, 0},
                                Ending{Where::DuringADownload, SIGINT}, Ending{Where::DuringADownload, SIGTERM}),
                         [](const auto& row) { return PrintToString(row.param); });

}  // namespace
}  // namespace selvik
