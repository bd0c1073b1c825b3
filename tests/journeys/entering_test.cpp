#include <gmock/gmock.h>

#include "core/popups/popup_director.h"
#include "live/controls/in_game_ui_root.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/base/clock.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "support/fan.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";

/// The owned ticket's Enter button asks the service where the fan stands in its slot, and then how to watch.
TEST(EnteringJourneyThreads, TheEnterButtonAsksForTheSlotsStatusAndHowToWatch) {
    Fan fan("entering");
    fan.Arrive();
    fan.Tap("所持チケット");
    fan.OpenDetail(OPEN_LIVE);
    fan.Tap("入場する");
    fan.WaitFor("視聴方法を選択してください");
    fan.WaitUntil("the choices", [&] { return fan.CanTap("2Dで見る"); });
    StepSeconds(0.5);
    fan.Save("how-to-watch");
    EXPECT_THAT(fan.server.Requests("/v1/event/get_event_status"),
                ElementsAre(testing::Field(&DevServer::Request::body, AllOf(HasSubstr(R"("event_id":1)"),
                                                                            HasSubstr(R"("event_schedule_id":11)")))));

    fan.Tap("Close");
    fan.WaitUntil("the popup to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
    fan.WaitUntil("the button again", [&] { return fan.CanTap("入場する"); });
}

/// Of the stage's part of the picture, between the interface's rows and columns, what is more than dim.
double LitShare(const Pixels& picture) {
    std::size_t lit = 0, all = 0;
    for (int y = picture.height * 25 / 100; y < picture.height * 70 / 100; ++y)
        for (int x = picture.width * 30 / 100; x < picture.width * 70 / 100; ++x, ++all) {
            const Color pixel = picture.At(x, y);
            if (std::max({pixel.r, pixel.g, pixel.b}) > 0.2f) ++lit;
        }
    return all ? static_cast<double>(lit) / static_cast<double>(all) : 0;
}

/// Of the whole picture, what is more than dim.
double LitShareOfAll(const Pixels& picture) {
    std::size_t lit = 0;
    for (int y = 0; y < picture.height; y += 2)
        for (int x = 0; x < picture.width; x += 2) {
            const Color pixel = picture.At(x, y);
            if (std::max({pixel.r, pixel.g, pixel.b}) > 0.2f) ++lit;
        }
    const int samples = ((picture.width + 1) / 2) * ((picture.height + 1) / 2);
    return static_cast<double>(lit) / samples;
}

/// From the choice of the flat view, every frame: the interface comes with the venue, never over a dark stage.
TEST(EnteringJourney, TheInterfaceComesWithTheVenue) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Fan fan("entering-with-the-venue");
    fan.Arrive();
    fan.OpenHowToWatch(OPEN_LIVE, "2Dで見る");
    fan.Tap("2Dで見る");
    const auto asked = [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); };
    const auto interface = [] { return FindComponent<InGameUIRoot>() != nullptr; };
    fan.WaitUntil("the download's question or the venue", [&] { return asked() || interface(); }, 10);
    if (asked()) fan.Tap("OK");
    fan.WaitUntil("the interface", interface, 120);
    // Until the stage is lit with the interface over it, frame by frame.
    bool inSight = false;
    for (int frames = 0; frames < 600 && !inSight; ++frames) {
        const auto picture = fan.Capture();
        const double stage = LitShare(picture), all = LitShareOfAll(picture);
        inSight = stage > 0.25 && fan.CanTap("CommentField");
        if (inSight) break;
        // A dark stage with something drawn round it is the interface, over nothing.
        if (stage < 0.02 && all > 0.02) {
            fan.Save("interface-over-a-dark-stage");
            ADD_FAILURE() << "the interface over a dark stage at frame " << Clock::FrameNumber();
            break;
        }
        const auto frame = Clock::FrameNumber();
        fan.Watch("a frame", [&] { return Clock::FrameNumber() != frame; }, 1);
    }
    fan.SaveAtRest("venue");
    EXPECT_TRUE(inSight) << "the venue and its interface";
}

}  // namespace
}  // namespace selvik
