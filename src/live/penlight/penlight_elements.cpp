/*
 * Holds one palette entry for each kind of view: an image picked by gaze and a button picked by
 * click. Both keep a colour index and pass it to OnSelected; neither knows the other entries, so
 * clearing the previous choice is left to the caller.
 */
#include "live/penlight/penlight_elements.h"

#include "platform/scene/scene_object.h"
namespace selvik {

void PenlightChangeElement::OnCreate() {
    // Taken here rather than at the start: the palette shows the element unselected before its first frame.
    if (auto* picture = image.Get()) defaultRotation = picture->Owner().transform.LocalRotation();
}

void PenlightChangeElement::Select() {
    if (auto* picture = image.Get()) {
        // Always worked out from the stored rotation, so a Select in every frame stays at 10
        // degrees instead of adding 10 each time.
        picture->Owner().transform.SetLocalRotation(defaultRotation * AngleAxis(SELECTED_TILT, RIGHT));
        picture->SetColor(selectedColor);
        picture->SetSprite(onSprite);
    }
    if (OnSelected) OnSelected(colorIndex);
}

void PenlightChangeElement::Unselect() {
    if (auto* picture = image.Get()) {
        picture->Owner().transform.SetLocalRotation(defaultRotation);
        picture->SetColor(unSelectedColor);
        picture->SetSprite(offSprite);
    }
}

// Only stores the colours; they show at the next Select or Unselect.
void PenlightChangeElement::SetColor(int index, Color unSelected, Color selected) {
    colorIndex = index;
    unSelectedColor = unSelected;
    selectedColor = selected;
}

void PenlightChangeButton::Init(int index) {
    colorIndex = index;
    // Without this a second Init would leave two subscriptions, and one click would select twice.
    clicks.Dispose();
    if (auto* target = button.Get()) clicks = target->Clicks().Subscribe([this] { Select(); }).AddTo(*this);
}

void PenlightChangeButton::Select() {
    if (auto* mark = selectedImageObject.Get()) mark->SetActive(true);
    if (OnSelected) OnSelected(colorIndex);
}

void PenlightChangeButton::UnSelect() {
    if (auto* mark = selectedImageObject.Get()) mark->SetActive(false);
}

void PenlightChangeButton::SetColor(Color baseColor, Color selectedColor) {
    if (auto* face = buttonImage.Get()) face->SetColor(baseColor);
    if (auto* mark = selectedImage.Get()) mark->SetColor(selectedColor);
}

}  // namespace selvik
