/*
 * Times the same scroll over a list of 1000 rows and one of 20, and bounds the ratio at 1.3, so
 * that the cost of a frame can't grow with the row count. Each timing builds its own canvas and
 * destroys it afterwards; the runs share the window, which has to be open first.
 */
#include <fmt/format.h>

#include "figure.h"
#include "platform/render/window.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/recycling_list.h"
#include "support/canvas_from_yaml.h"
#include "support/frames.h"

namespace selvik::bench {
namespace {

/// Scrolls a list of measured rows over its last stretch and back, so that lists of any length show the same amount.
double TimeScrolling(int rowCount) {
    constexpr int FRAMES = 60;
    constexpr float SPEED = 40;
    SceneObject& screen = CanvasFromYaml("Canvas: {}\nchildren: [{template: UI/Pieces/List}]");
    auto& list = *screen.GetComponentInChildren<RecyclingList>();
    const auto row = TemplateFromYaml("{template: UI/Pieces/Card, children: [{Label: $caption}, {Label: $body}]}");
    // The index is padded to four digits, so row 7 shows 0007 and captions are equally long in
    // both lists.
    list.SetFiller([&list, row](int index) {
        for (Label* label : list.TakeRow(row).GetComponentsInChildren<Label>())
            label->SetText(fmt::format("{:04} 今日のライブも最高でした！", index));
    });
    list.SetCount(rowCount);
    list.SetNormalizedPosition(1);
    // Stepped before the clock starts, so that the jump to the end isn't timed.
    StepFrames();
    const double seconds = Time([&] {
        for (int frame = 0; frame < 2 * FRAMES; ++frame) {
            list.SetOffset(list.Offset() + (frame < FRAMES ? -SPEED : SPEED));
            StepFrames();
        }
    });
    screen.Destroy();
    return seconds;
}

const Figure LIST_ROWS_RATIO("ui.list_rows_ratio", AtMost(1.3), [] {
    Window::Open("Selvik");
    return Ratio(7, [] { return TimeScrolling(1000); }, [] { return TimeScrolling(20); });
});

}  // namespace
}  // namespace selvik::bench
