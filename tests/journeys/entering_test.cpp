#include <gmock/gmock.h>

#include "core/popups/popup_director.h"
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

}  // namespace
}  // namespace selvik
