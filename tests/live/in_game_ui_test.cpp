#include <gtest/gtest.h>

#include "core/app/application_initializer.h"
#include "core/content/asset_load_manager.h"
#include "core/master/venue_records.h"
#include "core/popups/popup_director.h"
#include "core/visit/in_game_option.h"
#include "live/audience/audience_root.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/comment_log/live_comment_log_ui.h"
#include "live/comment_log/live_toaster.h"
#include "live/comments/comment_rows.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/live_comment_log_node_data.h"
#include "live/controls/in_game_menu_open.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/controls/ui_on_off_switcher.h"
#include "live/exits/go_to_home.h"
#include "live/gifts/gift_repositories.h"
#include "live/gifts/live_gift_ranking.h"
#include "live/greeting/remaining_time_ui.h"
#include "live/hearts/heart_count_cache.h"
#include "live/hearts/heart_ui.h"
#include "live/hearts/total_heart_ui.h"
#include "live/penlight/my_penlight.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/search.h"
#include "platform/ui/box.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/recycling_list.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/viewer/camera_params.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/sample_performer.h"
#include "support/sample_venue.h"

namespace selvik {
namespace {

using Type = LiveCommentLogNodeData::CommentType;

constexpr int HEART_TOTAL = 12345;

/// The hall of the first sample title with its performer on the stage, a comment log of every kind of row, a heart
/// total and a gift ranking, as the audience's start-up leaves them before it builds the controls.
struct InGameUiOverTheVenue : testing::TestWithParam<VRType> {
    InGameUiOverTheVenue() {
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        OpenSampleVenue("Corvi");
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        auto& option = *InGameOptionObject::Option();
        for (const auto& scene : Scene::Records())
            if (scene->fileName == SampleVenueName("Corvi")) option.CurrentScene = scene;
        option.IsShowInteractionUi = true;
        performer.emplace(SamplePerformer::Akari());
        const auto& points = option.CurrentScene->AvatarPoints();
        if (!points.empty()) {
            performer->root.transform.SetPosition(points.front()->Position);
            performer->root.transform.SetRotation(points.front()->Rotation);
        }

        CommentCache::Create<CommentCache>();
        HeartCountCache::Create<HeartCountCache>();
        auto& log = CommentCache::Data()->list;
        log.push_back(CommentRow(Type::Normal, "みずき", "開演おめでとうございます！"));
        log.push_back(CommentRow(Type::Gift, "はると", "ずっと応援しています。今日も最高のステージを！", 0, 3000));
        log.push_back(CommentRow(Type::Stamp, "さくら", std::nullopt, 1));
        log.push_back(CommentRow(Type::Normal, "<size=90>kai</size>", "待ってました〜"));
        log.push_back(CommentRow(Type::Gift, "ゆい", std::nullopt, 0, 500));
        HeartCountCache::Data()->SaveTotalHeartCount(HEART_TOTAL);
        std::vector<GiftRankingUserInfo> ranking;
        for (int i = 0; i < 7; ++i) ranking.push_back({.IconUrl = "", .UserId = "giver" + std::to_string(i)});
        GiftRankingRepository().SaveGiftRanking(ranking);
    }
    ~InGameUiOverTheVenue() override {
        MobileCameraRig::Instance = nullptr;
        Screen::SetOrientation(ScreenOrientation::Portrait);
    }

    void SetUpIn(VRType vrType, bool canChangeSeat = true, bool useTimer = false) {
        InGameOptionObject::Option()->VRType = vrType;
        const auto camera = InGameOptionObject::Option()->CurrentCameraParams<CameraParams>();
        ASSERT_TRUE(camera && !camera->userSeatPositions.empty());
        const auto run = Routines::Start(InGameUserControlSetupper::SetUp(
            {.position = camera->userSeatPositions.front(),
             .rotation = FromEuler({0, camera->userSeatRotations.front(), 0}),
             .vrType = vrType,
             .usePenlight = true,
             .usePositionChange = canChangeSeat && camera->userSeatPositions.size() > 1,
             .useTimer = useTimer}));
        ASSERT_TRUE(StepUntil([&] { return run.IsDone(); }, 3));
        StepSeconds(1.2);
    }
    static Camera& Eye() { return MobileCameraRig::Instance->CameraComponent(); }
    static InGameUIRoot& Ui() { return *Ref(FindComponent<InGameUIRoot>()); }
    static std::string Shown(const SceneObject& counter) {
        return counter.Find("Count")->GetComponent<Label>()->Text();
    }

