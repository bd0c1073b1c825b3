#pragma once

#include "platform/tween/tween.h"
#include "platform/ui/box.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// The sliding menu of the flat interface, opened and closed by one button.
class InGameMenuOpen : public Component {
public:
    static constexpr float SLIDE_SECONDS = 0.25f;
    /// At the start, so that the menu is out of the way before it is ever seen.
    static constexpr float FIRST_CLOSE_SECONDS = 0.01f;

    bool IsOpen() const { return isOpen; }

private:
    void OnStart() override;
    void toggle();
    void open(float seconds);
    void close(float seconds);
    void ShowIcon();

    Ref<Button> openCloseButton;
    /// Offsets of the panel's box.
    Vec2 openPosition{0};
    Vec2 closePosion{0};
    Ref<Box> menuTransform;
    /// Shown on the button while the menu is closed, and while it is open.
    Ref<SceneObject> openImage;
    Ref<SceneObject> closeImage;
    bool isOpen = false;
    Tween slide;

    SELVIK_FIELDS(InGameMenuOpen, Component, openCloseButton, openPosition, closePosion, menuTransform, openImage,
                  closeImage)
};

}  // namespace selvik
