// A fan who goes back to the live again and again in one sitting: what each visit leaves behind in memory.

#include <fstream>

#include <fmt/format.h>

#include "core/visit/in_game_option.h"
#include "figure.h"
#include "live/controls/in_game_ui_root.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/base/clock.h"
#include "platform/render/screen.h"
#include "platform/scene/frame.h"
#include "platform/scene/search.h"
#include "support/fan.h"

namespace selvik::bench {
namespace {

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";
constexpr int VISITS = 30;
/// Two hours of show in all.
constexpr double SECONDS_A_VISIT = 2.0 * 60 * 60 / VISITS;
/// The stepped clock's frames while the fan watches: coarse, but each one runs the whole venue.
constexpr double WATCHING_FRAME = 0.25;
/// How often she joins in: a heart, and now and then a comment of her own.
constexpr double HEART_EVERY = 10;
constexpr double COMMENT_EVERY = 40;
/// The memory is compared from the end of this visit, once the caches have filled.
constexpr int FIRST_MEASURED_VISIT = 3;

double ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
    throw std::runtime_error("the resident memory is not known");
}

bool IsInTheVenue() {
    const auto* setupper = FindComponent<MobileRoomSetupper>();
    return setupper && setupper->IsEntered() && FindComponent<InGameUIRoot>();
}

/// In by taps from the ticket list, a while of the show with a heart and a comment now and then, and out by the menu.
void Visit(Fan& fan, int visit) {
    // The development server shares the process and keeps every request for the tests; those are its memory, not
    // the client's.
    fan.server.ClearRequests();
    fan.EnterLiveByTapsAgain(OPEN_LIVE);
    double nextHeart = HEART_EVERY, nextComment = COMMENT_EVERY;
    for (double watched = 0; watched < SECONDS_A_VISIT; watched += WATCHING_FRAME) {
        Clock::Advance(WATCHING_FRAME);
        Frame::Step();
        if (watched >= nextHeart && fan.CanTap("HeartButton")) {
            fan.Tap("HeartButton");
            nextHeart += HEART_EVERY;
        }
        if (watched >= nextComment && fan.CanTap("CommentField")) {
            fan.Tap("CommentField");
            fan.Type(fmt::format("{}回目も最高！", visit));
            fan.Tap("SendButton");
            nextComment += COMMENT_EVERY;
        }
    }
    if (!IsInTheVenue()) throw std::runtime_error(fmt::format("visit {} did not stay in the venue", visit));
    fan.Tap("MenuButton");
    fan.Tap("退出する");
    fan.WaitUntil("the confirmation", [&] { return fan.CanTap("キャンセル"); });
    fan.Tap("OK");
    fan.WaitUntil("the ticket list", [&] { return fan.CanTap("所持チケット"); }, 30);
    fan.WaitForTickets();
}

const Figure GROWTH("soak.rss_growth_percent", AtMost(3), [] {
    Fan fan("soak");
    // The live stays open for the whole sitting.
    const auto end = fmt::format("{:.0f}", SECONDS_A_VISIT * VISITS * 2);
    fan.server.ChangeEvent(sample::OPEN_LIVE, R"({"end_time": )" + end + "}");
    fan.server.ChangeSlot(sample::SlotId(sample::OPEN_LIVE), R"({"scheduled_end_time": )" + end + "}");
    fan.Arrive();
    double measured = 0;
    for (int visit = 1; visit <= VISITS; ++visit) {
        Visit(fan, visit);
        if (visit == FIRST_MEASURED_VISIT) measured = ResidentKilobytes();
        fmt::print(stderr, "visit {:>2}: {:.0f} MB\n", visit, ResidentKilobytes() / 1024);
    }
    return (ResidentKilobytes() - measured) / measured * 100;
});

}  // namespace
}  // namespace selvik::bench
