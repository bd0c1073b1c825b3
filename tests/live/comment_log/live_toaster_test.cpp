/*
 * Plays toasts on an instance of the toaster prefab and checks their fades, hold time, text and
 * place by stepping time forward. A toast starts either through the global message, as `Send`
 * publishes it, or through `Play` with an explicit duration; the fixture's small readers then give
 * back alpha, canvas state and screen rectangle. The usual timeline is 0.5 s in, 4 s held and 0.5
 * s out, so the checks sit just before and after 0.5, 4.5 and 5 s.
 */
#include "live/comment_log/live_toaster.h"

#include <gtest/gtest.h>

#include "core/util/resources_util.h"
#include "platform/render/screen.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

using Position = LiveToaster::DisplayPosition;

/// The toaster piece over a landscape screen of half the canvas' pixels.
struct Toaster : WithLayers {
    Toaster() {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        Screen::Resize({1395, 750});
        // Members are initialised before this body runs, so the prefab already exists when the
        // screen turns and resizes; the layout needs frames to follow.
        StepFrames();
    }
    ~Toaster() override { Screen::SetOrientation(ScreenOrientation::Portrait); }

    static void Send(const std::string& text, Position position) {
        LiveToaster::RegisterToasterMessage::Instance(text, position).PublishGlobal();
    }
    float Alpha() const { return toaster.Owner().GetComponent<UiGroup>()->Alpha(); }
    // An enabled canvas at zero alpha counts as hidden too.
    bool Shown() const { return toaster.Owner().GetComponent<Canvas>()->IsEnabled() && Alpha() > 0; }
    std::string Text() const { return toast.GetComponent<Label>()->Text(); }
    Rect Place() const { return toast.GetComponent<Box>()->ScreenRect(); }

    Driver driver{std::string("toaster/") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    SceneObject& root = ResourcesUtil::RequireTemplate("Prefabs/InGameUI/Parts/Toaster")->Instantiate();
    LiveToaster& toaster = *root.GetComponent<LiveToaster>();
    SceneObject& toast = *root.Find("Toast");
};

TEST_F(Toaster, ShowsAToastAtTheTopForFourSecondsBetweenHalfSecondFades) {
    EXPECT_FALSE(Shown());
    Send("コメントの送信に失敗しました", Position::TopCenter);
    StepFrames();
    EXPECT_TRUE(toaster.IsPlaying().Get());
    // 100 canvas units are 50 pixels here.
    EXPECT_NEAR(Place().max.y, 750 - 50, 1);
    EXPECT_NEAR((Place().min.x + Place().max.x) / 2, 1395 / 2.0, 1);
    StepSeconds(0.25);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    StepSeconds(0.3);
    EXPECT_EQ(Alpha(), 1);
    driver.Save("top-center");
    StepSeconds(3.9);
    EXPECT_EQ(Alpha(), 1);
    StepSeconds(0.6);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(toaster.IsPlaying().Get());
}

TEST_F(Toaster, ShowsAToastInTheMiddleForTheUsualTimeUnlessItSaysOtherwise) {
    for (const float duration : {0.f, -1.f}) {
        // Zero and negative durations both mean the usual 4 s: still full at 4.4 s, gone by 5.1 s.
        toaster.Play({"通知", duration, Position::MiddleCenter});
        StepSeconds(4.4);
        EXPECT_EQ(Alpha(), 1) << duration;
        StepSeconds(0.7);
        EXPECT_FALSE(Shown()) << duration;
    }
    toaster.Play({"短い通知", 1, Position::MiddleCenter});
    // With a duration of 1 the fade out starts at 0.5 + 1 = 1.5 s and ends at 2 s, so 1.4 s and
    // 2.1 s lie on either side of it.
    StepSeconds(1.4);
    EXPECT_EQ(Alpha(), 1);
    StepSeconds(0.7);
    EXPECT_FALSE(Shown());

    Send("この操作は現在ご利用いただけません", Position::MiddleCenter);
    StepSeconds(1);
    EXPECT_NEAR((Place().min.y + Place().max.y) / 2, 750 / 2.0, 1);
    EXPECT_NEAR((Place().min.x + Place().max.x) / 2, 1395 / 2.0, 1);
    driver.Save("middle-center");
}

TEST_F(Toaster, LetsALaterToastStayItsWholeTimeThoughTheEarlierOneEnds) {
    Send("一つ目のお知らせ", Position::MiddleCenter);
    StepSeconds(3);
    Send("二つ目のお知らせ", Position::TopCenter);
    // The first one would have faded out by 5 s.
    StepSeconds(3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Text(), "二つ目のお知らせ");
    EXPECT_NEAR(Place().max.y, 750 - 50, 1);
    // The second toast began at 3 s and runs to 8 s; these steps look at 7.4 s and 8.1 s.
    StepSeconds(1.4);
    EXPECT_TRUE(toaster.IsPlaying().Get());
    StepSeconds(0.7);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(toaster.IsPlaying().Get());
}

}  // namespace
}  // namespace selvik
