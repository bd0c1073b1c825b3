/*
 * Drives a WebView on a canvas against a scripted local server and judges it by its callbacks, its
 * laid-out marks, its colours on screen and the addresses handed to the device. Serve registers a
 * reply, Show loads it through Open, and AwaitPage steps frames until Progress reaches 100; after
 * that ShownPage can be read. The callbacks append to one shared event list, which Open clears and
 * taps do not, so the events of a tap follow those of the load before it.
 */
#include "platform/web/web_view.h"

#include <csignal>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "platform/render/display.h"
#include "platform/render/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/web/layout_process.h"
#include "support/dev_server.h"
#include "support/driver.h"
#include "support/fake_device.h"
#include "support/scripted_server.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string Repeated(std::string_view text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

/// The selvik-page processes that this one has started.
/// Whole, which reading by a file's size would not give.
std::optional<std::string> ReadProcFile(pid_t id, const char* name) {
    std::ifstream file("/proc/" + std::to_string(id) + "/" + name);
    // A process can end between being listed and being read, and some files need permission; both
    // give an empty optional instead of a failure.
    if (!file) return {};
    return std::string(std::istreambuf_iterator<char>(file), {});
}

/// The selvik-page processes that this one has started.
std::vector<pid_t> PageProcesses() {
    std::vector<pid_t> found;
    // Linux lists children under the thread that started them, so the lists of all threads are
    // read, not just the main one's.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream children(task.path() / "children");
        for (pid_t id = 0; children >> id;)
            if (ReadProcFile(id, "comm").value_or("").starts_with("selvik-page")) found.push_back(id);
    }
    return found;
}

class WebViewTest : public testing::Test {
protected:
    // The callbacks capture this and write to events, so the view must not call them after the
    // fixture is gone.
    WebViewTest() {
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        view = &SceneObject::Create("Web", &canvas).AddComponent<WebView>();
        view->OnLoadStart([this](const std::string& url) { events.push_back("start " + PathOf(url)); });
        view->OnLoadEnd([this](const std::string& url) { events.push_back("end " + PathOf(url)); });
        view->OnError([this](const std::string& url, const std::string&) { events.push_back("error " + PathOf(url)); });
    }

    // Keeps what follows the last slash, query included: "/a/one" becomes "/one" and "/endless?1"
    // stays whole. An address without a slash would throw from substr.
    static std::string PathOf(const std::string& url) { return url.substr(url.rfind('/')); }

    void Serve(const std::string& path, std::string body) {
        server.On(path, {.body = std::move(body), .headers = {{"Content-Type", "text/html"}}});
    }
    // If Progress is already 100, as after a jump within the page, the wait is skipped and two
    // frames pass. A failed ASSERT leaves just this helper; the calling test goes on.
    void AwaitPage() {
        // A layout that runs to its limit can take longer than one wait on a busy machine.
        for (int round = 0; round < 8 && view->Progress() < 100; ++round)
            std::ignore = StepUntil([&] { return view->Progress() == 100; });
        ASSERT_EQ(view->Progress(), 100);
        StepFrames(2);
    }
    void Open(const std::string& url) {
        // Cleared before Load, because the start callback belongs to the new list.
        events.clear();
        view->Load(url);
        AwaitPage();
    }
    void Show(std::string html) {
        Serve("/page", std::move(html));
        Open(server.Url("/page"));
    }

    // Page coordinates count down from the top left corner, the box's local ones count up, hence
    // the negated y. The scroll offset is added after the zoom because it is in the box's units: a
    // page point at y = 10 lies 10 * ZOOM below the corner, less what has been scrolled.
    Vec2 OnScreen(Vec2 onPage) const {
        const Box& box = view->GetBox();
        const Vec2 fromCorner = Vec2(onPage.x, -onPage.y) * WebView::ZOOM + Vec2(0, view->ScrollOffset());
        return box.LocalToScreen(box.LocalRect().At({0, 1}) + fromCorner);
    }
    // The word must equal the whole text of a mark, and the first match is tapped in its middle.
    // Nothing is scrolled into view, so the mark has to be on screen already.
    void TapText(std::string_view word) {
        const auto& marks = view->ShownPage().marks;
        const auto mark = std::ranges::find(marks, word, &web::Mark::text);
        ASSERT_NE(mark, marks.end()) << word;
        driver.TapAt(OnScreen({mark->area.x + mark->area.width / 2, mark->area.y + mark->area.height / 2}));
        AwaitPage();
    }
    // Joins text marks that share a bottom edge into one line, in the order of the marks; the map
    // sorts the lines from top to bottom.
    std::vector<std::string> Lines() const {
        std::map<int, std::string> byHeight;
        for (const auto& mark : view->ShownPage().marks)
            if (mark.kind == web::Mark::Kind::Text) byHeight[mark.area.Bottom()] += mark.text;
        std::vector<std::string> texts;
        texts.reserve(byHeight.size());
        for (const auto& [y, text] : byHeight) texts.push_back(text);
        return texts;
    }

