/*
 * Drives PopupDirector and the loading overlay inside a running App, stepping time and tapping
 * buttons as a user would. The fixture opens popups and sums up the director's children in a
 * string from back to front: "a dim b" is popup a, then the dark blocker, then popup b. Popups
 * come and go over several frames, so tests let time pass between an order and its check. The
 * loading tests use an open popup to see whether taps get through.
 */
#include "core/popups/popup_director.h"

#include <gmock/gmock.h>

#include "core/loading/while_loading.h"
#include "core/popups/common_popup.h"
#include "core/util/screen_util.h"
#include "platform/streams/subject.h"
#include "platform/ui/image.h"
#include "support/app.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Layout = CommonPopupPresenter::ButtonLayout;

// Declines makes BeforeInit return false; the two failures throw, one from BeforeInit and one from
// Init, so that both stages of creation are covered.
enum class Conduct { Succeeds, Declines, FailsBefore, FailsInInit };

struct Script {
    Conduct conduct = Conduct::Succeeds;
};

// A presenter that does what the Script in its parameter says. Its template is the bare one
// mounted by the fixture.
class PlainPresenter final : public BasePopupPresenter {
public:
    // The Ref turns false once the presenter is destroyed, which lets a test see that it is really
    // gone and not merely hidden.
    static inline Ref<PlainPresenter> latest;

    std::string TemplatePath() const override { return "Plain"; }
    Task<bool> BeforeInit(IParam param) override {
        latest = this;
        // Suspends first, so that a failure or refusal arises in a later frame and not inside the
        // call that asked for the popup.
        co_await NextFrame();
        if (param.Get<Script>().conduct == Conduct::FailsBefore) throw std::runtime_error("broken");
        co_return param.Get<Script>().conduct != Conduct::Declines;
    }
    Task<bool> Init(Ref<BasePopup>, IParam param) override {
        if (param.Get<Script>().conduct == Conduct::FailsInInit) throw std::runtime_error("broken");
        co_return true;
    }
};

class Popups : public testing::Test {
protected:
    explicit Popups(std::string journey = "popup-stack") : app(std::move(journey)) {
        AssetStore::BuiltIn().Mount(FilesInMemory({{"Plain.yaml", "BasePopup: {}"}}));
        app.StartIdle();
    }

    static PopupDirector& Director() { return PopupDirector::Instance(); }
    // Long enough for a popup to finish opening or closing, which the stacks read after it depend
    // on.
    static void Settle() { StepSeconds(0.4); }
    static void Open(const std::string& body, std::function<void()> action = {}) {
        // The body is part of the button's label, so a tap can name the popup it is meant for.
        Director().CreatePopup({.Body = body, .ButtonLabel1 = "close " + body, .Action1 = std::move(action)});
        Settle();
    }

    /// From back to front: each popup's body, and the blocker as "dim" or "clear".
    static std::string Stack() {
        std::string stack;
        for (const auto& child : Director().Owner().Children()) {
            if (!child->IsActive()) continue;
            if (!stack.empty()) stack += ' ';
            // A child with an Image of its own is taken for the blocker; the rest are popups. One
            // without the common popup's body label must come from PlainPresenter.
            if (const auto* blocker = child->GetComponent<Image>()) {
                stack += blocker->GetColor().a == 0 ? "clear" : "dim";
            } else {
                const auto* body = child->Find("Panel/BodyArea/Body");
                stack += body ? body->GetComponent<Label>()->Text() : "plain";
            }
        }
        return stack;
    }

    App app;
};

TEST_F(Popups, JoinInALaterFrameAndLeaveAtOnce) {
    // Right after the call the popup does not count as shown yet, but the blocker is already
    // active, still fully transparent.
    const auto creation = Director().CreatePopup<PlainPresenter>(Script());
    EXPECT_FALSE(Director().IsShowPopup());
    EXPECT_EQ(Stack(), "clear");
    Settle();
    EXPECT_TRUE(creation.Value());
    EXPECT_TRUE(PlainPresenter::latest);

    // On the way out the order is reversed: the popup stops counting as shown at once, while it
    // and the blocker stay visible until the closing has run its course.
    Director().DestroyPopup();
    EXPECT_FALSE(Director().IsShowPopup());
    EXPECT_EQ(Stack(), "dim plain");
    Settle();
    EXPECT_EQ(Stack(), "");
    EXPECT_FALSE(PlainPresenter::latest);
}

