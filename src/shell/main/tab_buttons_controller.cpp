/*
 * Gives each button a handler that reports its index and then moves the highlight.
 */
#include "shell/main/tab_buttons_controller.h"

#include "platform/scene/scene_object.h"

namespace selvik {

void TabButtonsController::OnStart() {
    for (int index = 0; index < std::ssize(tabuButtons); ++index) {
        const auto onClick = [this, index] {
            onTabButtonClicked.Emit(index);
            Select(index);
        };
        tabuButtons[index]->Clicks().Subscribe(onClick).AddTo(*this);
    }
    // Marks the first button without emitting, so listeners hear of taps only.
    Select(0);
}

void TabButtonsController::Select(int index) {
    for (int i = 0; i < std::ssize(tabuButtons); ++i)
        for (auto* graphic : tabuButtons[i]->Owner().GetComponents<Graphic>())
            graphic->SetColor(i == index ? selectedColor : unSelectedColor);
    // Runs over the marks' own count, so a row without marks works too.
    for (int i = 0; i < std::ssize(marks); ++i) marks[i]->SetActive(i == index);
}

}  // namespace selvik
