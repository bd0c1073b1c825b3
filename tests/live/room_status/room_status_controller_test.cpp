/*
 * Checks how the room's parameters turn into what the user sees and hears: "iil" into the notice
 * board, "dm" into the camera's mask, "bgm" into music, and "leave_user" and "disable_user_ui"
 * into a request and a lock. Each test enters the room first and then creates the controller,
 * which checks the parameters at once. After that Change sends new ones and steps a frame, in
 * which the controller checks again.
 */
#include "live/room_status/room_status_controller.h"

#include <gmock/gmock.h>

#include "core/sound/external_sound_util.h"
#include "live/room_status/information_in_live_controller.h"
#include "live/room_status/operator_room.h"
#include "platform/render/view/camera.h"
#include "sample_content/sound/sound.h"
#include "support/app.h"
#include "support/content.h"

namespace selvik {
namespace {

class RoomStatus : public OperatorRoom {
protected:
    // Differs from the seat's mask in the dark-mode test, so it shows which of the two was put
    // back.
    static constexpr std::int32_t VENUE_MASK = 0x00FF00FF;

    RoomStatus() {
        app.StartIdle();
        auto& head = SceneObject::Create("Head");
        head.SetTag(Camera::MAIN_TAG);
        camera = &head.AddComponent<Camera>();
        camera->cullingMask = VENUE_MASK;
    }

    Ref<RoomStatusController> Create() {
        controller = RoomStatusController::CreateAndInitialize();
        // Counts the requests instead of leaving. It is set after the controller's first check, so
        // only later checks can be counted.
        controller->requestLeave = [this] { ++leaveRequests; };
        return controller;
    }
    // The room carries the status as a 32-bit integer.
    static std::int32_t Status(InLiveStatus status) { return static_cast<std::int32_t>(status); }

    App app{"room-status"};
    Ref<Camera> camera;
    Ref<RoomStatusController> controller;
    int leaveRequests = 0;
};

TEST_F(RoomStatus, AMissingStatusShowsTheCountdownBoardAtOnce) {
    Enter();
    Create();
    // No frame is stepped after Create, so the board has to come from the creation itself.
    const auto board = controller->InformationInLiveObject();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->countDownRoot->IsActiveSelf());
    for (const auto& hidden : {board->backGroundObject, board->liveEndedRoot, board->livePauseRoot, board->liveStopRoot,
                               board->flexibleMessageRoot})
        EXPECT_FALSE(hidden->IsActiveSelf()) << hidden->Name();
}

TEST_F(RoomStatus, KeepsTheBoardWhileTheStatusStaysAndReplacesItOnAChange) {
    Enter({{"iil", Status(InLiveStatus::Pause)}});
    Create();
    const auto paused = controller->InformationInLiveObject();
    ASSERT_TRUE(paused);
    EXPECT_TRUE(paused->livePauseRoot->IsActiveSelf());
    EXPECT_TRUE(paused->backGroundObject->IsActiveSelf());

    // The same status once more, next to another parameter. The pointers are compared because a
    // new board with the same notice would look alike.
    Change({{"iil", Status(InLiveStatus::Pause)}, {"dm", false}});
    EXPECT_EQ(controller->InformationInLiveObject().Get(), paused.Get());
    EXPECT_TRUE(paused);

    Change({{"iil", Status(InLiveStatus::Stop)}});
    const auto stopped = controller->InformationInLiveObject();
    ASSERT_TRUE(stopped);
    EXPECT_NE(stopped.Get(), paused.Get());
    EXPECT_TRUE(stopped->liveStopRoot->IsActiveSelf());
    EXPECT_FALSE(paused) << "the old board is gone";

    // A status that this client does not know shows an empty board rather than a wrong notice.
    Change({{"iil", std::int32_t{9}}});
    const auto unknown = controller->InformationInLiveObject();
    ASSERT_TRUE(unknown);
    for (const auto& root : {unknown->backGroundObject, unknown->countDownRoot, unknown->liveStopRoot})
        EXPECT_FALSE(root->IsActiveSelf());
}

TEST_F(RoomStatus, DarkModeRestoresTheMaskThatTheCameraHadWhenItStarted) {
    Enter();
    Create();
    EXPECT_EQ(camera->cullingMask, VENUE_MASK) << "no dark mode: the first check gives the mask back unchanged";
    constexpr std::int32_t SEAT_MASK = 0x0F;
    // Changed after the controller was created: a mask remembered at creation would bring back
    // VENUE_MASK at the end instead of this one.
    camera->cullingMask = SEAT_MASK;
    Change({{"dm", true}});
    // The number is 2^23 + 2^5, so bits 23 and 5 alone are set. Neither is in SEAT_MASK, which
    // shows that the mask is replaced and not narrowed.
    EXPECT_EQ(camera->cullingMask, 8388640);
    // If this check stored the mask anew, it would store the dark one, and the seat's mask could
    // not come back below.
    Change({{"dm", true}, {"bgm", ""}});
    EXPECT_EQ(camera->cullingMask, 8388640) << "unchanged dark mode leaves the mask alone";
    Change({{"dm", false}});
    EXPECT_EQ(camera->cullingMask, SEAT_MASK);
}

TEST_F(RoomStatus, MusicByANameThatTheVenueLacksChangesNothingAndAKnownOneFadesIn) {
    // A sound needs both its row in the table and its file; "nowhere" below has neither.
    InstallContent("Corvi", {{"Data/TSV/external_sounds.tsv", "id\nint\n1\t0\tdawn\n"},
                             {"ExternalSounds/dawn.wav", EncodeWav(sample_content::Tone(440, 2))}});
    Enter();
    Create();
    const auto& source = *controller->BgmSource();
    EXPECT_TRUE(source.loop);
    Change({{"bgm", "nowhere"}});
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.Clip());

