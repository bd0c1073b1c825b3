/*
 * Drives the total-heart counter and the heart button together and checks the number shown, the
 * floating hearts and the button's lock. A test puts a total in the shared cache, builds the
 * interface, changes the cache and steps one update period, after which the counter picks up the
 * new total and counts towards it. Taps go the other way: they raise the shown number at once, and
 * the next poll writes it back to the cache. Show has to run before the helpers that read the
 * canvas, except where a test builds its own.
 */
#include <climits>

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/visit/in_game_option.h"
#include "live/hearts/heart_ui.h"
#include "live/hearts/total_heart_ui.h"
#include "live/room_status/room_status_controller.h"
#include "platform/render/screen.h"
#include "platform/ui/image.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"
#include "support/service_test.h"

namespace selvik {
namespace {

/// The heart button and the 2D counter side by side, as the in-game interface puts them, on a landscape screen. The
/// taps go to the development server, as the sample account in event 1.
struct HeartsViewThread : ServiceTest {
    HeartsViewThread() {
        RegisterLayers();
        HeartCountCache::Create<HeartCountCache>();
        InGameOptionObject::Create<InGameOptionObject>().data->EventID = 1;
    }
    // Show turns the screen to landscape through a static setting, so it is put back for the tests
    // that follow.
    ~HeartsViewThread() override { Screen::SetOrientation(ScreenOrientation::Portrait); }

    static int CachedTotal() { return HeartCountCache::Data()->GetTotalHeartCount(); }
    static void SetCachedTotal(int total) { HeartCountCache::Data()->SaveTotalHeartCount(total); }

    /// A new counter on a new screen, after the cache holds `total`.
    SceneObject& Show(int total) {
        if (root) root->Destroy();
        // The total must be in the cache before Init2dUi below, or the counter would start from
        // the previous case's number and count the difference as new hearts.
        SetCachedTotal(total);
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        Screen::Resize({1395, 750});
        root = &CanvasFromYaml(R"(
Canvas: {referenceSize: [2790, 1500]}
children:
  - template: UI/Pieces/Ground
  - template: Prefabs/InGameUI/Parts/TotalHeart
    name: TotalHeart
    Box: {anchor: Right, margin: [0, 100, 0, 0]}
  - template: Prefabs/InGameUI/Parts/HeartButton
    name: HeartButton
    Box: {anchor: BottomRight, margin: [0, 120, 120, 0]}
    HeartUI: {totalHeartUi: TotalHeart}
)");
        total2d().Init2dUi();
        button().Init();
        return *root;
    }
    TotalHeartUI& total2d() const { return *root->GetComponentInChildren<TotalHeartUI>(); }
    HeartUI& button() const { return *root->GetComponentInChildren<HeartUI>(); }
    std::string Shown() const { return root->Find("TotalHeart/Count")->GetComponent<Label>()->Text(); }
    // Counts effects under the whole canvas, the counter's and the button's alike, including those
    // still waiting out their delay.
    int Flying() const {
        int count = 0;
        for (auto* effect : root->GetComponentsInChildren<FloatingHeartEffect>()) count += effect->IsPlaying() ? 1 : 0;
        return count;
    }
    /// Those whose delay is over.
    int Seen() const {
        int count = 0;
        for (auto* effect : root->GetComponentsInChildren<FloatingHeartEffect>())
            count += effect->IsPlaying() && effect->Owner().Find("Heart")->IsActive() ? 1 : 0;
        return count;
    }
    // Steps exactly one update period, enough for the counter to look at the cache once more.
    static void Poll() { StepSeconds(TotalHeartPresenter::UPDATE_DURATION_SEC); }

