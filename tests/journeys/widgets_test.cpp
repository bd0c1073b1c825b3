/*
 * Operates the theme's widgets the way a user would, with taps, typing, drags and the wheel, and
 * checks the values they report while saving pictures along the way. Each step builds its own
 * screen from a gallery template through Show, which replaces the one before, so no widget state
 * carries over between steps. The single test runs all the steps in portrait and again in
 * landscape, and then requires that nothing was logged.
 */
#include <fmt/format.h>

#include "journeys/widgets_gallery.h"
#include "platform/render/display.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "platform/ui/image.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/recycling_list.h"
#include "platform/ui/widgets/slider.h"
#include "platform/ui/widgets/text_field.h"
#include "platform/ui/widgets/toggle.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

// The reference belongs to the screen on show, so don't keep it past the next Show, which destroys
// that screen.
template <class T>
T& Named(const std::string& name) {
    return *Ref(Ref(FindObject(name))->GetComponent<T>());
}

class WidgetsJourney : public testing::Test {
protected:
    void Show(const char* yaml) {
        // The old screen goes first, because lookups by name could otherwise meet its widgets:
        // ScrollArea, for one, is used on several screens.
        if (screen) screen->Destroy();
        screen = TemplateFromYaml(yaml)->Instantiate();
        StepFrames(2);
    }

    void Save(std::string_view name) {
        StepSeconds(0.2);
        // The orientation in the name keeps the second pass from overwriting the first, as in
        // portrait-form and landscape-form.
        driver.Save(fmt::format("{}-{}", Screen::IsLandscape() ? "landscape" : "portrait", name));
    }

    void ScrollTo(std::string_view element) {
        // Gives up silently after 20 turns, leaving the caller's next tap or check to notice. The
        // wheel turns one way only, so a step has to visit its elements in page order.
        for (int turns = 0; turns < 20 && !driver.CanTap(element); ++turns) {
            driver.Wheel("ScrollArea", {0, -1});
            StepSeconds(0.5);
        }
    }

    void FillInTheForm();
    void UseTheMenu();
    void LookAtTheShapes();
    void ReadTheHistory();

    Driver driver{"widgets"};
    Ref<SceneObject> screen;
};

void WidgetsJourney::FillInTheForm() {
    Show(gallery::FORM);
    auto& button = Named<Button>("Register");
    int registrations = 0;
    button.Clicks().Subscribe([&] { ++registrations; });
    Named<Toggle>("Consent").Values().Subscribe([&](bool isOn) { button.SetInteractable(isOn); });
    Save("form");

    driver.Tap("メールアドレス");
    driver.Type("hikari@example.com");
    driver.PressKey(Key::Tab);
    driver.Type("open sesame");
    EXPECT_FALSE(driver.SeesTextContaining("sesame"));
    driver.PressKey(Key::Tab);
    driver.Type("星野");
    // Text still being composed must not be kept twice: typing the same ひかり afterwards has to give
    // 星野ひかり✨.
    driver.Compose("ひかり");
    Save("composing");
    driver.Type("ひかり✨");
    driver.PressKey(Key::Tab);
    driver.Type("今日のライブ、ずっと楽しみにしていました！");
    driver.PressKey(Key::Enter);
    driver.Type("最前列で応援します🎤");
    for (int i = 0; i < 6; ++i) driver.PressKey(Key::Left, true);
    Save("selecting");
    EXPECT_EQ(Named<TextField>("Password").Text(), "open sesame");
    EXPECT_EQ(Named<TextField>("Nickname").Text(), "星野ひかり✨");

    ScrollTo("パスワードをお忘れの方");
    EXPECT_FALSE(driver.CanTap("登録する"));
    driver.Tap("Consent");
    EXPECT_FALSE(Input::IsEnteringText());
    Save("filled-in");
    // Press and release are separate so that a picture can catch the button held down.
    driver.Press(driver.PositionOf("登録する"));
    Save("pressed");
    driver.Release();
    EXPECT_EQ(registrations, 1);
}

