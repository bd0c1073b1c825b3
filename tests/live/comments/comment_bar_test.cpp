/*
 * Drives the comment bar as a user would, by taps and typing, against a test server, and follows
 * what leaves it: requests, usage events, sent rows and toasts. The fixture signs in, builds a
 * canvas holding the bar and records two global messages in `sent` and `toasts`. Sending anything
 * blocks all input for a cool time of three seconds, and messages from the room can lock or
 * release the same input. Replies arrive some frames after a tap, so tests wait with `StepUntil`
 * before reading `sent`.
 */
#include <gtest/gtest.h>

#include "core/visit/in_game_option.h"
#include "live/comment_log/live_toaster.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/gifts/live_gift_popups.h"
#include "live/room_status/room_status_controller.h"
#include "platform/render/screen.h"
#include "support/canvas_from_yaml.h"
#include "support/popups_test.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

constexpr const char* CREATE_COMMENT = "/v1/interaction/create_comment";
constexpr const char* CREATE_STAMP = "/v1/interaction/create_stamp";

/// The bar along the bottom of a landscape screen, in a live of the sample account.
struct CommentBarThread : ServiceTest {
    CommentBarThread() {
        RegisterLayers();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        SignIn();
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        auto option = std::make_shared<InGameOption>();
        option->EventID = sample::OPEN_LIVE;
        InGameOptionObject::Create<InGameOptionObject>(option);
        CommentCache::Create<CommentCache>();
        auto& canvas = TemplateFromYaml(R"(
Canvas: {referenceSize: [2790, 1500]}
children:
  - {name: Stage, Image: {gradient: ["#2A1A5E", "#0A0D24"], gradientAngle: 180}}
  - template: Prefabs/InGameUI/Parts/CommentBar
)")
                           ->Instantiate();
        bar = canvas.Find("CommentBar")->GetComponent<LiveCommentInputUI>();
        // The bar is initialised only after sign-in, the in-game option and the comment cache are
        // in place, since the tests expect it to work with that user, event and log.
        bar->Init();
        LiveCommentInputUI::OnSendComment::ReceiveGlobal([this](const auto& message) {
            sent.push_back(message.param1);
        }).AddTo(guard);
        LiveToaster::RegisterToasterMessage::ReceiveGlobal([this](const auto& message) {
            toasts.emplace_back(message.param1, message.param2);
        }).AddTo(guard);
        StepFrames(2);
    }
    // `sent` and `toasts` are declared after `guard` and so are destroyed before it. Disposing in
    // the body ends the subscriptions while the vectors they write to still exist.
    ~CommentBarThread() override { guard.Dispose(); }

    /// And puts the keyboard away, whose Enter would send.
    void Type(std::string_view text) {
        user.Tap("CommentField");
        user.Type(text);
        user.PressKey(Key::Escape);
    }
    const std::string& FieldText() const { return user.Find("CommentField")->GetComponent<TextField>()->Text(); }
    /// Whether the bar, the phrase buttons and the stamp buttons take taps, each the same.
    bool InputEnabled() {
        const bool
            field = bar->Owner().Find("InputRow/FieldCard/CommentField")->GetComponent<TextField>()->IsInteractable(),
            gift = bar->Owner().Find("InputRow/GiftButton")->GetComponent<Button>()->IsInteractable();
        // These expectations run on each call, so every test that asks for the state also checks
        // that no control has fallen out of step. A mismatch fails the test but still returns the
        // field's state.
        EXPECT_EQ(field, gift);
        for (const auto& phrase : bar->Owner().Find("Lists/FixedPhraseList/Content")->Children())
            EXPECT_EQ(phrase->GetComponent<LiveFixedPhraseNode>()->IsInteractable(), field);
        for (const auto& node : Stamps()->Nodes()) EXPECT_EQ(node->IsInteractable(), field);
        return field;
    }
    LiveStampListUI* Stamps() const { return bar->Owner().Find("Lists/StampList")->GetComponent<LiveStampListUI>(); }
    static void RoomLocks(bool locked) {
        // Publishes the message the room would send. Tests step at least one frame afterwards
        // before they read the state.
        RoomStatusController::OnReceiveDisableInteractionUi::Instance(locked).PublishGlobal();
    }

