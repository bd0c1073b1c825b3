#pragma once

#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/widgets/control.h"

namespace selvik {

/// Chooses a number by a tap or a sideways drag.
class Slider : public Control, public IDragHandler {
public:
    float Value() const { return value.Get(); }
    /// Keeps it within the range, and rounds it when only whole numbers are allowed.
    void SetValue(float wanted);
    void SetRange(float lowest, float highest);

    /// The value now, and after every change.
    Observable<float> Values() const { return value; }

private:
    void OnCreate() override { SetValue(Value()); }
    void OnClick(const PointerEvent& event) override { OnDrag(event); }
    bool WantsDrag(const PointerEvent& event) const override;
    void OnDrag(const PointerEvent& event) override;

    ObservableValue<float> value;
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;
    /// Its box spans the range.
    Ref<Image> fill;
    /// Its anchor follows the value, so it should have no size of its own.
    Ref<Box> knob;

    SELVIK_FIELDS(Slider, Control, value, min, max, wholeNumbers, fill, knob)
};

}  // namespace selvik