void WidgetsJourney::UseTheMenu() {
    Show(gallery::MENU);
    Named<Slider>("Slider").Values().Subscribe(
        [](float value) { Named<Label>("Amount").SetText(fmt::format("{} COIN", value * 100)); });
    Save("menu");
    driver.Tap("アプリ通知");
    EXPECT_TRUE(Named<Toggle>("Notify").IsOn());
    ScrollTo("VR");
    driver.Tap("VR");
    EXPECT_FALSE(Named<Toggle>("Flat").IsOn());
    ScrollTo("かわいい！");
    // About 0.52 of the track adds 5.2 to the starting 3; 8.2 rounds to 8, shown as 800 COIN.
    driver.Drag("SliderDisc", {Named<Box>("SliderTrack").ScreenRect().Width() * 0.52f, 0});
    EXPECT_TRUE(driver.Sees("800 COIN"));
    driver.Drag("アンコール！", {-250, 0});
    StepSeconds(1);
    EXPECT_TRUE(driver.CanTap("おつかれさま"));
    Save("menu-changed");

    screen->Find("Popup")->SetActive(true);
    Save("popup");
    EXPECT_TRUE(driver.CanTap("購入する"));
    // The tab is still there behind the popup, but must not take taps.
    EXPECT_FALSE(driver.CanTap("プロフィール"));
}

void WidgetsJourney::LookAtTheShapes() {
    Pixels stripes = Pixels::Filled(64, 64, Color::White());
    // Only the red byte changes, in diagonal bands 12 pixels wide: x + y = 11 gives 230, 12 gives
    // 60.
    for (int y = 0; y < stripes.height; ++y)
        for (int x = 0; x < stripes.width; ++x) stripes.Row(y)[x * Pixels::CHANNELS] = (x + y) / 12 % 2 ? 60 : 230;
    const auto picture = std::make_shared<Texture>(std::move(stripes));
    Show(gallery::SHAPES);
    for (Image* image : screen->GetComponentsInChildren<Image>())
        if (image->Owner().Name() == "Picture") image->SetTexture(picture);
    Save("shapes");
}

void WidgetsJourney::ReadTheHistory() {
    Show(gallery::HISTORY);
    Save("empty");
    FindObject("EmptyState")->SetActive(false);
    auto& list = Named<RecyclingList>("List");
    // The row template is parsed once and kept inside the filler, which takes a row from it for
    // whichever index the list asks for.
    list.SetFiller([&list, source = TemplateFromYaml(gallery::HISTORY_ROW)](int index) {
        constexpr const char* TITLES[] = {
            "COINを購入しました", "ギフトコメントを送りました",
            "「星降る夜のスペシャルライブ 〜みんなでつくる光の海〜」のチケットを購入しました"};
        const auto labels = list.TakeRow(source).GetComponentsInChildren<Label>();
        // Numbers start at one, so index 499 reads No. 500.
        labels[0]->SetText(fmt::format("No. {}", index + 1));
        labels[1]->SetText(TITLES[index % 3]);
    });
    list.SetCount(1000);
    Save("list");
    list.JumpToRow(499);
    driver.Drag("No. 502", {0, 120});
    Save("list-scrolled");
    EXPECT_FALSE(driver.Sees("No. 500"));

    Display::SetDrawsFrames(true);
    // These frames let pending drawing finish before the count is taken; after that, a second in
    // which nothing changes must draw no frame.
    StepFrames(2);
    const auto drawn = Display::DrawnFrameCount();
    StepSeconds(1);
    EXPECT_EQ(Display::DrawnFrameCount(), drawn);
    Display::SetDrawsFrames(false);
}

TEST_F(WidgetsJourney, OperatesEveryWidgetInBothOrientations) {
    // Starts before the first screen is built, so that messages from loading the templates count
    // too.
    const LogCapture log;
    for (const auto orientation : {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft}) {
        Screen::SetOrientation(orientation);
        FillInTheForm();
        UseTheMenu();
        LookAtTheShapes();
        ReadTheHistory();
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>());
}

}  // namespace
}  // namespace selvik
