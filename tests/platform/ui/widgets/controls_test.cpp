/*
 * Drives a button, a toggle and a slider with a pointer and from code, and compares what their
 * streams report. The order and number of the reported values matter as much as the final state,
 * since a value reported twice, or a change by code taken for the user's, shows up there. Where
 * the look is checked, time passes first so that fades can end.
 */
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/slider.h"
#include "platform/ui/widgets/toggle.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

struct Controls : testing::Test {
    Driver driver{"controls"};
};

TEST_F(Controls, AButtonDimsWhileHeldOrDisabledAndClicksOnlyWhenEnabled) {
    auto& button = *CanvasFromYaml("children: [{Box: {size: 100}, Button: {}, children: [{Image: {}}]}]")
                        .GetComponentInChildren<Button>();
    const StreamRecord clicks(button.Clicks());
    const Vec2 middle(250, 500);
    // Waits before reading the colour, since it changes over time and an early reading would catch
    // it halfway.
    const auto brightness = [&] {
        StepSeconds(0.3);
        return driver.ColorAt(middle).r;
    };

    driver.Press(middle);
    EXPECT_LT(brightness(), 0.9f);
    driver.Release();
    EXPECT_EQ(brightness(), 1);
    EXPECT_EQ(clicks.text, "*");

    // As a button does that locks itself against a second tap.
    button.Clicks().Subscribe([&] { button.SetInteractable(false); });
    driver.TapAt(middle);
    // The first tap has already disabled the button from within its own click, so this one must
    // not add a click.
    driver.TapAt(middle);
    EXPECT_LT(brightness(), 0.5f);
    EXPECT_EQ(clicks.text, "* *");
    button.SetInteractable(true);
    EXPECT_EQ(brightness(), 1);
}

TEST_F(Controls, AToggleTellsTheUsersChangesFromThoseOfCode) {
    auto& toggle = *CanvasFromYaml("children: [{template: UI/Pieces/Switch, Toggle: {isOn: true}}]")
                        .GetComponentInChildren<Toggle>();
    const StreamRecord values(toggle.Values());
    const StreamRecord userChanges(toggle.UserChanges());
    driver.Tap("Switch");
    toggle.SetOn(true);
    toggle.SetOn(true);
    StepSeconds(0.3);
    // Subscribing reports the current value at once. The tap gives false and the first SetOn true,
    // while the second changes nothing and is not reported.
    EXPECT_EQ(values.text, "true false true");
    // Has neither the value at the start nor what code has set.
    EXPECT_EQ(userChanges.text, "false");
    EXPECT_TRUE(driver.Sees("SwitchOn"));
}

TEST_F(Controls, AGroupKeepsExactlyOneToggleOn) {
    const auto toggles = CanvasFromYaml(R"(
Column: {}
ToggleGroup: {}
children:
  - {template: UI/Pieces/Choice, name: A, Toggle: {isOn: true}}
  - {template: UI/Pieces/Choice, name: B})")
                             .GetComponentsInChildren<Toggle>();
    driver.Tap("B");
    // A second tap on the chosen toggle must not switch it off, which would leave the group with
    // none.
    driver.Tap("B");
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    toggles[0]->SetOn(true);
    EXPECT_FALSE(toggles[1]->IsOn());
}

TEST_F(Controls, ASliderStepsThroughWholeNumbersWithinItsRange) {
    auto& slider = *CanvasFromYaml("children: [{template: UI/Pieces/Slider, Slider: {max: 4, wholeNumbers: true}}]")
                        .GetComponentInChildren<Slider>();
    const StreamRecord values(slider.Values());
    driver.TapAt({260, 500});
    driver.Drag("SliderDisc", {245, 100});
    slider.SetRange(0, 3);
    slider.SetValue(-1);
    slider.SetRange(0, 0);
    driver.TapAt({400, 500});
    // The record starts with 0, and the tap near the middle rounds to 2. The drag passes 3 and
    // stops at 4, the shorter range pulls it to 3, and -1 is held to 0. A range without length
    // reports nothing and must survive a tap.
    EXPECT_EQ(values.text, "0 2 3 4 3 0");
}

}  // namespace
}  // namespace selvik
