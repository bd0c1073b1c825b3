/*
 * Checks the board that tells the audience about the state of the event: the format of the
 * remaining time, the part shown for each status, the operator's free message and the countdown
 * with its fetch. InformationInLive gets its parameters from a room in memory, whereas
 * InformationInLiveThread has no room and fetches from the app's development server the event that
 * the InGameOption names. Both place a tagged main camera opposite the board. Both also turn the
 * screen to landscape and put portrait back in their destructors, because the orientation would
 * outlast the test.
 */
#include <gmock/gmock.h>

#include "core/scenes/scene_manager.h"
#include "core/time/server_time.h"
#include "core/visit/in_game_option.h"
#include "live/room_status/information_in_live_controller.h"
#include "live/room_status/information_in_live_count_down.h"
#include "live/room_status/operator_room.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "platform/ui/label.h"
#include "service/events/event_status.h"
#include "support/app.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using namespace std::chrono_literals;

TEST(InformationInLiveCountDown, ShowsTheHoursOfTheDayOnly) {
    struct Row {
        std::chrono::seconds remain;
        const char* text;
    };
    // Whole days drop out: 26 h 5 min 7 s are 93907 s, and less 86400 s they leave 7507 s, shown
    // as 02:05:07. One second before a full day still shows in full.
    for (const auto& row : {Row{0s, "00:00:00"}, Row{59s, "00:00:59"}, Row{3600s + 61s, "01:01:01"},
                            Row{26h + 5min + 7s, "02:05:07"}, Row{23h + 59min + 59s, "23:59:59"}})
        EXPECT_EQ(InformationInLiveCountDown::FormatRemainTime(row.remain), row.text) << row.remain.count();
}

/// The board as the room-status controller makes it, seen from the seat across from its default place.
class InformationInLive : public OperatorRoom {
protected:
    InformationInLive() {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        auto& head = SceneObject::Create("Head");
        head.SetTag(Camera::MAIN_TAG);
        head.AddComponent<Camera>();
        // The board stands at z = 1 at the same height, so from z = 2.9 with a half turn the
        // camera looks straight at it from 1.9 away.
        head.transform.SetPosition(Vec3(0, 1.25f, 2.9f));
        head.transform.SetRotation(AngleAxis(180, UP));
    }
    ~InformationInLive() override { Screen::SetOrientation(ScreenOrientation::Portrait); }

    Ref<InformationInLiveController> Show(InLiveStatus status) {
        // The former board goes first, so no picture shows two boards. The Ref is false when there
        // was none or it is already gone.
        if (board) board->Owner().Destroy();
        board = InformationInLiveController::CreateAndInitialize(status);
        // Gives the old board time to go and the new one time to run before anything is checked or
        // saved.
        StepFrames(2);
        return board;
    }

    Driver driver{"information-in-live"};
    Ref<InformationInLiveController> board;
};

TEST_F(InformationInLive, ShowsEachNoticeOnItsBackgroundAndNothingForAnUnknownStatus) {
    // The message is in the room before any board is made; only the last row of the table shows
    // it.
    Enter({{"ifm", "本日はご来場いただき\nありがとうございます"}});
    struct Row {
        InLiveStatus status;
        const char* picture;
    };
    for (const auto& row : {Row{InLiveStatus::Ended, "ended"}, Row{InLiveStatus::Pause, "paused"},
                            Row{InLiveStatus::Stop, "stopped"}, Row{InLiveStatus::FlexibleMessage, "free-message"}}) {
        Show(row.status);
        EXPECT_TRUE(board->backGroundObject->IsActiveSelf()) << row.picture;
        EXPECT_FALSE(board->countDownRoot->IsActiveSelf()) << row.picture;
        EXPECT_EQ(board->Owner().transform.Position(), Vec3(0, 1.25f, 1)) << "where the camera data's defaults put it";
        driver.Save(row.picture);
    }
    // The free message was the last row, so its board is still up here.
    EXPECT_TRUE(driver.Sees("本日はご来場いただき\nありがとうございます"));
    // A number without a notice: the board is still created, but each of its parts must stay off.
    Show(static_cast<InLiveStatus>(7));
    for (const auto& root : {board->backGroundObject, board->countDownRoot, board->liveEndedRoot, board->livePauseRoot,
                             board->liveStopRoot, board->flexibleMessageRoot})
        EXPECT_FALSE(root->IsActiveSelf()) << root->Name();
}

TEST_F(InformationInLive, TheFreeMessageFollowsTheRoomWithinThreeSeconds) {
    Enter({{"ifm", "まもなく再開します"}});
    Show(InLiveStatus::FlexibleMessage);
    // The reference stays valid because this test keeps one board throughout and only changes the
    // room.
    const auto& text = *board->flexibleMessageRoot->Find("Text")->GetComponent<Label>();
    EXPECT_EQ(text.Text(), "まもなく再開します");
    EXPECT_FALSE(text.IsMarkup()) << "the operator's free text is shown as it stands";
    // The tags must come out as plain characters, which would not be so if the label read them as
    // markup.
    Change({{"ifm", "<size=200>再開しました</size>"}});
    // Just over the three seconds within which the board has to take up a change.
    StepSeconds(3.1);
    EXPECT_EQ(text.Text(), "<size=200>再開しました</size>");
    Change({{"dm", true}});
    server.Send(wire::RoomParametersChanged{{{"ifm", std::string()}}});
    StepSeconds(3.1);
    EXPECT_EQ(text.Text(), "");
}

