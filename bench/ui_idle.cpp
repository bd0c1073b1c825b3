/*
 * Shows a page of 25 cards that get no input, steps one second of frames and reports how many of
 * them were drawn again, where none may be.
 */
#include "figure.h"
#include "platform/render/display.h"
#include "platform/render/window.h"
#include "support/canvas_from_yaml.h"
#include "support/frames.h"

namespace selvik::bench {
namespace {

void ShowAPageOfCards() {
    std::string yaml = "Image: {color: [0, 0, 0.2]}\nColumn: {spacing: 8}\nchildren:\n";
    for (int card = 0; card < 25; ++card)
        yaml +=
            "  - {Image: {radius: 12, shadow: 8}, Row: {}, children: [{Icon: {name: heart, size: 32}}, "
            "{Label: {text: ご来場ありがとうございました, size: 20}}]}\n";
    Window::Open("Selvik");
    CanvasFromYaml(yaml);
}

const Figure IDLE_REDRAWS("ui.idle_redraws", AtMost(0), [] {
    ShowAPageOfCards();
    const auto before = Display::DrawnFrameCount();
    // With no first drawing, a window that stayed blank would also give a difference of 0 and
    // pass.
    if (before == 0) throw std::logic_error("the page was never drawn");
    StepSeconds(1);
    return static_cast<double>(Display::DrawnFrameCount() - before);
});

}  // namespace
}  // namespace selvik::bench