    std::optional<SamplePerformer> performer;
};

std::string ViewName(const testing::TestParamInfo<VRType>& info) {
    switch (info.param) {
        case VRType::BothEye:
            return "Headset";
        case VRType::SingleEye:
            return "SingleEye";
        case VRType::Swipe:
            return "Swipe";
    }
    return "Other";
}

TEST_P(InGameUiOverTheVenue, EveryPieceIsInitialisedAndOnlyTheViewsCounterShows) {
    const VRType vrType = GetParam();
    SetUpIn(vrType);
    auto& ui = Ui().Owner();
    const bool flat = vrType != VRType::BothEye;
    EXPECT_EQ(ui.Name(), flat ? "InGamePlaneUI(Clone)" : "InGameUI(Clone)");
    EXPECT_EQ(Ui().CurrentVrType(), vrType);

    // The log shows the rows that came before it, of all three kinds.
    auto* log = ui.GetComponentInChildren<LiveCommentLogUI>(Inactive::Include);
    ASSERT_TRUE(log && log->ListView());
    EXPECT_EQ(log->ListView()->Count(), 5);
    // The ranking shows the stored givers, one row each.
    auto* ranking = ui.GetComponentInChildren<LiveGiftRanking>(Inactive::Include);
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->Nodes().size(), 7u);

    // One counter per view mode is set up, counts from the stored total, and is the only one that shows.
    std::vector<TotalHeartUI*> counters;
    for (auto* counter : ui.GetComponentsInChildren<TotalHeartUI>(Inactive::Include))
        if (counter->Presenter()) counters.push_back(counter);
    ASSERT_EQ(counters.size(), 1u);
    auto& counter = *counters.front();
    EXPECT_TRUE(counter.Owner().IsActiveSelf());
    EXPECT_EQ(counter.Owner().Name(), vrType == VRType::Swipe ? "TotalHeart" : "TotalHeartVR");
    EXPECT_EQ(Shown(counter.Owner()), "12345");
    for (auto* other : ui.GetComponentsInChildren<TotalHeartUI>(Inactive::Include))
        if (other != &counter) EXPECT_FALSE(other->Owner().IsActiveSelf()) << other->Owner().Name();

    // Only the flat views have the touch pieces; there they are set up too.
    auto* heart = ui.GetComponentInChildren<HeartUI>(Inactive::Include);
    auto* bar = ui.GetComponentInChildren<LiveCommentInputUI>(Inactive::Include);
    EXPECT_EQ(heart != nullptr, flat);
    EXPECT_EQ(bar != nullptr, flat);
    if (heart) EXPECT_TRUE(heart->Presenter());
    if (bar) EXPECT_FALSE(ui.Find("Hideable/Interactive/CommentBar/Lists/FixedPhraseList/Content")->Children().empty());

