#pragma once

#include <functional>

#include "live/gaze/select_element.h"

namespace selvik {

/// A colour of the headset view's palette, picked by looking at it.
class PenlightChangeElement : public Component, public IEyeSelectTarget {
public:
    /// Degrees by which a looked-at colour leans back.
    static constexpr float SELECTED_TILT = 10;

    /// Every frame while it is looked at.
    void Select() override;
    void Unselect() override;
    void SetColor(int index, Color unSelected, Color selected);

    int ColorIndex() const { return colorIndex; }

    Ref<Image> image;
    std::shared_ptr<Sprite> offSprite;
    std::shared_ptr<Sprite> onSprite;
    std::function<void(int colorIndex)> OnSelected;

private:
    void OnCreate() override;

    int colorIndex = 0;
    /// The image's own turn, taken before the palette first shows the element.
    Quat defaultRotation{1, 0, 0, 0};
    Color unSelectedColor;
    Color selectedColor;

    SELVIK_FIELDS(PenlightChangeElement, Component, image, offSprite, onSprite)
};

/// A colour button of the flat views' palette, with a mark while it is the chosen one.
class PenlightChangeButton : public Component {
public:
    /// Its clicks select it from now on.
    void Init(int index);
    void Select();
    void UnSelect();
    /// Of the button, and of its mark.
    void SetColor(Color baseColor, Color selectedColor);

    int ColorIndex() const { return colorIndex; }

    Ref<Button> button;
    Ref<Image> buttonImage;
    Ref<Image> selectedImage;
    Ref<SceneObject> selectedImageObject;
    std::function<void(int colorIndex)> OnSelected;

private:
    int colorIndex = 0;
    Subscription clicks;

    SELVIK_FIELDS(PenlightChangeButton, Component, button, buttonImage, selectedImage, selectedImageObject)
};

}  // namespace selvik
