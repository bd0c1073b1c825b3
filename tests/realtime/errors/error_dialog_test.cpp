/*
 * Checks the in-game error dialog from its wording up to its behaviour in a room. The first tests
 * use the manager or the views alone; the fixture at the end enters an in-memory room, sets up the
 * manager the way the room does, and then closes the server to cause real losses. There the
 * connector's events decide what is shown: the dialog appears on an error, animates while a retry
 * is under way, goes when the user is back in, and changes its text when the retries give up.
 */
#include <gmock/gmock.h>

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/util/screen_util.h"
#include "platform/audio/sound_listener.h"
#include "platform/registry.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/xr_display.h"
#include "platform/scene/template.h"
#include "realtime/camera/vr_front_ui.h"
#include "realtime/diagnostics/network_quality_notification.h"
#include "realtime/errors/in_game_error_dialog_manager.h"
#include "realtime/roles/room_setupper_util.h"
#include "support/driver.h"
#include "support/room_visit.h"

namespace selvik {
namespace {

// Registered before a prefab is instantiated, so that the components named in it can be created.
void RegisterViews() {
    RegisterPlatform();
    ComponentRegistry::Add<InGameErrorDialogManager, ErrorUI, ReconnectAnimation, NetworkQualityNotification>();
}

TEST(ErrorDialog, SaysWhatHappenedAndWhatToDo) {
    InGameErrorDialogManager manager;
    // The second argument is the closing line for errors the user has to act on; the line shown
    // while retrying is the manager's own.
    manager.Initialize("", "チケット一覧に戻ります");
    EXPECT_EQ(manager.SuffixMessageWhenRetry(), "そのまましばらくお待ちください");
    using enum ConnectionStatus;
    using enum RoomErrorStatus;
    // FAILURE and CANNOT_CREATE_ROOM have no sentence of their own and appear by name. A missing
    // reason leaves its line empty, which gives two line breaks in a row. Statuses that are no
    // specific failure fall back to the general message.
    struct Row {
        ConnectionStatus status;
        std::optional<RoomErrorStatus> reason;
        const char* text;
    };
    // Without a connector that reconnects, every message ends in what the user has to do.
    for (const auto& row : {
             Row{DisconnectedFromServer, {}, "サーバーとの接続が切れたため再接続中です\nチケット一覧に戻ります"},
             Row{DisconnectedFromRoom, {}, "サーバーとの接続が切れたため再接続中です\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, ROOM_NOT_FOUND, "入場に失敗しました\nルームが見つかりません\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, PLAYER_ALREADY_JOINED, "入場に失敗しました\n既に入室済みです\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, PLAYER_UNJOINED, "入場に失敗しました\n入室していません\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, FAILURE, "入場に失敗しました\nFAILURE\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, CANNOT_CREATE_ROOM, "入場に失敗しました\nCANNOT_CREATE_ROOM\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, {}, "入場に失敗しました\n\nチケット一覧に戻ります"},
             Row{UnknownError, {}, "通信エラーです\nチケット一覧に戻ります"},
             Row{AfterServerConnect, {}, "通信エラーです\nチケット一覧に戻ります"},
         })
        EXPECT_EQ(manager.messageFromConnectionStatus(row.status, row.reason), row.text) << NameOf(row.status);
}

TEST(ErrorDialog, AnimatesOneDotMoreEveryHalfSecond) {
    RegisterViews();
    auto& ui = *SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/Error/OverlayErrorUI"))
                    .GetComponent<ErrorUI>();
    EXPECT_FALSE(ui.IsReconnectAnimationShown());
    ui.ShowReconnectAnimation();
    auto& label = *ui.Owner().Find("Card/Reconnecting")->GetComponent<Label>();
    std::vector<std::string> seen;
    // Shifts the samples off the half seconds at which the dots change, so none falls right on a
    // change. Every state is then seen twice, and at 2.1 s the label has begun again without dots.
    StepSeconds(0.1);
    for (int step = 0; step < 9; ++step) {
        seen.push_back(label.Text());
        StepSeconds(0.25);
    }
    // At 0.1, 0.35, ... 2.1 s.
    EXPECT_THAT(seen, testing::ElementsAre("接続中", "接続中", "接続中.", "接続中.", "接続中..", "接続中..",
                                           "接続中...", "接続中...", "接続中"));
    ui.ShowMessage("入場に失敗しました\nルームが見つかりません");
    // The message stays whole: its first line is not split off as a title.
    EXPECT_EQ(ui.Title()->Text(), "");
    EXPECT_EQ(ui.ErrorMessage()->Text(), "入場に失敗しました\nルームが見つかりません");
}

TEST(ErrorDialog, LooksLikeTheRestOfTheApp) {
    RegisterViews();
    Driver driver("error-dialog");
    auto& ui = *SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/Error/OverlayErrorUI"))
                    .GetComponent<ErrorUI>();
    ui.ShowReconnectAnimation();
    InGameErrorDialogManager manager;
    ui.ShowMessage("サーバーとの接続が切れたため再接続中です\n" + manager.SuffixMessageWhenRetry());
    // Past the second change, at 1 s, so two dots are showing.
    StepSeconds(1.1);
    EXPECT_TRUE(driver.Sees("接続中.."));
    driver.Save("reconnecting");
    ui.HideReconnectAnimation();
    ui.ShowMessage("再接続に失敗しました\nチケット一覧に戻ります");
    StepSeconds(0.2);
    EXPECT_FALSE(driver.Sees("接続中.."));
    driver.Save("reconnect-failed");
    ui.Owner().Destroy();

    auto& notice = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("UI/NetworkQualityNotification"));
    auto& group = *notice.GetComponent<UiGroup>();
    StepFrames();
    // The notice pulses: nearly invisible at first, full after about 0.3 s, and fading again 0.6 s
    // later.
    EXPECT_LT(group.Alpha(), 0.2f);
    StepSeconds(0.3);
    EXPECT_EQ(group.Alpha(), 1);
    driver.Save("network-notice");
    StepSeconds(0.6);
    EXPECT_LT(group.Alpha(), 0.9f);
    notice.SetActive(false);
    // Taken after deactivating; time then passes, and the alpha must not move.
    const float left = group.Alpha();
    StepSeconds(0.3);
    EXPECT_EQ(group.Alpha(), left) << "the pulse stops with the notice";
    notice.SetActive(true);
    // No frame is stepped in between, so activating the notice has to reset the alpha itself.
    EXPECT_EQ(group.Alpha(), 0) << "and starts again from nothing";
}

/// The dialog as the room set-up makes it, once the user is in the room.
class ErrorDialogInRoom : public VisitInMemoryRoom {
protected:
    // The room is entered first, because the set-up hooks the dialog to a visit that is already
    // under way.
    ErrorDialogInRoom() {
        Enter();
        manager = RoomSetupperCommonProcess::commonInitialize("Prefabs/Error/MobileInGameErrorDialogManager",
                                                              "チケット一覧に戻ります");
    }
    // The display is shared by the whole process, so a device loaded by one test would otherwise
    // still be there for the next.
    ~ErrorDialogInRoom() override { XrDisplay::Current().LoadDevice(""); }