    static std::string PictureFolder() {
        return std::string("comment-bar/") + testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    Driver user{PictureFolder()};
    FakeShell& shell = FakeShell::Create();
    LiveCommentInputUI* bar = nullptr;
    CompositeDisposable guard;
    std::vector<std::shared_ptr<LiveCommentLogNodeData>> sent;
    std::vector<std::pair<std::string, LiveToaster::DisplayPosition>> toasts;
};

TEST_F(CommentBarThread, ASentCommentBlocksEveryInputForThreeSeconds) {
    user.Save("empty");
    Type("最高の夜！");
    user.Save("typing");
    user.Tap("SendButton");
    EXPECT_FALSE(InputEnabled());
    StepSeconds(2.5);
    EXPECT_FALSE(InputEnabled());
    // At 2.5 s the input was still blocked; one more second at most brackets the end of the cool
    // time between 2.5 s and 3.5 s.
    ASSERT_TRUE(StepUntil([&] { return InputEnabled(); }, 1));
    ASSERT_TRUE(StepUntil([&] { return !sent.empty(); }, 5));
    EXPECT_EQ(sent[0]->Comment, "最高の夜！");
    EXPECT_EQ(sent[0]->UserName, sample::NICKNAME);
    EXPECT_EQ(CommentCache::Data()->list.size(), 1u);
    EXPECT_EQ(FieldText(), "");
    EXPECT_TRUE(user.Sees(LiveCommentInputUI::TEXT_INPUT_COMMENT));
    EXPECT_EQ(server.Requests(CREATE_COMMENT).size(), 1u);
    EXPECT_EQ(UsageEvents().back(), R"(log_comment {"event_id":1,"comment_type":"Free"})");
}

TEST_F(CommentBarThread, ASendErrorEnablesInputAtOnceAndKeepsTheText) {
    // A 503 is reported in a popup, unlike the 429 used for stamps further down, which still
    // yields a row.
    server.Fail(CREATE_COMMENT, 503, "{}");
    Type("アンコール！");
    user.Tap("SendButton");
    user.WaitFor("コメントの送信に失敗しました\n通信環境をお確かめのうえ再度「送信」ボタンを押してください");
    user.Tap("OK");
    StepFrames(2);
    // No time is stepped to sit out a cool time here: the failure itself must lift the block, and
    // the kept text lets the user press send again.
    EXPECT_TRUE(InputEnabled());
    EXPECT_EQ(FieldText(), "アンコール！");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(CommentCache::Data()->list.empty());
}

TEST_F(CommentBarThread, TheOperatorsLockHoldsPastTheCoolTimeUntilItsRelease) {
    Type("またね");
    user.Tap("SendButton");
    // Waits for the comment to go through first, so that the lock alone is what holds the input
    // afterwards.
    ASSERT_TRUE(StepUntil([&] { return !sent.empty(); }, 5));
    RoomLocks(true);
    StepFrames(2);
    EXPECT_FALSE(InputEnabled());
    EXPECT_FALSE(user.CanTap("ToggleButton"));
    EXPECT_TRUE(user.Sees(LiveCommentInputUI::TEXT_THANK_YOU_FOR_COMING));
    user.Save("operator-locked");
    // A greyed chip still hides what is behind it, such as the name plates of the crowd.
    const Rect chip = bar->Owner().Find("Lists/FixedPhraseList/Content")->Child(0).GetComponent<Box>()->ScreenRect();
    // A point 12 pixels in from the chip's left edge at mid height, meant to show the chip's own
    // fill.
    const Vec2 inside{chip.min.x + 12, chip.Center().y};
    const Color overStage = user.ColorAt(inside);
    SceneObject& stage = *bar->Owner().Parent()->Find("Stage");
    // With the stage hidden, a translucent chip would change colour at that point; an equal colour
    // shows that it is opaque.
    stage.SetActive(false);
    EXPECT_EQ(user.ColorAt(inside), overStage);
    stage.SetActive(true);
    // Four seconds outlast the three of the cool time, so only the operator's lock can still be
    // blocking.
    StepSeconds(4);
    EXPECT_FALSE(InputEnabled());

    RoomLocks(false);
    StepFrames(1);
    EXPECT_TRUE(InputEnabled());
    EXPECT_TRUE(user.CanTap("ToggleButton"));
    EXPECT_TRUE(user.Sees(LiveCommentInputUI::TEXT_INPUT_COMMENT));
}

TEST_F(CommentBarThread, TheRoomsMessageEndsARunningCoolTimeOrRestartsIt) {
    // A phrase is sent by the tap itself, without the send button, and starts the same cool time
    // as typed text.
    user.Tap("最高！");
    EXPECT_FALSE(InputEnabled());
    EXPECT_TRUE(user.Sees(LiveCommentInputUI::TEXT_PLEASE_WAIT));
    user.Save("phrase-cool-time");
    RoomLocks(false);
    StepFrames(1);
    EXPECT_TRUE(InputEnabled());
    // Releasing the input does not cancel the send already under way; its row still arrives.
    ASSERT_TRUE(StepUntil([&] { return !sent.empty(); }, 5));
    EXPECT_EQ(sent[0]->Comment, "最高！");
    EXPECT_EQ(UsageEvents().back(), R"(log_comment {"event_id":1,"comment_type":"Fixed"})");

    // Each locking message starts the cool time again; the release alone ends it.
    RoomLocks(true);
    StepSeconds(2);
    RoomLocks(true);
    StepSeconds(2);
    // Now 4 s after the first lock but only 2 s after the second.
    EXPECT_FALSE(InputEnabled());
    RoomLocks(false);
    StepFrames(1);
    EXPECT_TRUE(InputEnabled());
}

TEST_F(CommentBarThread, BlankTextIsNotSentAndTheFortyNinthCharacterIsRefused) {
    // The blanks include an ideographic space (U+3000), so a check for ASCII spaces alone would
    // let this text through.
    Type("   \u3000 ");
    user.Tap("SendButton");
    // One second is shorter than the cool time, so enabled input here also shows that none was
    // started.
    StepSeconds(1);
    EXPECT_TRUE(InputEnabled());
    EXPECT_TRUE(server.Requests(CREATE_COMMENT).empty());

    // Empties the field so that the 48 characters below are counted from nothing.
    user.Tap("ClearButton");
    EXPECT_EQ(FieldText(), "");
    const std::string full(48, 'a');
    // The last character differs from the rest, so the comparison shows that the 49th was dropped
    // and the first 48 kept. It raises exactly one toast.
    Type(full + "b");
    EXPECT_EQ(FieldText(), full);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, "文字数制限を超えています");
    EXPECT_EQ(toasts[0].second, LiveToaster::DisplayPosition::TopCenter);
}

