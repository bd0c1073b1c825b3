#pragma once

#include "platform/streams/subject.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// A row of buttons of which the one tapped last, at first the first, is marked.
class TabButtonsController final : public Component {
public:
    Observable<int> OnTabButtonClicked() const { return onTabButtonClicked; }

private:
    void OnStart() override;
    void Select(int index);

    /// Every graphic on a button's own object takes the colour.
    std::vector<Ref<Button>> tabuButtons;
    /// Optional: one for each button, shown only for the chosen one.
    std::vector<Ref<SceneObject>> marks;
    Color selectedColor;
    Color unSelectedColor;
    Subject<int> onTabButtonClicked;

    SELVIK_FIELDS(TabButtonsController, Component, tabuButtons, marks, selectedColor, unSelectedColor)
};

}  // namespace selvik