TEST_F(Popups, AutoCloseClosesWhicheverIsInFrontAfterTheAction) {
    Open("a");
    Open("b", [] {
        // c joins only in a later frame. When the auto-close follows this action, b is still in
        // front and is the one that goes, leaving a and c.
        Director().CreatePopup({.Body = "c", .ButtonLabel1 = "both", .Action1 = [] { Director().DestroyPopup(); }});
    });
    EXPECT_EQ(Stack(), "a dim b");
    EXPECT_FALSE(app.CanTap("close a"));
    app.Tap("close b");
    Settle();
    EXPECT_EQ(Stack(), "a dim c");
    // The action closes c itself; the auto-close then takes whatever is in front, now a. One tap
    // empties the stack.
    app.Tap("both");
    Settle();
    EXPECT_EQ(Stack(), "");
}

TEST_F(Popups, TakeNoSecondTapWhileClosing) {
    int taps = 0;
    Open("a");
    Open("b", [&] { ++taps; });
    app.Tap("close b");
    // Taps the spot where the button of b still stands while b is closing. It must neither count
    // again nor reach a behind it.
    app.TapAt(app.PositionOf("close b"));
    Settle();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(Stack(), "dim a");
}

TEST_F(Popups, CloseByClassAllButTheNewOneOrAll) {
    Open("a");
    Open("b");
    Director().CreatePopup<PlainPresenter>(Script());
    Settle();
    // Of the two common popups the one further back goes, a, and the plain popup in front is left
    // alone.
    Director().DestroyPopup<CommonPopup>();
    Settle();
    EXPECT_EQ(Stack(), "b dim plain");

    Director().CreatePopupAndDestroyOtherPopup<CommonPopupPresenter>(CommonPopupPresenter::Param{.Body = "c"});
    Settle();
    EXPECT_EQ(Stack(), "dim c");

    const LogCapture log;
    const auto shown = Director().CreatePopupAndWaitClose<PlainPresenter>(Script());
    Settle();
    EXPECT_FALSE(shown.IsDone());
    // d is asked for only four frames before everything is destroyed. The wait for the earlier
    // popup and the creation of d must both end within three more frames, and neither may log an
    // error.
    const auto opening = Director().CreatePopup({.Body = "d"});
    StepFrames(4);
    Director().DestroyAllPopup();
    StepFrames(3);
    EXPECT_TRUE(shown.IsDone() && opening.Wait().IsDone());
    EXPECT_EQ(Stack(), "");
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST_F(Popups, AWaitForAPopupIsNotEndedByOneThatOpenedOverItWhileItOpened) {
    const auto shown = Director().CreatePopupAndWaitClose<PlainPresenter>(Script());
    StepFrames(3);
    // Asked for while the first popup is still opening, so the wait must be tied to its own popup
    // and not to whichever is in front when opening ends.
    Director().CreatePopup({.Body = "b"});
    Settle();
    EXPECT_EQ(Stack(), "plain dim b");
    // Closes b, the one in front, so the wait goes on; the second call closes the awaited popup
    // and ends it.
    Director().DestroyPopup();
    Settle();
    EXPECT_FALSE(shown.IsDone());
    Director().DestroyPopup();
    Settle();
    EXPECT_TRUE(shown.IsDone());
}

TEST_F(Popups, ThatFailOrDeclineLeaveTheOthersUsable) {
    Open("a");
    for (const auto conduct : {Conduct::FailsBefore, Conduct::FailsInInit}) {
        const LogCapture log;
        // The exception goes two ways: it is logged once, and Value() throws it again for the
        // caller. The blocker must return to its place behind a.
        const auto creation = Director().CreatePopup<PlainPresenter>(Script{conduct});
        StepSeconds(1);
        EXPECT_THROW(creation.Value(), std::runtime_error);
        EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("broken")));
        EXPECT_EQ(Stack(), "dim a");
    }
    // Declining is no error: Value() gives false, and a remains without an active blocker.
    const auto declined = Director().CreatePopup<PlainPresenter>(Script{Conduct::Declines});
    Settle();
    EXPECT_FALSE(declined.Value());
    EXPECT_EQ(Stack(), "a");
}

TEST_F(Popups, ButtonsEndAtTheFirstEmptyLabelAndNeedNotClose) {
    int taps = 0;
    // The second label is left empty, so the row of buttons stops after the first although a third
    // label is set. With auto-close off, the popup outlives its tap and the second tap counts too.
    Director().CreatePopup({.Body = "a",
                            .ShouldAutoCloseButton1 = false,
                            .ButtonLabel1 = "stay",
                            .Action1 = [&] { ++taps; },
                            .ButtonLabel3 = "third"});
    app.Tap("stay");
    app.Tap("stay");
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(app.Sees("third"));
}