    // A tap on the heart raises the counter that shows, and no other.
    if (!heart) return;
    Driver user{"in-game-ui-heart"};
    user.Tap("HeartButton/Button");
    StepFrames(3);
    EXPECT_EQ(Shown(counter.Owner()), "12346");
}

INSTANTIATE_TEST_SUITE_P(Views, InGameUiOverTheVenue,
                         testing::Values(VRType::Swipe, VRType::SingleEye, VRType::BothEye), ViewName);

using InGameMenuOverTheVenue = InGameUiOverTheVenue;

TEST_F(InGameMenuOverTheVenue, TheMenuOpensAndItsButtonsAct) {
    SetUpIn(VRType::Swipe);
    Driver user{"in-game-ui-menu"};
    auto& eye = MobileCameraRig::Instance->CameraComponent().Owner();
    const float frontYaw = ToEuler(eye.transform.Rotation()).y;

    // Turned away from the stage, then back to it through the menu.
    user.Drag(Screen::Size() * Vec2(0.5f, 0.62f), Screen::Size() * Vec2(0.8f, 0.62f));
    StepSeconds(0.4);
    ASSERT_GT(std::abs(DeltaAngle(frontYaw, ToEuler(eye.transform.Rotation()).y)), 10);
    user.Tap("MenuButton");
    StepSeconds(0.4);
    ASSERT_TRUE(FindComponent<InGameMenuOpen>()->IsOpen());
    user.Tap("正面に向き直す");
    StepSeconds(0.4);
    EXPECT_NEAR(DeltaAngle(frontYaw, ToEuler(eye.transform.Rotation()).y), 0, 1);

    // Leaving asks first, and a no keeps the fan in the venue.
    user.Tap("退出する");
    user.WaitFor(GoToHome::CONFIRM_TO_MAIN);
    user.Tap("キャンセル");
    user.WaitUntilGone(GoToHome::CONFIRM_TO_MAIN);
    EXPECT_TRUE(FindObject("InGamePlaneUI(Clone)"));

    // The view mode row asks, then builds the headset view in place of this one.
    user.Tap("VRモードで見る");
    user.WaitFor("OK");
    user.Tap("OK");
    ASSERT_TRUE(StepUntil([] { return FindObject("InGameUI(Clone)") != nullptr; }, 3));
}

TEST_F(InGameMenuOverTheVenue, TheFirstTapOnTheVenueHidesTheInterface) {
    // The comment bar marks the keyboard up only when the fan types, not when it reads the empty field at the start.
    SetUpIn(VRType::Swipe);
    Driver user{"in-game-ui-first-tap"};
    auto& switcher = *Ref(FindComponent<UIOnOffSwitcher>());
    const Vec2 palette = user.PositionOf("PenlightControl2D");
    user.TapAt(Screen::Size() * Vec2(0.5f, 0.62f));
    StepSeconds(0.4);
    EXPECT_FALSE(switcher.IsShowing());

    // Where the palette was, a tap shows the interface again and picks no colour.
    const int colour = Ref(FindComponent<MyPenlight>())->CurrentIndex();
    user.TapAt(palette);
    StepSeconds(0.4);
    EXPECT_TRUE(switcher.IsShowing());
    EXPECT_EQ(FindComponent<MyPenlight>()->CurrentIndex(), colour);
}

TEST_F(InGameMenuOverTheVenue, TheTapThatPutsTheKeyboardAwayKeepsTheInterface) {
    SetUpIn(VRType::Swipe);
    Driver user{"in-game-ui-keyboard"};
    auto& switcher = *Ref(FindComponent<UIOnOffSwitcher>());
    user.Tap("CommentField");
    user.Type("こんにちは");
    StepFrames(2);
    const Vec2 venue = Screen::Size() * Vec2(0.5f, 0.62f);
    user.TapAt(venue);
    StepSeconds(0.4);
    EXPECT_TRUE(switcher.IsShowing());
    user.TapAt(venue);
    StepSeconds(0.4);
    EXPECT_FALSE(switcher.IsShowing());
}

TEST_F(InGameMenuOverTheVenue, TheHeadsetPanelsButtonsAnswerTheGaze) {
    SetUpIn(VRType::BothEye);
    auto& ui = Ui().Owner();
    auto& rig = MobileCameraRig::Instance->GetTransform();
    const auto lookAt = [&](const SceneObject& target) {
        rig.SetRotation(LookRotation(target.transform.Position() - Eye().GetTransform().Position()));
    };
    lookAt(*ui.Find("Panel/Content/Interactive"));
    StepSeconds(0.5);

    // A colour of the palette is picked by looking at it.
    auto& penlight = *Ref(FindComponent<MyPenlight>());
    const auto* palette = ui.GetComponentInChildren<PenlightControl>();
    ASSERT_TRUE(palette && palette->Elements().size() >= 3);
    lookAt(palette->Elements()[2]->Owner());
    EXPECT_TRUE(StepUntil([&] { return penlight.CurrentIndex() == 2; }, 3));

    // The seat button, once its ring is full, takes the fan to the next seat.
    const Vec3 seat = FindComponent<AudienceRoot>()->Owner().transform.Position();
    lookAt(*ui.Find("Panel/Content/General/PositionChange"));
    EXPECT_TRUE(StepUntil([&] { return FindComponent<AudienceRoot>()->Owner().transform.Position() != seat; }, 4));
}

TEST_F(InGameMenuOverTheVenue, PicturesOfEachView) {
    Driver user{"in-game-ui"};
    SetUpIn(VRType::Swipe);
    // A comment that comes while the fan watches.
    const auto latest = CommentRow(Type::Normal, "りん", "ペンライトの色、揃えよう！");
    CommentCache::Data()->list.push_back(latest);
    LiveCommentInputUI::OnReceiveComment::Instance(latest).PublishGlobal();
    StepSeconds(0.5);
    user.Save("swipe");
    // A toast shows over the interface, and over it hidden too.
    LiveToaster::RegisterToasterMessage::Instance("文字数制限を超えています", LiveToaster::DisplayPosition::TopCenter)
        .PublishGlobal();
    StepSeconds(0.6);
    EXPECT_TRUE(user.Sees("文字数制限を超えています"));
    user.Save("swipe-toast");
    user.TapAt(Screen::Size() * Vec2(0.5f, 0.62f));
    StepSeconds(0.4);
    EXPECT_TRUE(user.Sees("文字数制限を超えています"));
    user.TapAt(Screen::Size() * Vec2(0.5f, 0.62f));
    StepSeconds(0.4);
    user.Tap("MenuButton");
    StepSeconds(0.4);
    user.Save("swipe-menu-open");

    InGameUserControlSetupper::DeleteUserControl();
    StepFrames();
    SetUpIn(VRType::SingleEye);
    user.Save("single-eye");

    InGameUserControlSetupper::DeleteUserControl();
    StepFrames();
    SetUpIn(VRType::BothEye);
    // Looking down at the panel, which fades in.
    MobileCameraRig::Instance->GetTransform().SetLocalRotation(FromEuler({40, 0, 0}));
    StepSeconds(0.5);
    user.Save("headset-panel");
}

TEST_F(InGameMenuOverTheVenue, PictureOfTheHeadsetPanelWithoutTheInteractionControls) {
    // The general buttons alone, in the middle of a narrowed panel.
    InGameOptionObject::Option()->IsShowInteractionUi = false;
    Driver user{"in-game-ui-headset-plain"};
    SetUpIn(VRType::BothEye);
    MobileCameraRig::Instance->GetTransform().SetLocalRotation(FromEuler({40, 0, 0}));
    StepSeconds(0.5);
    auto& general = *Ui().Owner().Find("Panel/Content/General");
    EXPECT_FALSE(Ui().Owner().Find("Panel/Content/Interactive")->IsActiveSelf());
    EXPECT_EQ(general.GetComponent<Box>()->Offset().x, 0);
    user.Save("headset-panel");

    // With one seat the three other buttons stand evenly.
    InGameUserControlSetupper::DeleteUserControl();
    StepFrames();
    SetUpIn(VRType::BothEye, false);
    MobileCameraRig::Instance->GetTransform().SetLocalRotation(FromEuler({40, 0, 0}));
    StepSeconds(0.5);
    auto& buttons = *Ui().Owner().Find("Panel/Content/General");
    EXPECT_FALSE(buttons.Find("PositionChange")->IsActiveSelf());
    EXPECT_EQ(buttons.Find("Recenter")->GetComponent<Box>()->Offset().x, -450);
    EXPECT_EQ(buttons.Find("ViewMode")->GetComponent<Box>()->Offset().x, 0);
    user.Save("headset-one-seat");
}

TEST_F(InGameMenuOverTheVenue, PicturesWithTheRemainingTimeGauge) {
    Driver user{"in-game-ui-gauge"};
    SetUpIn(VRType::Swipe, false, true);
    const auto start = [] {
        InGameUserControlSetupper::timeUI->SetHaveTime(60);
        InGameUserControlSetupper::timeUI->StartTimer();
        StepSeconds(15);
    };
    // A quarter of the talk has gone, and the fan sees the gauge say so.
    const auto expectQuarterGone = [&](const char* view) {
        const auto& gauge = *InGameUserControlSetupper::timeUI;
        EXPECT_NEAR(gauge.RemainingTime(), 45, 0.1) << view;
        EXPECT_NEAR(gauge.timeGuageImage->Fill(), 0.25f, 0.01f) << view;
        EXPECT_TRUE(user.Sees("Dial/Fill")) << view << ": in sight";
    };
    start();
    expectQuarterGone("swipe");
    user.Save("swipe");
    InGameUserControlSetupper::DeleteUserControl();
    StepFrames();
    SetUpIn(VRType::BothEye, false, true);
    start();
    // It stands beside the stage, where the fan turns to look at it.
    auto& rig = MobileCameraRig::Instance->GetTransform();
    const Vec3 toGauge = InGameUserControlSetupper::timeUI->GetTransform().Position() - Eye().GetTransform().Position();
    rig.SetRotation(LookRotation(toGauge));
    StepFrames(2);
    expectQuarterGone("headset");
    user.Save("headset");
}

}  // namespace
}  // namespace selvik
