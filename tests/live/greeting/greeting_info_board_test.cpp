/*
 * Drives the info board directly, without a controller, and reads the result back from its label
 * and canvas group. The fixture makes a new board for each test and takes it from the board's own
 * Instance. The mode has to be set before a message that names the kind of event, since the board
 * puts that name into the text. The fade test steps time to look at the board part-way and at the
 * end, and the last test puts a camera before it to check the text as drawn.
 */
#include "live/greeting/greeting_info_board.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/util/resources_util.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "support/driver.h"
#include "support/frames.h"

namespace selvik {
namespace {

using namespace std::chrono_literals;

class GreetingBoard : public testing::Test {
protected:
    GreetingBoard() {
        RegisterLayers();
        // Making the board is what fills Instance, so this must come before the next line reads
        // it.
        ResourcesUtil::RequireTemplate("Prefabs/Greeting/GreetingInfoBoard")->Instantiate();
        board = GreetingInfoBoard::Instance;
    }
    std::string Text() const { return board->textComponent->Text(); }

    Ref<GreetingInfoBoard> board;
};

TEST_F(GreetingBoard, WordsTheWaitInWholeMinutes) {
    // An ASSERT, because everything after it dereferences the board.
    ASSERT_TRUE(board) << "it registers itself when it is made";
    board->SetMode(GreetingMode::SendOff);
    EXPECT_EQ(board->ModeName(), "お見送り会");
    struct Row {
        int seconds;
        const char* text;
    };
    // Minutes are rounded down: 59 s is still under one, 60 s is the first to read 1, and 179 s
    // reads 2 although 3 is only a second away.
    for (const auto& row : {Row{0, "お見送り会の順番まで1分未満\nもうしばらくお待ちください"},
                            Row{59, "お見送り会の順番まで1分未満\nもうしばらくお待ちください"},
                            Row{60, "お見送り会の順番までおよそ1分\nもうしばらくお待ちください"},
                            Row{179, "お見送り会の順番までおよそ2分\nもうしばらくお待ちください"}}) {
        board->SetRemainData(row.seconds);
        EXPECT_EQ(Text(), row.text) << row.seconds;
    }
    struct TalkRow {
        float seconds;
        int people;
        const char* text;
    };
    board->SetMode(GreetingMode::PrivateTalk);
    EXPECT_EQ(board->ModeName(), "個別トーク会");
    // The longer form takes fractions of a second and rounds the same way, so 59.9 stays under a
    // minute and 120.5 gives 2.
    for (const auto& row : {TalkRow{59.9f, 3, "ただいま3人待ち\nほしのさんは\n1分未満で開始"},
                            TalkRow{120.5f, 5, "ただいま5人待ち\nほしのさんは\nおよそ2分で開始"}}) {
        board->SetRemainData("ほしの", row.seconds, row.people);
        EXPECT_EQ(Text(), row.text) << row.seconds;
    }
    // Back to the short form after the mode has changed: it must carry the new mode's name, and 90
    // s reads as 1 minute.
    board->SetRemainData(90);
    EXPECT_EQ(Text(), "個別トーク会の順番までおよそ1分\nもうしばらくお待ちください");
}

TEST_F(GreetingBoard, CarriesEachFixedMessage) {
    board->SetMode(GreetingMode::SendOff);
    struct Row {
        // The setters take different arguments, so each row wraps its call, which runs inside the
        // loop just before the text is read.
        std::function<void()> set;
        const char* text;
    };
    for (const auto& row : {
             Row{[&] { board->SetPleaseWait(); }, "開始までしばらくお待ちください"},
             Row{[&] { board->SetAlreadyFinished(); }, "イベントは終了いたしました\nまたのご来場をお待ちしております"},
             Row{[&] { board->SetErrorOccurred(); }, "通信エラーが発生しました\nチケット一覧に戻ります"},
             Row{[&] { board->SetPleaseWaitForTalk("星降る夜のトーク会", "19:30", 4); },
                 "星降る夜のトーク会\n19:30 開始\nあなたの順番は4番です\nもうしばらくお待ちください"},
         }) {
        row.set();
        EXPECT_EQ(Text(), row.text);
    }
    board->SetScheduledTime(DateTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 29)) + 18h + 5min);
    // The minute must be 05 while the hour is left open, so a shift by whole hours into local time
    // still matches.
    EXPECT_THAT(Text(), testing::MatchesRegex("お見送り会開始予定時刻\n[0-2][0-9]:05\n\nしばらくお待ちください"));
}