    Change({{"bgm", "dawn"}});
    EXPECT_EQ(source.Clip(), ExternalSoundUtil::GetAudioClip("dawn"));
    EXPECT_TRUE(source.IsPlaying());
    // One frame into the fade, so the volume has barely left zero.
    EXPECT_LT(source.Volume(), 0.05f);
    StepSeconds(0.5);
    // The fade takes a second to reach 0.5, so half a second gives 0.25; the margin allows for a
    // few frames more or less.
    EXPECT_NEAR(source.Volume(), 0.25f, 0.03f);
    // Together with the half second above this makes 1.1 s, just beyond the end of the fade.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);

    // Empty fades the music out over a second, and only then stops it.
    Change({{"bgm", ""}});
    StepSeconds(0.5);
    EXPECT_NEAR(source.Volume(), 0.25f, 0.03f);
    EXPECT_TRUE(source.IsPlaying());
    StepSeconds(0.6);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(RoomStatus, AsksToLeaveAndPublishesTheLockOnEveryCheck) {
    std::vector<bool> locks;
    // Listens before the controller exists, or the message of its first check would be missed.
    const auto listening = RoomStatusController::OnReceiveDisableInteractionUi::ReceiveGlobal(
        [&](const RoomStatusController::OnReceiveDisableInteractionUi& message) {
            locks.push_back(message.DisableInteractionUi());
        });
    Enter({{"disable_user_ui", true}});
    Create();
    EXPECT_EQ(leaveRequests, 0);
    EXPECT_TRUE(RoomStatusController::IsDisableInteractionButton());
    Change({{"leave_user", true}});
    Change({{"dm", false}});
    Change({{"disable_user_ui", false}});
    // The changes to "leave_user", "dm" and "disable_user_ui" each led to a check with the flag
    // still set, which makes three.
    EXPECT_EQ(leaveRequests, 3) << "the flag is not remembered: each check that finds it asks again";
    Change({{"leave_user", false}});
    EXPECT_EQ(leaveRequests, 3);
    // One entry for the creation and one for each of the four changes; the lock is lifted with the
    // third change, so the fourth entry is the first false.
    EXPECT_THAT(locks, testing::ElementsAre(true, true, true, false, false));
    EXPECT_FALSE(RoomStatusController::IsDisableInteractionButton());
    // The listener refers to the local list, so it has to end before the list does.
    listening.Dispose();
}

}  // namespace
}  // namespace selvik
