/*
 * Runs the audience's start-up as a routine against fake use cases and a fake shell, then checks
 * the order of its calls and the state it leaves in the scene. The fakes write to one shared list
 * through Note, which adds to each step what the room side had at that moment, so a single
 * comparison covers both the order and the timing. Tests set a failure on a fake before they call
 * StartUp. A failed entry stops after the first step and ends in a popup that leads home, while a
 * failed special message is logged and the rest goes on.
 */
#include "live/roles/role_audience_initializer.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/content/asset_load_manager.h"
#include "core/master/tables.h"
#include "core/popups/popup_director.h"
#include "core/visit/in_game_option.h"
#include "live/comments/live_comment_log_node_data.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/scene/search.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/screens/video_renderer.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/fps_sender.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "service/errors/selvik_exception.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/log_capture.h"
#include "timeline/screens/tv_screen_controller.h"

namespace selvik {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// What the start-up asked of the service and the scene's stores, each with what the room side had by then.
std::vector<std::string> steps;

// The suffixes are chosen so that a step at the right time stays bare: caches are named when they
// are missing, reconnecting and screens when they are already there. A plain "hearts 12" thus says
// that both caches existed, automatic reconnection was off and no screen controller had been
// built.
void Note(const std::string& step) {
    const bool reconnects = RealTimeServerConnector::Instance()->EnableAutoReconnect();
    const bool caches = HeartCountCache::Instance && CommentCache::Instance;
    steps.push_back(step + (caches ? "" : " without caches") + (reconnects ? " reconnecting" : "") +
                    (FindComponent<TvScreenController>() ? " with screens" : ""));
}

struct FakeEnter final : IEnterEventUseCase {
    Observable<LiveStatusOnEnter> Execute(int eventId) override {
        // Noted before the failure is looked at, so a refused entry leaves its step in the list as
        // well.
        Note("enter " + std::to_string(eventId));
        if (failure) return Observable<LiveStatusOnEnter>::Fail(failure);
        // Two users, 12 hearts and three prices: the sizes differ, so the steps "ranking 2",
        // "hearts 12" and "prices 3" show that each store got its own part of the reply.
        return Observable<LiveStatusOnEnter>::Just(
            {.GiftRankingUserInfoList = {{"https://icons.test/a.png", "a"}, {"https://icons.test/b.png", "b"}},
             .Heart = 12,
             .GiftCoinPriceList = {100, 500, 1000}});
    }
    // Null by default, which tests as false and lets the entry succeed.
    std::exception_ptr failure;
};

struct FakeSaveHearts final : ISaveTotalHeartCountUseCase {
    Unit Execute(int total) override {
        Note("hearts " + std::to_string(total));
        return {};
    }
};

struct FakeSaveRanking final : ISaveGiftRankingUseCase {
    Unit Execute(std::vector<GiftRankingUserInfo> ranking) override {
        Note("ranking " + std::to_string(ranking.size()));
        return {};
    }
};

struct FakeSavePrices final : ISaveGiftCoinPriceListUseCase {
    Unit Execute(std::vector<int> prices) override {
        Note("prices " + std::to_string(prices.size()));
        return {};
    }
};

struct FakeSpecialMessage final : IFetchSpecialMessageUseCase {
    Observable<SpecialMessage> Execute(Unit) override {
        Note("special message");
        if (failure) return Observable<SpecialMessage>::Fail(failure);
        return Observable<SpecialMessage>::Just(SpecialMessage(""));
    }
    std::exception_ptr failure;
};

/// A live visit in a hall with two seats, whose room has been joined.
class AudienceStartUp : public testing::Test {
protected:
    AudienceStartUp() {
        // The list is global and outlives each fixture, so it is emptied before every test.
        steps.clear();
        RegisterLayers();
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        // The table's first line names the columns, the second gives their types and the third is
        // the only scene. Its id 1 is what Scene::Find looks up below, and its file name Hall
        // matches the sceneName of the camera parameters, which hold the seats.
        InstallContent("Corvi", {{"Data/TSV/scene.tsv", "id\tlabel\tfileName\nint\ttext\ttext\n1\thall\tHall\n"},
                                 {"ScriptableObjects/CameraParams/Hall.yaml",
                                  "sceneName: Hall\nuserSeatPositions: [[1, 0, 2], [3, 0, 4]]\n"
                                  "userSeatRotations: [90, 180]"}});
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        auto option = std::make_shared<InGameOption>();
        option->CurrentScene = Scene::Find(1);
        option->EventID = 5;
        option->VRType = VRType::Swipe;
        InGameOptionObject::Create<InGameOptionObject>(option);
        RealTimeServerConnector::Create();
        // A static flag, turned off here so that a test can see the start-up turn it on.
        VideoRenderer::IsAudioEnabled = false;
        StepFrames();
    }

    /// Runs the start-up to its end; false when it threw.
    bool StartUp() {
        // The entry and the special message are members so that a test can give them a failure
        // first. The three saving fakes have nothing to set and are made on the spot.
        RoleAudienceInitializer initializer({enter, std::make_shared<FakeSaveHearts>(),
                                             std::make_shared<FakeSaveRanking>(), std::make_shared<FakeSavePrices>(),
                                             special});
        bool threw = false;
        const auto run = shell.StartRoutine(Run(&initializer, &threw));
        // The routine holds pointers to the two locals above, so it has to be finished before this
        // function returns.
        EXPECT_TRUE(StepUntil([&] { return run.IsDone(); }, 5));
        return !threw;
    }