struct LoadingOverlay : Popups {
    LoadingOverlay() : Popups("loading") {}
};

TEST_F(LoadingOverlay, SwallowsTapsUntilBothLayersAreHidden) {
    auto& loading = LoadingDirector::Instance();
    loading.ShowLoading();
    StepFrames(9);
    // Pins the spinner's turning: nine frames after it appears, the arc stands at 300 degrees.
    EXPECT_NEAR(ToEuler(app.WaitFor("Arc").transform.LocalRotation()).z, 300, 0.1);
    app.Save("spinner");
    loading.HiddenLoading();

    Open("a");
    loading.ShowBlackLoading();
    EXPECT_FALSE(app.Sees("Spinner"));
    EXPECT_FALSE(app.CanTap("close a"));
    // Asking for the spinner while the black layer is up must not take that layer away. A single
    // HiddenLoading below then clears both.
    loading.ShowLoading();
    EXPECT_TRUE(app.Sees("Black"));
    app.Save("black");
    loading.HiddenLoading();
    EXPECT_TRUE(app.CanTap("close a"));
}

TEST_F(LoadingOverlay, StaysUntilTheLastWaitHasEnded) {
    Open("a");
    Subject<> first, payment;
    WhileLoading<Unit>(first).Subscribe([] {});
    auto paying = WhileLoading<Unit>(payment).Subscribe([] {});
    first.Complete();
    // An explicit hide does not cut short a running wait: payment is still open, so taps stay
    // blocked.
    LoadingDirector::Instance().HiddenLoading();
    EXPECT_FALSE(app.CanTap("close a"));
    // Giving up a subscription releases the overlay just as completing does; otherwise an
    // abandoned wait would block input for good.
    paying.Dispose();
    EXPECT_TRUE(app.CanTap("close a"));
}

struct CommonPopupLook : Popups {
    CommonPopupLook() : Popups("popups") {}
};

TEST_F(CommonPopupLook, FitsTheScreenEitherWayWhateverItSays) {
    std::string terms;
    // Repeated until the text is far longer than a panel can show, which makes the long cases
    // depend on scrolling.
    for (int i = 0; i < 24; ++i) terms += "メンテナンス中はチケットの購入と会場への入場をご利用いただけません。";
    const auto withThree = [](CommonPopupPresenter::Param param) {
        param.ButtonLabel1 = "購入する";
        param.ButtonLabel2 = "あとで確認する";
        param.ButtonLabel3 = "キャンセル";
        return param;
    };
    const std::pair<const char*, CommonPopupPresenter::Param> cases[] = {
        {"one", {.Body = "エラーが発生しました。", .ButtonLabel1 = "OK"}},
        {"two",
         {.Title = "ログアウト",
          .Body = "ログアウトしますか?\nダウンロードしたデータは削除されます",
          .ButtonLabel1 = "OK",
          .ButtonLabel2 = "キャンセル"}},
        {"three", withThree({.Body = "コインが不足しています", .BodyTextSize = 56})},
        {"vertical",
         withThree({.Title = "チケット", .Body = "コインが不足しています", .ButtonLayout = Layout::Vertical})},
        {"long", {.Body = terms + terms, .ButtonLabel1 = "OK"}},
        {"long-vertical",
         withThree({.Title = "メンテナンスのお知らせ", .Body = terms, .ButtonLayout = Layout::Vertical})}};

    for (const auto& [name, param] : cases) {
        Director().CreatePopup(param);
        // The screen turns while the same popup stays open, so its layout must adapt and not only
        // be right when created.
        for (const auto orientation : {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft}) {
            ScreenUtil::ChangeScreenOrientation(orientation);
            Settle();
            app.Save(std::string(name) + (Screen::IsLandscape() ? "-landscape" : "-portrait"));
            const Rect panel = app.WaitFor("CommonPopup/Panel").GetComponent<Box>()->ScreenRect();
            EXPECT_GT(panel.min.y, 0) << name;
            EXPECT_LT(panel.max.y, Screen::Size().y) << name;

            app.Wheel("BodyArea", {0, -200});
            StepSeconds(1);
            const auto& body = *app.WaitFor("Body").GetComponent<Box>();
            // After scrolling down, the lower edge of the visible part must meet that of the whole
            // body within one pixel. If the text ended below the view, the two would differ.
            EXPECT_NEAR(body.VisibleScreenRect().min.y, body.ScreenRect().min.y, 1)
                << name << ": its end is out of reach";
        }
        // Closes the popup through its auto-closing first button, so the next case starts without
        // it.
        app.Tap(param.ButtonLabel1);
        Settle();
    }
}

}  // namespace
}  // namespace selvik