    // CurrentUI is empty while no dialog is up, which reads as an empty text here and as no
    // animation below.
    std::string Shown() const { return manager->CurrentUI() ? manager->CurrentUI()->ErrorMessage()->Text() : ""; }
    bool Animates() const { return manager->CurrentUI() && manager->CurrentUI()->IsReconnectAnimationShown(); }
    // Counts inactive dialogs too, so one that was merely hidden would not pass for gone.
    static int Dialogs() { return static_cast<int>(FindComponents<ErrorUI>(Inactive::Include).size()); }

    Ref<InGameErrorDialogManager> manager;
};

TEST_F(ErrorDialogInRoom, ShowsALossWhileReconnectingAndGoesWhenBackIn) {
    // Allowed before the loss, so the text asks the user to wait instead of naming what to do
    // next.
    connector->SetEnableAutoReconnect(true);
    server.Close();
    StepFrames(2);
    EXPECT_EQ(Shown(), "サーバーとの接続が切れたため再接続中です\nそのまましばらくお待ちください");
    EXPECT_TRUE(Animates());
    EXPECT_EQ(manager->CurrentUI()->Owner().Parent(), nullptr) << "an overlay";
    ASSERT_TRUE(StepUntil([&] { return !manager->CurrentUI(); }, 3));
    StepFrames(1);
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(ErrorDialogInRoom, KeepsOneDialogForErrorsInARowAndSaysWhenReconnectingGaveUp) {
    // While the role starts nothing is retried: both errors are shown, one after the other.
    server.Close();
    StepFrames(3);
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_EQ(Shown(), "サーバーとの接続が切れたため再接続中です\nチケット一覧に戻ります");
    EXPECT_FALSE(Animates());

    // Enough refusals to outlast the retries, so that reconnecting ends by giving up; 32 s is past
    // its limit of 30.
    answers.assign(100, Answer::Refuse);
    connector->SetEnableAutoReconnect(true);
    StepSeconds(32);
    EXPECT_EQ(Shown(), "再接続に失敗しました\nチケット一覧に戻ります");
    EXPECT_FALSE(Animates());
    // The final message replaces the text of the dialog already shown; no second one is stacked on
    // it.
    EXPECT_EQ(Dialogs(), 1);
}

TEST_F(ErrorDialogInRoom, FloatsBeforeTheHeadsetCameraAndFallsBackToTheOverlayWithoutOne) {
    XrDisplay::Current().LoadDevice("cardboard");
    // Switched on separately from loading the device, before the loss, because the kind of dialog
    // is chosen when it is made.
    XrDisplay::Current().isEnabled = true;
    connector->SetEnableAutoReconnect(true);
    server.Close();
    StepFrames(2);
    ASSERT_TRUE(manager->CurrentUI());
    EXPECT_FALSE(manager->CurrentUI()->Owner().GetComponent<VRFrontUI>()) << "no camera in the headset: an overlay";
    // The first loss must be over before the next one, so that a new dialog is made with the
    // camera present.
    ASSERT_TRUE(StepUntil([&] { return !manager->CurrentUI(); }, 3));

    // The headset turns the camera itself; the rig above it turns with the body.
    auto& rig = SceneObject::Create("Rig");
    auto& head = SceneObject::Create("Head", &rig);
    head.AddComponent<Camera>();
    head.AddComponent<SoundListener>();
    server.Close();
    StepFrames(2);
    ASSERT_TRUE(manager->CurrentUI());
    auto& dialog = manager->CurrentUI()->Owner();
    ASSERT_TRUE(dialog.GetComponent<VRFrontUI>());
    EXPECT_LT(distance(dialog.transform.Position(), Vec3(0, 0, 1.5f)), 1e-3f) << "it appears ahead of the eyes";
    EXPECT_TRUE(Animates());
    {
        // A headset holds the phone on its side; pictured while the dialog stands ahead of the eyes.
        Driver driver("error-dialog-vr");
        ScreenUtil::ChangeScreenOrientation(ScreenOrientation::LandscapeLeft);
        StepFrames(2);
        driver.Save("in-front-of-the-eyes");
        ScreenUtil::ChangeScreenOrientation(ScreenOrientation::Portrait);
    }
    // It follows a turn of the head smoothly, not at once; the reconnect ends it after a second.
    rig.transform.SetRotation(AngleAxis(90, UP));
    // Where the dialog belongs after a quarter turn: 1.5 ahead along x instead of z. It starts
    // about 1.5 × √2 = 2.12 away from there.
    const float away = distance(dialog.transform.Position(), Vec3(1.5f, 0, 0));
    // Short enough to stay within that second: `dialog` refers to an object that goes when the
    // reconnect succeeds.
    StepSeconds(0.7);
    const float left = distance(dialog.transform.Position(), Vec3(1.5f, 0, 0));
    // Between a fifth and seven tenths of the way is still left, roughly 0.42 to 1.48: the dialog
    // has clearly moved but has not jumped to its place.
    EXPECT_LT(left, away * 0.7f);
    EXPECT_GT(left, away * 0.2f);
    rig.transform.SetRotation(Quat());
}

}  // namespace
}  // namespace selvik