    Driver driver{std::string("hearts/") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    // Null until a canvas is built. Show destroys the one before it, so two canvases never stand
    // together when a test calls it repeatedly.
    SceneObject* root = nullptr;
};

TEST_F(HeartsViewThread, FloatOneHeartForEachHundredNewOnesBetweenOneAndTwenty) {
    // Starting from 1000: 1050 adds 50, less than a hundred, yet floats the minimum of 1. 2500
    // adds 1500, so 15. 3000 adds 2000, so 20. An unchanged total floats none.
    const struct {
        int total;
        int hearts;
    } cases[] = {{1050, 1}, {2500, 15}, {3000, 20}, {1000, 0}};
    for (const auto& [total, hearts] : cases) {
        Show(1000);
        // The pool is filled when the counter is set up, before a single heart has floated.
        EXPECT_EQ(total2d().EffectPool()->CreatedCount(), 35);
        SetCachedTotal(total);
        Poll();
        StepFrames();
        EXPECT_EQ(Flying(), hearts) << total;
        // Each waits 0.15 s at least before it shows.
        EXPECT_EQ(Seen(), 0) << total;
        StepSeconds(2.9);
        // By now no heart that is still playing is waiting for its delay.
        EXPECT_EQ(Seen(), Flying()) << total;
    }
}

TEST_F(HeartsViewThread, FloatTenToTwentyHeartsAtEveryPollOfTheLargestTotalFromTheWarmPool) {
    Show(1000);
    // The largest int tests both limits: the number of hearts must stay within 20 at each poll,
    // and the shown total must stop at its cap.
    SetCachedTotal(INT_MAX);
    for (int poll = 0; poll < 3; ++poll) {
        Poll();
        StepFrames();
        EXPECT_GE(Flying(), 10);
        EXPECT_LE(Flying(), 20);
    }
    StepSeconds(1.5);
    driver.Save("floating-hearts");
    // Still the 35 made at the start: three polls in a row found enough hearts in the pool without
    // making more.
    EXPECT_EQ(total2d().EffectPool()->CreatedCount(), 35);
    EXPECT_EQ(Shown(), "9999999");
}

TEST_F(HeartsViewThread, CountUpInAHeadsetWithoutFloatingHearts) {
    SetCachedTotal(1000);
    // Built without Show, which would set the counter up for 2D and expect a heart button that
    // this canvas doesn't have.
    root = &CanvasFromYaml("children: [{template: Prefabs/InGameUI/Parts/TotalHeart, name: TotalHeart}]");
    total2d().Init3dUi();
    EXPECT_EQ(Shown(), "1000");
    SetCachedTotal(3000);
    Poll();
    StepFrames();
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(total2d().EffectPool(), nullptr);
    // The first poll only starts the count. By the end of a second period it has reached the new
    // total.
    Poll();
    EXPECT_EQ(Shown(), "3000");
}

TEST_F(HeartsViewThread, CountUpToANewTotalAndStopAtTheCap) {
    Show(1000);
    SetCachedTotal(3000);
    Poll();
    // Half a period into the count the number must lie strictly between the old and new totals,
    // which shows that it climbs and doesn't jump.
    StepSeconds(TotalHeartPresenter::UPDATE_DURATION_SEC / 2);
    EXPECT_GT(std::stoi(Shown()), 1000);
    EXPECT_LT(std::stoi(Shown()), 3000);
    Poll();
    EXPECT_EQ(Shown(), "3000");

    // Only 9 below the cap of 9,999,999, while the room's total lies far above it. The count must
    // end on the cap.
    Show(9'999'990);
    SetCachedTotal(12'000'000);
    Poll();
    Poll();
    EXPECT_EQ(Shown(), "9999999");
    EXPECT_EQ(total2d().Presenter()->CurrentDisplayingTotalCount(), 9'999'999);
    // A tap adds one to the number shown, so at the cap it has to be held back as well.
    driver.Tap("HeartButton/Button");
    EXPECT_EQ(Shown(), "9999999");
    EXPECT_EQ(total2d().Presenter()->CurrentDisplayingTotalCount(), 9'999'999);
}

TEST_F(HeartsViewThread, ShowTapsAtOnceAndKeepThemWhenTheServiceHasNotCountedThemYet) {
    Show(500);
    for (int tap = 0; tap < 3; ++tap) driver.Tap("HeartButton/Button");
    // 500 + 3, shown without a poll in between. The same three taps also wait in the cache to be
    // sent.
    EXPECT_EQ(Shown(), "503");
    EXPECT_EQ(HeartCountCache::Data()->GetTapCount(), 3);
    StepFrames(10);
    driver.Save("hearts-rising");
    // Each tap also sends a ring out of the button, which is gone half a second after the last one.
    const auto& ring = *root->Find("HeartButton/Ring")->GetComponent<Image>();
    EXPECT_TRUE(ring.IsEnabled());
    EXPECT_GT(ring.Owner().transform.LocalScale().x, 1.05f);
    StepSeconds(0.5);
    EXPECT_FALSE(ring.IsEnabled());

    // The room still says 500: the poll writes back what is shown, and counts nothing up or down.
    Poll();
    EXPECT_EQ(CachedTotal(), 503);
    StepSeconds(1);
    EXPECT_EQ(Shown(), "503");
}

TEST_F(HeartsViewThread, ReuseTheButtonsHeartsOnceTheyHaveLanded) {
    Show(0);
    for (int tap = 0; tap < 4; ++tap) driver.Tap("HeartButton/Button");
    const int made = button().EffectPool()->CreatedCount();
    EXPECT_GE(made, 1);
    // The hearts of the first round must all have landed. Otherwise the second round could rightly
    // need new ones, and the equal count below would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return Flying() == 0; }, 3));
    for (int tap = 0; tap < 4; ++tap) driver.Tap("HeartButton/Button");
    EXPECT_EQ(button().EffectPool()->CreatedCount(), made);
}

TEST_F(HeartsViewThread, LockTheButtonWhileTheRoomLocksTheInteractionControls) {
    Show(0);
    // True locks and false unlocks. The event is global, so the button has to hear it without
    // being addressed directly.
    RoomStatusController::OnReceiveDisableInteractionUi::Instance(true).PublishGlobal();
    EXPECT_FALSE(driver.CanTap("HeartButton/Button"));
    RoomStatusController::OnReceiveDisableInteractionUi::Instance(false).PublishGlobal();
    EXPECT_TRUE(driver.CanTap("HeartButton/Button"));
}

}  // namespace
}  // namespace selvik
