/*
 * Steps a countdown gauge through simulated time and checks its fill, its hand, its visibility and
 * the event it publishes at zero. The tests build a gauge from a template, give it a full time and
 * start it, then read the remaining time back after a number of seconds. Two inputs come from
 * outside the gauge: the room's properties, which hold the time left and the pause, and a global
 * remake event that makes the gauge take them up. The last test checks where the flat and headset
 * forms stand.
 */
#include "live/greeting/remaining_time_ui.h"

#include <cmath>

#include <gmock/gmock.h>

#include "core/util/resources_util.h"
#include "live/greeting/greeting_audience_controller.h"
#include "live/room_status/operator_room.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "support/driver.h"

namespace selvik {
namespace {

class RemainingTime : public OperatorRoom {
protected:
    RemainingTime() {
        // The subscription is global, so zeroEvents counts the zero events of whichever gauge
        // publishes one, not of one gauge.
        zeros = RemainingTimeUI::TimeZeroEvent::ReceiveGlobal([this](const auto&) { ++zeroEvents; });
    }
    // The callback captures this, so the subscription has to end before the counter it raises is
    // gone.
    ~RemainingTime() override { zeros.Dispose(); }

    RemainingTimeUI& Make(const char* path) {
        return *ResourcesUtil::RequireTemplate(path)->Instantiate().GetComponent<RemainingTimeUI>();
    }
    static float HandAngle(const RemainingTimeUI& gauge) { return ToEuler(gauge.timeHand->transform.Rotation()).z; }

