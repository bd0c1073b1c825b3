/*
 * Checks text and button widgets inside an app that the fixture starts idle for each test. Text is
 * set on a label and read back, after a few frames where the widget works on the laid out lines.
 * Buttons are tapped at their place on the screen, with pauses between the taps, and their clicks
 * are counted.
 */
#include <gmock/gmock.h>

#include "core/widgets/texts.h"
#include "platform/scene/search.h"
#include "platform/ui/widgets/button.h"
#include "support/app.h"
#include "support/canvas_from_yaml.h"

namespace selvik {
namespace {

using namespace testing;

struct CoreWidgets : Test {
    CoreWidgets() { app.StartIdle(); }

    App app{"core-widgets"};
};

TEST_F(CoreWidgets, NumbersGetSeparatorsAndOtherTextsStay) {
    auto& label = SceneObject::Create("Number").AddComponent<CommaNumberText>();
    // Text that is not a whole number stays as it is, and "-100" must not get a comma behind its
    // sign. The last row is the smallest 64-bit integer, whose absolute value does not fit the
    // same type.
    const std::pair<const char*, const char*> rows[] = {{"1234567", "1,234,567"},
                                                        {"-1500", "-1,500"},
                                                        {"-100", "-100"},
                                                        {"12a", "12a"},
                                                        {"", ""},
                                                        {"-9223372036854775808", "-9,223,372,036,854,775,808"}};
    for (const auto& [stored, shown] : rows) {
        label.SetText(stored);
        EXPECT_EQ(label.Text(), shown);
    }
}

TEST_F(CoreWidgets, OnlyATextThatOverflowsIsCutAndOnlyOnce) {
    CanvasFromYaml("children: [{name: Cut, Box: {size: [400, 160]}, Label: {size: 48}, UITextEllipsis: {}}]");
    auto& label = *FindComponent<UITextEllipsis>()->Owner().GetComponent<Label>();
    label.SetText("二行ならちょうど収まる題");
    StepFrames(2);
    EXPECT_EQ(label.Text(), "二行ならちょうど収まる題");

    label.SetText("とても長いイベントの題名がどこまでもどこまでも続いていきます");
    StepFrames(2);
    // Two frames have passed, so the widget could have met its own shortened text again. A second
    // cut would show as a doubled ellipsis.
    EXPECT_THAT(label.Text(), AllOf(StartsWith("とても長いイベントの"), EndsWith("…"), Not(EndsWith("……"))));
    EXPECT_EQ(label.LineCount(), 2);
}

TEST_F(CoreWidgets, ASecondTapWithinASecondFindsTheButtonLocked) {
    CanvasFromYaml(R"(
Canvas: {sortOrder: 10}
Column: {}
children:
  - {template: UI/Pieces/PrimaryButton, name: Locking, CommonButton: {}}
  - {template: UI/Pieces/PrimaryButton, name: Free, CommonButton: {IsDisableInterval: true}}
)");
    for (const auto& [name, expected] : {std::pair("Locking", 2), std::pair("Free", 3)}) {
        int taps = 0;
        const auto counting = app.WaitFor(name).GetComponent<Button>()->Clicks().Subscribe([&] { ++taps; });
        // The taps fall at 0, 0.8 and 1.1 seconds. The locking button takes the first, ignores the
        // second and takes the third, which shows that an ignored tap does not prolong the lock.
        for (const double pause : {0.0, 0.8, 0.3}) {
            StepSeconds(pause);
            app.TapAt(app.PositionOf(name));
        }
        // The subscription refers to the local counter, so it has to end before the counter goes
        // out of scope.
        counting.Dispose();
        EXPECT_EQ(taps, expected) << name;
    }
}

}  // namespace

}  // namespace selvik