    Driver driver{"web"};
    ScriptedServer server;
    // A plain pointer to the component on the "Web" object, which the fixture does not delete.
    WebView* view;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, FollowsLinksAndWalksItsHistory) {
    // The margin keeps the link on screen after the wheel has turned, and the tall block gives the
    // page something to scroll. From /a/one, "../moved" leads to /moved.
    Serve("/a/one", R"(<p style="margin-top: 300px"><a href="../moved">next</a><div style="height: 3000px"></div>)");
    server.On("/moved", {.status = 302, .headers = {{"Location", "/b/two"}}});
    Serve("/b/two", R"(<a href="#end">down</a><p id="end" style="margin: 2000px 0">end</p><hr>)");
    Open(server.Url("/a/one"));
    EXPECT_FALSE(view->CanGoBack() || view->CanGoForward());
    driver.Wheel("Web", {0, -2});
    StepSeconds(1);
    // Read after a second, when the scrolling has had time to settle, since going back must
    // restore exactly this value.
    const float leftAt = view->ScrollOffset();
    EXPECT_GT(leftAt, 100);

    TapText("next");
    // A redirect starts under the address that was asked for and ends under the one that answered.
    EXPECT_THAT(events, ElementsAre("start /one", "end /one", "start /moved", "end /two"));
    EXPECT_EQ(view->ScrollOffset(), 0);
    TapText("down");
    EXPECT_GT(view->ScrollOffset(), 2000 * WebView::ZOOM);
    // The page, the redirect and its target make three; the jump to "#end" asked the server for
    // nothing.
    EXPECT_EQ(server.Requests().size(), 3);

    // The jump within the page has a history entry of its own. Leaving it needs no load, so the
    // offset is right at once, while the second step back loads /a/one again and has to be
    // awaited.
    view->GoBack();
    EXPECT_EQ(view->ScrollOffset(), 0);
    view->GoBack();
    AwaitPage();
    EXPECT_EQ(view->ScrollOffset(), leftAt);
    EXPECT_TRUE(!view->CanGoBack() && view->CanGoForward());

    // A reload fetches the page anew but keeps the entries ahead of it; a load of another address,
    // further down, drops them.
    Serve("/a/one", "changed");
    view->Reload();
    AwaitPage();
    EXPECT_THAT(Lines(), ElementsAre("changed"));
    EXPECT_TRUE(view->CanGoForward());
    Show("elsewhere");
    EXPECT_FALSE(view->CanGoForward());
}

TEST_F(WebViewTest, ANewLoadReplacesOneThatHangsAndSurvivesBeingSwitchedOff) {
    server.On("/slow", {.fault = ScriptedReply::Fault::Stall});
    Serve("/quick", "quick");
    view->Load(server.Url("/slow"));
    StepFrames(3);
    EXPECT_LT(view->Progress(), 100);
    view->Load(server.Url("/quick"));
    // Switched off while the second load is under way; it must still finish once the object is
    // active again.
    view->Owner().SetActive(false);
    server.Release();
    StepFrames();
    view->Owner().SetActive(true);
    AwaitPage();
    // The replaced load leaves nothing but its start: neither an end nor an error follows, even
    // after Release.
    EXPECT_THAT(events, ElementsAre("start /slow", "start /quick", "end /quick"));
}

TEST_F(WebViewTest, FetchesOnlyFromTheWebAndOpensMailOnlyOnATap) {
    Show(R"(<link rel="stylesheet" href="file:///etc/passwd"><img src="mailto:x@selvik.example">
            <p><a href="file:///etc/passwd">file</a><p><a href="mailto:help@selvik.example">mail</a>)");
    // A mailto address as a picture's source must not open the mail app just because the page is
    // shown.
    EXPECT_THAT(FakeDevice::Current().openedUrls, IsEmpty());
    TapText("file");
    TapText("mail");
    EXPECT_THAT(FakeDevice::Current().openedUrls, ElementsAre("mailto:help@selvik.example"));
    // Neither tap started a load, so the list still holds just the events from Show.
    EXPECT_THAT(events, ElementsAre("start /page", "end /page"));
    Open("file:///etc/passwd");
    EXPECT_THAT(events, ElementsAre("start /passwd", "error /passwd"));
}

TEST_F(WebViewTest, KeepsToItsSiteAndHandsTheMailAppOnlyAnAddressAndASubject) {
    // A second server has an address of its own, which makes it another site to the view.
    ScriptedServer elsewhere;
    elsewhere.On("/page", {.body = "elsewhere", .headers = {{"Content-Type", "text/html"}}});
    server.On("/away", {.status = 302, .headers = {{"Location", elsewhere.Url("/page")}}});
    const std::string mails[] = {
        "mailto:help@selvik.example?cc=a@evil.example&subject=%E8%B3%AA%E5%95%8F%0Dof&body=hi&attach=/etc/passwd",
        "mailto:?attach=/etc/passwd",
        "mailto:help@selvik.example%0ABcc:a@evil.example",
    };
    Show("<body style='background-color: #00ff00'><link rel='stylesheet' href='" + elsewhere.Url("/red.css") +
         "'><img src='" + elsewhere.Url("/spy.png") + "'><p><a href='" + elsewhere.Url("/page") +
         "'>other</a><p><a href='/away'>moved</a><p><a href='" + mails[0] + "'>mail</a><p><a href='" + mails[1] +
         "'>attach</a><p><a href='" + mails[2] + "'>bcc</a>");
    // The foreign style sheet and picture are each reported as an error, yet the page itself still
    // ends normally.
    EXPECT_THAT(events, ElementsAre("start /page", "error /red.css", "error /spy.png", "end /page"));
    EXPECT_EQ(driver.ColorAt(OnScreen({300, 10})), (Color{0, 1, 0}));

    TapText("other");
    TapText("mail");
    TapText("attach");
    TapText("bcc");
    // Four taps leave three entries, so one of the last two mails opens nothing. In the first mail
    // the address and subject survive, cc, body and attach are dropped, and the encoded line break
    // %0D becomes a space, %20.
    EXPECT_THAT(
        FakeDevice::Current().openedUrls,
        ElementsAre(elsewhere.Url("/page"), "mailto:help@selvik.example?subject=%E8%B3%AA%E5%95%8F%20of", "mailto:"));
    // The errors came without a single request: the other server was never asked.
    EXPECT_THAT(elsewhere.Requests(), IsEmpty());
    EXPECT_THAT(view->Url(), HasSubstr("/page"));

    // A page of the site may send the reader on; the browser takes them there.
    FakeDevice::Current().openedUrls.clear();
    events.clear();
    TapText("moved");
    // A redirect to another site counts as a failed load here, although the target is handed to
    // the browser.
    EXPECT_THAT(events, ElementsAre("start /away", "error /away"));
    EXPECT_THAT(FakeDevice::Current().openedUrls, ElementsAre(elsewhere.Url("/page")));
    EXPECT_THAT(Lines(), testing::Contains(HasSubstr("表示できませんでした")));
    // The notice took a place in the history, so one step back returns to the page with the links.
    view->GoBack();
    AwaitPage();
    EXPECT_THAT(Lines(), testing::Contains("other"));
}

TEST_F(WebViewTest, BreaksJapaneseByItsRulesAndReplacesInvalidBytes) {
    // Three characters fit into 48 pixels. "。" would be the fourth on the first line and may not
    // begin the next, so "う" moves down with it; "」" likewise stays with "き", and "ョ" and "ー" stay
    // with "シ". Each of the two invalid bytes becomes one replacement character.
    Show("<p style='width: 48px'>あいう。えお「かき」ショー<p>a\xff\xfe</p>");
    EXPECT_THAT(Lines(), ElementsAre("あい", "う。え", "お「か", "き」", "ショー", "a��"));
}

TEST_F(WebViewTest, ShowsAPageWithoutTheFilesThatAreBrokenOrEndless) {
    Serve("/good.png", EncodePng(Pixels::Filled(40, 40, {0, 1, 0})));
    // Begins like a PNG, so it can fail only once it is decoded.
    Serve("/bad.png", "\x89PNG\r\n\x1a\nbroken");
    // Imports itself and an endless chain, both relative to /css/. Its own rule comes last and
    // must still take effect.
    Serve("/css/circle.css", "@import url(circle.css); @import url(../endless?1); html { background-color: #ff0000 }");
    server.On("/endless", [](const SeenRequest& request) {
        // Each reply imports its own target with one more "1": "?1" leads to "?11", then "?111",
        // then "?1111", where the chain is cut with the one error expected below.
        return ScriptedReply{.body = "@import url(" + request.target + "1);"};
    });
    Show(R"(<link rel="stylesheet" href="css/circle.css"><img src="good.png"><img src="bad.png">)");
    EXPECT_THAT(events, ElementsAre("start /page", "error /bad.png", "error /endless?1111", "end /page"));
    EXPECT_EQ(driver.ColorAt(OnScreen({28, 28})), (Color{0, 1, 0}));
    // Outside the picture the page shows the red of circle.css, so the sheet was applied despite
    // its imports.
    EXPECT_EQ(driver.ColorAt(OnScreen({200, 200})), (Color{1, 0, 0}));
}

TEST_F(WebViewTest, AHostilePageEndsInAnErrorAndANotice) {
    // The cases differ in what runs out. The first is 2,097,152 bytes long, whereas the forty
    // nested tables take 720 bytes and cost their time in layout; the last puts 500 tall blocks on
    // top of each other.
    const std::pair<const char*, std::string> PAGES[] = {
        {"too many bytes", std::string(2 << 20, 'a')},
        {"deep", Repeated("<span>", 100'000)},
        {"exponential", Repeated("<table><tr><td>a b", 40)},
        {"long", "<div style='height: 900000000px; background-color: red'></div>"},
        {"layered", Repeated("<p style='position: absolute; width: 100%; height: 900px; background: red'>", 500)},
    };
    for (const auto& [name, html] : PAGES) {
        Show(html);
        EXPECT_THAT(events, ElementsAre("start /page", "error /page")) << name;
        EXPECT_THAT(Lines(), testing::Contains(HasSubstr("表示できませんでした"))) << name;
    }
    // Oversized numbers in a style need not be an error, so no events are checked; drawing must
    // survive them and the next page must load as usual.
    Show("<p style='font-size: 99999999px; border: 9999999px solid; border-radius: 2000000000px; margin: 0'>大");
    std::ignore = driver.Capture();
    Show("fine");
    EXPECT_THAT(Lines(), ElementsAre("fine"));
}

TEST_F(WebViewTest, APageProcessThatStandsStillIsEndedAndKnowsNothingOfOurEnvironment) {
    // Set before the page process starts, so a process that inherited the environment would carry
    // it.
    setenv("SELVIK_SECRET", "starlight", 1);
    // It would run to its processor time, but a stopped process spends none, as one that waits on a sanitizer's
    // report does not.
    Serve("/page", Repeated("<table><tr><td>a b", 40));
    view->Load(server.Url("/page"));
    ASSERT_TRUE(StepUntil([] { return !PageProcesses().empty(); }));
    const pid_t page = PageProcesses().front();
    // Stopped while it is busy, so nothing but the limit on elapsed time can end it.
    ASSERT_EQ(kill(page, SIGSTOP), 0);
    // Only a process allowed to trace it may read it, which root always is.
    if (const auto environment = ReadProcFile(page, "environ")) {
        // The entries are separated by zero bytes. Just the settings of the sanitizers may be
        // passed on; the endings cover names such as ASAN_OPTIONS and UBSAN_OPTIONS.
        std::istringstream variables(*environment);
        for (std::string variable; std::getline(variables, variable, '\0');) {
            const auto name = variable.substr(0, variable.find('='));
            EXPECT_TRUE(name.ends_with("SAN_OPTIONS") || name.ends_with("SAN_SYMBOLIZER_PATH")) << variable;
        }
    }
    unsetenv("SELVIK_SECRET");

    StepSeconds(web::PAGE_PROCESS_SECONDS);
    ASSERT_TRUE(StepUntil([&] { return view->Progress() == 100; }));
    EXPECT_THAT(events, ElementsAre("start /page", "error /page"));
    EXPECT_THAT(Lines(), testing::Contains(HasSubstr("表示できませんでした")));
    // Signal 0 still succeeds on a process that has ended but has not been waited for, so a
    // failure shows that it was also reaped.
    EXPECT_NE(kill(page, 0), 0);
}

TEST_F(WebViewTest, CoastsAfterAFlickAndThenRestsWithoutRedrawing) {
    // The link fills the page, so the drag is sure to start on it; CanGoBack below shows that a
    // flick is not taken for a tap.
    Show("<a href='/away' style='display: block; height: 9000px'>link</a>");
    const Vec2 middle = Screen::Size() / 2.f;
    driver.Press(middle);
    // Five moves of 30 give the finger a speed at release, which the scrolling then carries on.
    for (int step = 1; step <= 5; ++step) driver.MoveTo(middle + Vec2(0, 30 * step));
    driver.Release();
    const float releasedAt = view->ScrollOffset();
    Display::SetDrawsFrames(false);
    StepSeconds(5);
    EXPECT_GT(view->ScrollOffset(), releasedAt + 500);
    EXPECT_FALSE(view->CanGoBack());

    Display::SetDrawsFrames(true);
    StepFrames(3);
    // Counted after three drawn frames, when the page has come to rest; a further second must add
    // none.
    const auto drawn = Display::DrawnFrameCount();
    StepSeconds(1);
    EXPECT_EQ(Display::DrawnFrameCount(), drawn);
}

TEST_F(WebViewTest, TakesTouchesOnlyWithinItsMarginsAndWhileVisible) {
    view->SetMargins({.top = 400, .bottom = 400});
    Show("<body style='background-color: #ff0000'>");
    const Vec2 middle = Screen::Size() / 2.f, edge{middle.x, 10};
    // A touch in the middle reaches the view's own object, one in the margin finds nothing, and
    // the drawn colour follows the same limits.
    EXPECT_EQ(UiInput::HitTest(middle), &view->Owner());
    EXPECT_EQ(UiInput::HitTest(edge), nullptr);
    EXPECT_EQ(driver.ColorAt(middle), (Color{1, 0, 0}));
    EXPECT_NE(driver.ColorAt(edge), (Color{1, 0, 0}));
    view->SetVisible(false);
    StepFrames();
    EXPECT_EQ(UiInput::HitTest(middle), nullptr);
    EXPECT_NE(driver.ColorAt(middle), (Color{1, 0, 0}));
}

TEST_F(WebViewTest, PicturesTheServicesPagesInBothOrientations) {
    const DevServer service;
    for (const auto orientation : {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft}) {
        // The height is 0 in the first round, when no page has been shown yet and there is no new
        // layout to wait for. Later the turned screen lays the old page out again, and its changed
        // height tells when that is done.
        const int before = view->ShownPage().height;
        Screen::SetOrientation(orientation);
        if (before > 0) driver.WaitUntil("a new layout", [&] { return view->ShownPage().height != before; });
        Open(service.Url() + "/announces");
        driver.Save("announcements");
        TapText("続");
        EXPECT_THAT(view->Url(), HasSubstr("/announces/"));
        driver.Save("announcement");
        Open(service.Url() + "/pages/missing");
        driver.Save("notice");
        for (const std::string name : {"terms", "help"}) {
            Open(service.Url() + "/pages/" + name);
            // An exact list, so a style sheet or picture that failed to load would show up as an
            // extra error.
            EXPECT_THAT(events, ElementsAre("start /" + name, "end /" + name));
            driver.Save(name);
        }
    }
}

}  // namespace
}  // namespace selvik