    /// Both outlive the routine, which the caller waits out.
    static Routine Run(RoleAudienceInitializer* initializer, bool* threw) {
        // An exception is turned into a flag inside the routine, so that StartUp can report it as
        // its result.
        try {
            co_await initializer->Initialize();
        } catch (...) {
            *threw = true;
        }
    }

    std::shared_ptr<FakeEnter> enter = std::make_shared<FakeEnter>();
    std::shared_ptr<FakeSpecialMessage> special = std::make_shared<FakeSpecialMessage>();
    FakeShell& shell = FakeShell::Create();
    Driver user{"audience-start-up"};
};

TEST_F(AudienceStartUp, IsThePhoneAudiencesRoleAndSetsUpTheRoomWithTheAppsTemplate) {
    auto& roles = RoleManager::Instance();
    roles.Initialize();
    roles.SetCurrentRole<RoleAudience>();
    auto* initializer = dynamic_cast<RoleAudienceInitializer*>(roles.CurrentRoleInitializer());
    ASSERT_TRUE(initializer);
    roles.SetCurrentRole<RoleGreetingAudience>();
    EXPECT_FALSE(dynamic_cast<RoleAudienceInitializer*>(roles.CurrentRoleInitializer()));
    // The role has changed by now and the earlier initializer is still in use, so RoleManager has
    // to keep it alive beyond its turn as the current one.
    auto& setupper = initializer->CreateRoomSetupper();
    EXPECT_TRUE(dynamic_cast<MobileRoomSetupper*>(&setupper));
}

TEST_F(AudienceStartUp, StoresWhatTheLiveStandsAtBeforeAnyInterfaceAndReconnectsOnlyAtTheEnd) {
    ASSERT_TRUE(StartUp());
    // No step has a suffix: the caches were there from the first call, and up to the special
    // message there was neither reconnection nor a screen. The checks below find both after the
    // end.
    EXPECT_THAT(steps, ElementsAre("enter 5", "hearts 12", "ranking 2", "prices 3", "special message"));
    const auto& option = *InGameOptionObject::Option();
    EXPECT_EQ(option.DefaultPosition, Vec3(1, 0, 2)) << "the first seat";
    ASSERT_TRUE(option.DefaultRotation);
    // Turns the forward direction by the seat's rotation. A turn of 90 about the vertical axis
    // takes (0, 0, 1) to (1, 0, 0), so any height in the result would mean that the view is
    // tilted.
    const Vec3 turned = *option.DefaultRotation * Vec3(0, 0, 1);
    EXPECT_NEAR(turned.y, 0, 1e-5) << "no tilt";
    EXPECT_NEAR(Angle(*option.DefaultRotation, FromEuler({0, 90, 0})), 0, 1e-3);
    EXPECT_TRUE(option.IsShowInteractionUi);
    EXPECT_TRUE(RealTimeServerConnector::Instance()->EnableAutoReconnect());
    EXPECT_TRUE(FindComponent<TvScreenController>());
    EXPECT_TRUE(VideoRenderer::IsAudioEnabled);
    EXPECT_TRUE(FindComponent<FPSSender>());
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
}

TEST_F(AudienceStartUp, AFailedSpecialMessageIsLoggedAndTheVisitGoesOn) {
    special->failure = std::make_exception_ptr(SelvikException());
    // Has to exist before the start-up runs, as it is then that the line is logged.
    const LogCapture log;
    ASSERT_TRUE(StartUp());
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("special message")));
    EXPECT_TRUE(RealTimeServerConnector::Instance()->EnableAutoReconnect());
    EXPECT_TRUE(FindComponent<TvScreenController>());
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
}

/// A live that cannot be entered shows the usual error and leads home, instead of a black screen that takes no taps.
struct EnterFailure {
    const char* name;
    std::exception_ptr error;
    const char* shown;
};

// Joins the fixture with the parameter, so each failure below runs as a test of its own with a
// fresh scene.
class FailedEnter : public AudienceStartUp, public testing::WithParamInterface<EnterFailure> {};

TEST_P(FailedEnter, ShowsTheErrorBuildsNothingAndLeadsHome) {
    enter->failure = GetParam().error;
    // True means that no exception got out: the initializer deals with the failed entry itself.
    ASSERT_TRUE(StartUp()) << "the start-up ends, so that the scene takes taps again";
    // Nothing was stored and no special message was asked for, as the run stops at the failed
    // entry.
    EXPECT_THAT(steps, ElementsAre("enter 5"));
    EXPECT_FALSE(RealTimeServerConnector::Instance()->EnableAutoReconnect());
    EXPECT_FALSE(FindComponent<TvScreenController>());
    EXPECT_FALSE(FindComponent<FPSSender>());
    user.WaitFor(GetParam().shown);
    // The popup alone does not change the scene; only the tap on OK does.
    EXPECT_THAT(shell.scenes, IsEmpty());
    user.Tap("OK");
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

// One case for each kind of message: an exception without details gives the text about the
// connection, one with code 3 shows that code and its own text, and an exception of another type
// gives the general error. The last argument names the tests after the cases, and googletest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    AudienceStartUp, FailedEnter,
    testing::Values(EnterFailure{"NoReply", std::make_exception_ptr(SelvikException()),
                                 "通信エラーが発生しました\n通信状況をご確認ください"},
                    EnterFailure{"Refused", std::make_exception_ptr(SelvikException(3, 400, "closed", "終了しました")),
                                 "エラーコード: 3\n終了しました"},
                    EnterFailure{"Broken", std::make_exception_ptr(std::invalid_argument("bad ranking")),
                                 "エラーが発生しました。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace selvik