    Subscription zeros;
    int zeroEvents = 0;
};

TEST_F(RemainingTime, FillsOverTheFullTimeAndSaysZeroOnce) {
    auto& gauge = Make(RemainingTimeUI::TEMPLATE_FOR_2D);
    EXPECT_FALSE(gauge.root->IsActiveSelf());
    gauge.SetHaveTime(30);
    gauge.StartTimer();
    EXPECT_TRUE(gauge.root->IsActiveSelf());
    StepSeconds(15);
    EXPECT_NEAR(gauge.timeGuageImage->Fill(), 0.5f, 0.01f);
    EXPECT_NEAR(HandAngle(gauge), 180, 4) << "half a turn, clockwise";
    EXPECT_EQ(zeroEvents, 0);
    // 15 + 15.1 = 30.1 seconds, a little past the full 30, so that rounding in the frame steps
    // can't leave the countdown just short of zero.
    StepSeconds(15.1);
    EXPECT_EQ(zeroEvents, 1);
    EXPECT_FLOAT_EQ(gauge.timeGuageImage->Fill(), 1);
    StepSeconds(2);
    EXPECT_EQ(zeroEvents, 1) << "the countdown stops at zero";
    EXPECT_TRUE(gauge.root->IsActiveSelf());
}

TEST_F(RemainingTime, APauseHoldsTheGaugeUntilItIsCleared) {
    auto& gauge = Make(RemainingTimeUI::TEMPLATE_FOR_2D);
    gauge.SetHaveTime(30);
    // The pause comes before the start: starting must show the gauge without lifting the pause or
    // using up time.
    gauge.SetPause(true);
    gauge.StartTimer();
    StepSeconds(5);
    EXPECT_TRUE(gauge.root->IsActiveSelf());
    EXPECT_FLOAT_EQ(gauge.RemainingTime(), 30);
    gauge.SetPause(false);
    StepSeconds(3);
    EXPECT_NEAR(gauge.RemainingTime(), 27, 0.05f);
    // Starting again drops the running countdown: time still passes only once a frame.
    gauge.StartTimer();
    // 27 - 3 = 24. Two countdowns running side by side would take off 6 and leave 21.
    StepSeconds(3);
    EXPECT_NEAR(gauge.RemainingTime(), 24, 0.05f);
}

TEST_F(RemainingTime, AFullTimeOfZeroShowsAFullGauge) {
    // The fill is the share of the full time that has gone, and a full time of zero would make
    // that share 0/0, which is NaN. Zero and a negative time must both count as already over.
    for (const float full : {0.0f, -1.0f}) {
        auto& gauge = Make(RemainingTimeUI::TEMPLATE_FOR_2D);
        gauge.SetHaveTime(full);
        gauge.StartTimer();
        StepFrames(2);
        EXPECT_FLOAT_EQ(gauge.timeGuageImage->Fill(), 1) << full;
        EXPECT_FALSE(std::isnan(HandAngle(gauge))) << full;
        gauge.Owner().Destroy();
    }
    // One event from each of the two gauges.
    EXPECT_EQ(zeroEvents, 2);
}

TEST_F(RemainingTime, ARemadeTurnGoesOnWithWhatTheRoomSaysIsLeft) {
    Enter({{"talk_remaining_time", 10.0f}, {"pausing", true}});
    auto& gauge = Make(RemainingTimeUI::TEMPLATE_FOR_2D);
    gauge.SetHaveTime(30);
    gauge.StartTimer();
    StepSeconds(1);
    // The gauge's own count stands near 29 here. The event replaces it with the room's 10, and the
    // room's pause then holds it there for the two seconds that follow.
    GreetingAudienceController::OnRemakeInMyOrder::Instance().PublishGlobal();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(gauge.RemainingTime(), 10);
    EXPECT_TRUE(gauge.IsPause());
    EXPECT_FLOAT_EQ(gauge.HaveTime(), 30) << "the full time stays";

    // A whole number of seconds, and no pause, from the operator's tool.
    Change({{"talk_remaining_time", std::int32_t{20}}, {"pausing", false}});
    GreetingAudienceController::OnRemakeInMyOrder::Instance().PublishGlobal();
    StepSeconds(2);
    EXPECT_NEAR(gauge.RemainingTime(), 18, 0.05f);
    // 18 of 30 seconds are left, so the fill is 1 - 0.6 = 0.4. It is still measured against the
    // gauge's full time, not against the 20 it resumed from.
    EXPECT_NEAR(gauge.timeGuageImage->Fill(), 1 - 18.0f / 30, 0.01f);

    // A gauge made after the turn had begun, such as after a change of view, has not counted yet.
    auto& fresh = Make(RemainingTimeUI::TEMPLATE_FOR_2D);
    fresh.SetHaveTime(30);
    StepFrames(1);
    EXPECT_FALSE(fresh.root->IsActiveSelf());
    // The event alone starts this gauge: StartTimer is not called on it, and the room's 20 seconds
    // run down to 18.
    GreetingAudienceController::OnRemakeInMyOrder::Instance().PublishGlobal();
    EXPECT_TRUE(fresh.root->IsActiveSelf());
    StepSeconds(2);
    EXPECT_NEAR(fresh.RemainingTime(), 18, 0.05f);
}

TEST_F(RemainingTime, StandsBesideTheStageInTheHeadsetAndInTheCornerOnTheScreen) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Driver driver("remaining-time");
    auto& flat = Make(RemainingTimeUI::TEMPLATE_FOR_2D);
    flat.SettingUIParams(VRType::Swipe);
    EXPECT_EQ(flat.canvas->Mode(), CanvasMode::Overlay);
    EXPECT_EQ(flat.Owner().transform.LocalPosition(), Vec3(0));
    flat.SetHaveTime(30);
    flat.StartTimer();
    StepSeconds(10);
    driver.Save("flat");
    flat.Owner().Destroy();

    auto& head = SceneObject::Create("Head");
    head.SetTag(Camera::MAIN_TAG);
    head.AddComponent<Camera>();
    // The head stands 1.3 units short of the gauge's expected place along x, at the same height
    // and depth, so the gauge is in view for the picture.
    head.transform.SetPosition(Vec3(2.679f - 1.3f, 0.894f, -1.161f));
    head.transform.SetRotation(AngleAxis(90, UP));
    auto& headset = Make(RemainingTimeUI::TEMPLATE_FOR_3D);
    headset.SettingUIParams(VRType::BothEye);
    EXPECT_EQ(headset.canvas->Mode(), CanvasMode::World);
    const auto& transform = headset.Owner().transform;
    EXPECT_LT(distance(transform.LocalPosition(), Vec3(2.679f, 0.894f, -1.161f)), 1e-4f);
    EXPECT_LT(distance(transform.LocalScale(), Vec3(0.003f)), 1e-6f);
    EXPECT_NEAR(ToEuler(transform.LocalRotation()).y, 90, 0.01f);
    headset.SetHaveTime(30);
    headset.StartTimer();
    StepSeconds(20);
    driver.Save("headset");
    // The orientation is set through a static call and would carry over into later tests.
    Screen::SetOrientation(ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace selvik