TEST_F(GreetingBoard, ReadsMarkupOnlyInTheOperatorsMessage) {
    const auto* label = board->textComponent.Get();
    board->SetRemainData("<size=300>ほしの</size>", 30, 1);
    EXPECT_FALSE(label->IsMarkup());
    EXPECT_THAT(Text(), testing::HasSubstr("<size=300>ほしの</size>さんは")) << "the name as it was typed";
    board->SetPleaseWaitForTalk("<size=300>", "19:30", 1);
    EXPECT_FALSE(label->IsMarkup());
    board->SetOperatorMessage("<size=90>お知らせ</size>");
    EXPECT_TRUE(label->IsMarkup());
    // Markup is a state of the label that outlasts a text. If it stayed on here, tags in a name
    // shown later would be read as formatting.
    board->SetPleaseWait();
    EXPECT_FALSE(label->IsMarkup()) << "it goes off again with the next text";
}

TEST_F(GreetingBoard, AFadeInCancelsARunningFadeOut) {
    board->FadeOut();
    // Long enough for the fade to have begun and too short for it to finish, which the alpha below
    // 1 confirms.
    StepSeconds(0.02);
    EXPECT_LT(board->canvasGroup->Alpha(), 1);
    board->FadeIn();
    StepSeconds(0.2);
    // A fade-out still running would by now have switched the board off and brought its alpha to
    // 0.
    EXPECT_TRUE(board->Owner().IsActiveSelf());
    EXPECT_FLOAT_EQ(board->canvasGroup->Alpha(), 1);

    board->FadeOut();
    StepSeconds(0.2);
    EXPECT_FALSE(board->Owner().IsActiveSelf());
    EXPECT_FLOAT_EQ(board->canvasGroup->Alpha(), 0);
    board->FadeIn();
    // Checked with no frame in between: the board is switched on by the call itself, not at the
    // end of the fade.
    EXPECT_TRUE(board->Owner().IsActiveSelf());
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(board->canvasGroup->Alpha(), 1);
}

TEST_F(GreetingBoard, LooksLikeTheRestOfTheApp) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Driver driver("greeting-board");
    auto& head = SceneObject::Create("Head");
    head.SetTag(Camera::MAIN_TAG);
    head.AddComponent<Camera>();
    // Before the board, far enough back for the whole of it.
    head.transform.SetPosition(Vec3(0, 2.75f, -3.2f));
    board->SetMode(GreetingMode::PrivateTalk);
    // 320 s is 5 minutes and 20 seconds, so the board says 5.
    board->SetRemainData("ほしの", 320, 12);
    StepFrames(2);
    auto& label = *board->textComponent;
    EXPECT_TRUE(driver.Sees("ただいま12人待ち\nほしのさんは\nおよそ5分で開始"));
    // The text holds two line breaks, so a count above 3 would mean that a line was too long and
    // wrapped.
    EXPECT_EQ(label.LineCount(), 3) << "each line of the wait on a line of its own";
    driver.Save("wait");
    board->SetOperatorMessage(
        "<size=90>お知らせ</size>\n\n本日はご参加いただき、誠にありがとうございました\n\n画面タップで退出します");
    StepFrames(2);
    EXPECT_TRUE(driver.SeesTextContaining("画面タップで退出します"));
    EXPECT_EQ(label.VisibleCharacterCount(), label.CharacterCount()) << "the whole message fits";
    driver.Save("operator-message");
    // The orientation belongs to the whole program and would carry over into later tests. The
    // checks above are all EXPECTs, so a failed one does not skip this.
    Screen::SetOrientation(ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace selvik
