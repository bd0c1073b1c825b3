/*
 * Takes a fan into a live and follows what she types in the comment bar. A sent comment is looked
 * for in the client's comment cache and, in the first test, also in the request that the server
 * received. The second test has the server move the show to its end, so that the field locks and
 * unlocks with unsent text in it, and only then sends that text.
 */
#include <gmock/gmock.h>

#include "live/comments/live_comment_input_ui.h"
#include "live/comments/live_comment_log_node_data.h"
#include "platform/base/clock.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "platform/ui/widgets/text_field.h"
#include "sample_content/output.h"
#include "support/fan.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";
constexpr char FIELD_HINT[] = "コメントを入力（48文字まで）";
constexpr char THANK_YOU[] = "ご来場ありがとうございました";

/// A fan in the live who writes in the comment bar.
class CommentFieldJourney : public Test {
protected:
    CommentFieldJourney() { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); }

    void Enter() {
        fan.Arrive();
        fan.EnterLiveByTaps(OPEN_LIVE);
        fan.SaveAtRest("live");
    }
    // Searches the scene anew on each call, so the tests hold no reference across frames. With no
    // such field it throws, even from inside a wait's condition.
    static TextField& Bar() {
        for (auto* field : FindComponents<TextField>())
            if (field->Owner().Name() == "CommentField") return *field;
        throw std::runtime_error("no comment field");
    }
    // False until the cache exists. The sender's id must match too, so the same words from another
    // viewer do not count.
    static bool Logged(const std::string& text) {
        return CommentCache::Instance && std::ranges::any_of(CommentCache::Data()->list, [&](const auto& row) {
                   return row->UserUuid == sample::SELVIK_ID && row->Comment == text;
               });
    }

    Fan fan{std::string("comment-field/") + UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(CommentFieldJourney, EnterSendsTheComment) {
    Enter();
    fan.Tap("CommentField");
    fan.Type("最高のライブ！");
    fan.Save("typed");
    fan.PressKey(Key::Enter);
    fan.Watch("the comment", [] { return Logged("最高のライブ！"); }, 5);
    // The cache is the client's side; the request's body shows that the text reached the server as
    // well.
    EXPECT_THAT(fan.server.Requests("/v1/interaction/create_comment"),
                Contains(testing::Field(&DevServer::Request::body, HasSubstr("最高のライブ！"))));
    // Either sign ends the wait, but the check below insists on empty text.
    fan.WaitUntil("the empty field", [&] { return fan.Sees(FIELD_HINT) || Bar().Text().empty(); });
    fan.SaveAtRest("sent");
    EXPECT_EQ(Bar().Text(), "");
}

TEST_F(CommentFieldJourney, TextBeingTypedOutlastsTheShowsEnd) {
    Enter();
    fan.Tap("CommentField");
    fan.Type("アンコール");
    // The last seconds of the finale: the operators lock the interface at the end, and free it when the show begins
    // again.
    fan.server.Control("room_show", R"({"at_ms": 84000})");
    fan.Watch("the show's end", [] { return !Bar().IsInteractable(); }, 20);
    fan.Save("show-ended");
    EXPECT_EQ(Bar().Text(), "アンコール");
    EXPECT_FALSE(fan.Sees(THANK_YOU)) << "the text, not the thanks, shows in the field";
    fan.Watch("the show again", [] { return Bar().IsInteractable(); }, 20);
    // Through the opening, which takes the viewer's camera for a while.
    fan.Watch(8);
    fan.SaveAtRest("show-again");
    EXPECT_EQ(Bar().Text(), "アンコール");
    fan.Tap("SendButton");
    fan.Watch("the comment", [] { return Logged("アンコール"); }, 5);
}

}  // namespace
}  // namespace selvik
