/*
 * Checks what the phone's scene controller does over its life: it sets up the audience downloader,
 * starts the promotional videos, answers the back key and closes popups when it goes. The videos
 * wait for two things, the room and the crowd manager, which two tests supply in opposite orders.
 * The back key depends on the view mode in the shared options, so a test sets that before it
 * presses.
 */
#include "live/in_game/in_game_mobile_controller.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/popups/popup_director.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "live/audience/audience_data_downloader.h"
#include "live/exits/exit_scenes.h"
#include "live/room_status/promotional_video_presenter.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "realtime/crowd/audience_manager.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/room_visit.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The phone's scene over a visit's event scene, with a promotional-video surface and a room server in memory.
class InGameMobile : public VisitInMemoryRoom {
protected:
    InGameMobile() {
        RegisterLayers();
        UseContentKeys();
        InstallContent("Corvi", {});
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        // One surface is marked for promotional videos and the other is not. Both stand before the
        // controller is made, so it has a wrong one to leave alone.
        surface = SpawnYaml("{VideoRenderer: {useForPromotionalVideo: true}}");
        plain = SpawnYaml("{VideoRenderer: {}}");
        controller = SceneObject::Create("InGameMobileController").AddComponent<InGameMobileController>();
        StepFrames();
    }

    void View(std::optional<VRType> view) { InGameOptionObject::Option()->VRType = view; }
    // The presenter is added to the surface only when the videos start, so its presence is the
    // sign of that.
    bool PlaysPromotionalVideos() const { return surface->GetComponent<PromotionalVideoPresenter>() != nullptr; }

    Ref<SceneObject> surface;
    Ref<SceneObject> plain;
    Ref<InGameMobileController> controller;
    // Records the scene changes asked for, which lets the tests check that the fan left, or
    // stayed, without loading a scene.
    FakeShell& shell = FakeShell::Create();
    Driver user{"in-game-mobile"};
};

TEST_F(InGameMobile, GivesTheCrowdItsDownloaderAndStartsTheVideosOnceInTheRoom) {
    EXPECT_TRUE(Screen::IsFullScreen());
    ASSERT_TRUE(controller->Owner().Find("AudienceDataDownloader"));
    EXPECT_TRUE(controller->Owner().Find("AudienceDataDownloader")->GetComponent<AudienceDataDownloader>());
    // Neither waits has a time limit: without a crowd the videos never start, even in the room.
    Enter();
    // In the room but without a crowd manager: one condition alone must not be enough, however
    // long it holds.
    StepSeconds(5);
    EXPECT_FALSE(PlaysPromotionalVideos());

    SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/AudienceManager"));
    ASSERT_TRUE(StepUntil([&] { return PlaysPromotionalVideos(); }, 2));
    EXPECT_FALSE(plain->GetComponent<PromotionalVideoPresenter>()) << "a surface not meant for them";
}

TEST_F(InGameMobile, WaitsForTheRoomBeforeTheVideos) {
    SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/AudienceManager"));
    // The other way round: the crowd is there and the room is missing.
    StepSeconds(2);
    EXPECT_FALSE(PlaysPromotionalVideos());
    Enter();
    EXPECT_TRUE(StepUntil([&] { return PlaysPromotionalVideos(); }, 2));
}

TEST_F(InGameMobile, TheBackKeyAsksBeforeLeavingAndDoesNothingOverAPopup) {
    View(VRType::Swipe);
    user.PressBack();
    user.WaitFor(InGameMobileController::CONFIRM_TO_MAIN);
    StepSeconds(0.5);
    user.Save("back-key-confirmation");
    // A second press, over the confirmation, opens no other.
    user.PressBack();
    StepFrames(3);
    // Compares the whole list of texts. A second confirmation would show its three texts again and
    // make the list longer.
    EXPECT_EQ(user.VisibleTexts(),
              (std::vector<std::string>{InGameMobileController::CONFIRM_TO_MAIN, "OK", "キャンセル"}));
    user.Tap("キャンセル");
    user.WaitUntilGone(InGameMobileController::CONFIRM_TO_MAIN);
    // Cancelling must close the popup without asking for any scene, so the single entry expected
    // further down comes from the OK.
    EXPECT_THAT(shell.scenes, IsEmpty());

    user.PressBack();
    user.Tap("OK");
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(InGameMobile, TheBackKeyOfTheHeadsetViewLeavesAtOnceThroughRemoveHMD) {
    View(VRType::BothEye);
    user.PressBack();
    EXPECT_TRUE(StepUntil([] { return FindComponent<RemoveHMDSceneController>() != nullptr; }, 5));
    // The headset view skips the question altogether: no popup is open once the scene for taking
    // off the headset is there.
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
}

TEST_F(InGameMobile, ClosesEveryPopupWhenTheSceneGoes) {
    (void)PopupDirector::Instance().CreatePopup({.Body = "サーバー接続に失敗しました。", .ButtonLabel1 = "OK"});
    user.WaitFor("サーバー接続に失敗しました。");
    // The popup was opened through the director and not by the controller, so its closing shows
    // that the controller clears popups it didn't open itself.
    controller->Owner().Destroy();
    StepFrames();
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
}

}  // namespace
}  // namespace selvik