/// An empty venue, in place of the splash.
struct EmptyVenueController final : BaseSceneController {
    // The name has to match the scene file that the fixture mounts, Scenes/EmptyVenue.yaml.
    static std::string SceneName(const IParam&) { return "EmptyVenue"; }
};

/// The countdown against the development server, whose event starts when the test says.
class InformationInLiveThread : public testing::Test {
protected:
    // The tests change this event on the server, and the option below makes the board ask for the
    // same one.
    static constexpr int EVENT = 1;
    static constexpr int SLOT = 11;

    InformationInLiveThread() {
        app.StartIdle();
        SignIn(app.server);
        // The scene file names this component, so both the registration and the mount must come
        // before the change of scene.
        ComponentRegistry::Add<EmptyVenueController>();
        AssetStore::BuiltIn().Mount(
            FilesInMemory({{"Scenes/EmptyVenue.yaml", "children: [{EmptyVenueController: {}}]"}}));
        const auto change = SelvikSceneManager::Instance().ChangeScene<EmptyVenueController>();
        EXPECT_TRUE(StepUntil([&] { return change.IsDone(); }));
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        auto option = std::make_shared<InGameOption>();
        option->EventID = EVENT;
        option->EventScheduleID = SLOT;
        // Made after the change of scene, since the visit's options last only until the scene
        // changes.
        InGameOptionObject::Create<InGameOptionObject>(option);
        auto& head = SceneObject::Create("Head");
        head.SetTag(Camera::MAIN_TAG);
        head.AddComponent<Camera>();
        head.transform.SetPosition(Vec3(0, 1.25f, 2.9f));
        head.transform.SetRotation(AngleAxis(180, UP));
    }
    ~InformationInLiveThread() override { Screen::SetOrientation(ScreenOrientation::Portrait); }

    App app{"information-in-live-countdown"};
};

TEST_F(InformationInLiveThread, CountsDownTheHoursOfTheDayAndGoesWhenTheLiveStarts) {
    // 93907 s are 26 h 5 min 7 s, so the board starts at about 02:05:07.
    app.server.ChangeEvent(EVENT, R"({"start_time": 93907, "title": "星降る夜のコンサート"})");
    const auto board = InformationInLiveController::CreateAndInitialize(InLiveStatus::None);
    // Includes inactive objects, so the search does not depend on which parts of the board are
    // switched on yet.
    auto* countDown = board->countDownRoot->GetComponentInChildren<InformationInLiveCountDown>(Inactive::Include);
    ASSERT_NE(countDown, nullptr);
    const Ref<InformationInLiveCountDown> kept = countDown;
    ASSERT_TRUE(StepUntil([&] { return kept->IsInitialized(); }, 10));

    // Borrowed from the visit's option, which keeps the status alive. The cast gives null for any
    // other kind of status, and the assertion below stops there.
    const auto* status = dynamic_cast<const EventStatus*>(InGameOptionObject::Option()->EventStatus.get());
    ASSERT_NE(status, nullptr) << "the fetched status is the visit's from now on";
    EXPECT_EQ(kept->liveTitle->Text(), "星降る夜のコンサート");
    EXPECT_FALSE(kept->liveTitle->IsMarkup());
    // Compared by its beginning only, because the seconds run on while the fetch is under way.
    const auto shown = kept->remainTimeText->Text();
    EXPECT_THAT(shown, testing::StartsWith("02:0")) << "26 hours show as 02";
    EXPECT_TRUE(kept->viewRoot->IsActiveSelf());
    EXPECT_TRUE(kept->backgroundObject->IsActiveSelf());
    app.Save("countdown");

    // It goes in the frame in which the start passes; the board stays, without a background.
    ServerTime::SetTime(*status->Event->StartTime);
    StepFrames(2);
    // Read through the countdown, so the component has to outlive its rootObject, which alone is
    // gone.
    EXPECT_FALSE(kept->rootObject);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->countDownRoot->IsActiveSelf());
    EXPECT_FALSE(board->backGroundObject->IsActiveSelf());
}

TEST_F(InformationInLiveThread, AFailedFetchOnlyLogsAndTriesAgainAMinuteLater) {
    app.server.ChangeEvent(EVENT, R"({"start_time": 3600})");
    // The fault stays until ClearFaults, so each fetch before that gets a 500.
    app.server.Fail({"/v1/event/get_event_status", -1}, 500);
    const auto board = InformationInLiveController::CreateAndInitialize(InLiveStatus::None);
    const Ref<InformationInLiveCountDown> countDown =
        board->countDownRoot->GetComponentInChildren<InformationInLiveCountDown>(Inactive::Include);
    // The fetch goes out on the service's thread, whatever the stepped clock does meanwhile.
    ASSERT_TRUE(StepUntil([&] { return !app.server.RequestedPaths("/v1/event/get_event_status").empty(); }));
    // Half of the minute between two fetches: long enough for a hasty retry to show up in the
    // count below.
    StepSeconds(30);
    EXPECT_FALSE(countDown->IsInitialized());
    EXPECT_FALSE(countDown->viewRoot->IsActiveSelf()) << "nothing is shown before the first success";
    EXPECT_EQ(app.server.RequestedPaths("/v1/event/get_event_status").size(), 1u) << "one fetch for one board";
    // From here on the server answers, so the next fetch can succeed.
    app.server.ClearFaults();
    // About 30 s of the minute have gone by, so the next fetch is due in some 30 more and falls
    // within the 40.
    ASSERT_TRUE(StepUntil([&] { return countDown->IsInitialized(); }, 40))
        << "the next fetch, a minute after the first";
}

}  // namespace
}  // namespace selvik