TEST_F(CommentBarThread, TypedTextIsFilteredShownLiterallyAndSharedWithTheGiftPopup) {
    Type("<size=90>大</size>♪");
    // The note sign is replaced by a white square (U+25A1), while the markup stays in the text and
    // is displayed as typed instead of enlarging it.
    EXPECT_EQ(FieldText(), "<size=90>大</size>\u25A1");
    EXPECT_TRUE(user.Sees("<size=90>大</size>\u25A1"));
    EXPECT_EQ(LiveGiftCommentInputPopup::NowInputComment, FieldText());

    // What the gift popup's field held comes back when it closes.
    LiveGiftCommentInputPopup::NowInputComment = "おめでとう";
    // The shared string is only read back on this message; assigning it alone is not what the test
    // relies on.
    LiveGiftCommentInputPopup::OnClosed::Instance().PublishGlobal();
    EXPECT_EQ(FieldText(), "おめでとう");
}

TEST_F(CommentBarThread, TheToggleShowsTheStampsAndATapSendsOne) {
    ASSERT_EQ(Stamps()->Nodes().size(), 8u);
    EXPECT_TRUE(bar->IsShowingFixedPhraseList());
    user.Tap("ToggleButton");
    StepFrames(2);
    EXPECT_FALSE(bar->IsShowingFixedPhraseList());
    EXPECT_FALSE(user.Sees("最高！"));
    user.Save("stamps");

    // A rate-limited stamp is still logged, with the signed-in user as its sender.
    server.Fail(CREATE_STAMP, 429);
    // Stamps are tapped by position, at the centre of the third node, whose code is 2.
    user.TapAt(Stamps()->Nodes()[2]->Owner().GetComponent<Box>()->ScreenRect().Center());
    EXPECT_FALSE(InputEnabled());
    ASSERT_TRUE(StepUntil([&] { return !sent.empty(); }, 5));
    EXPECT_EQ(sent[0]->CommentTypeProp, LiveCommentLogNodeData::CommentType::Stamp);
    EXPECT_EQ(sent[0]->StampCode, 2);
    EXPECT_EQ(sent[0]->UserUuid, sample::SELVIK_ID);

    user.Tap("ToggleButton");
    StepFrames(2);
    EXPECT_TRUE(user.Sees("最高！"));
}

TEST_F(CommentBarThread, TheUsersUploadedIconIsShownBesideTheField) {
    auto* picture = bar->Owner().Find("InputRow/UserIcon/UserIconPicture");
    EXPECT_FALSE(picture->IsActiveSelf());
    // This is a copy of the cached user; the change takes effect through `UpdateUser`, and the
    // second `Init` makes the bar load the new picture.
    auto signedIn = *UserCache::Instance().UserProperty().Get();
    signedIn.IconUrlLarge = server.Url() + "/pictures/icon-2.png";
    UserCache::Instance().UpdateUser(signedIn);
    bar->Init();
    ASSERT_TRUE(StepUntil([&] { return picture->IsActiveSelf(); }, 5));
    EXPECT_TRUE(picture->GetComponent<Image>()->GetTexture());
    user.Save("own-icon");
}

// Needs no fixture, as the paths come from static functions. Codes are padded with zeros to four
// digits, 12 giving 0012, and longer ones are left whole, so 12345 keeps its five.
TEST(LiveButtonLists, AssetNamesCarryTheContentCodeInAtLeastFourDigits) {
    EXPECT_EQ(LiveFixedPhraseListUI::AssetPath(12), "ScriptableObjects/LiveUI/fixedphrasesetting0012");
    EXPECT_EQ(LiveStampListUI::AssetPath(12), "ScriptableObjects/LiveUI/stampsetting0012");
    EXPECT_EQ(LiveFixedPhraseListUI::AssetPath(12345), "ScriptableObjects/LiveUI/fixedphrasesetting12345");
    EXPECT_EQ(LiveStampListUI::AssetPath(12345), "ScriptableObjects/LiveUI/stampsetting12345");
}

}  // namespace
}  // namespace selvik
