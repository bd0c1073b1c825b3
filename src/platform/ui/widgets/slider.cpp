/*
 * Keeps a value within its range and shows it as a share of the fill and as the knob's anchor.
 * Taps and drags end in `SetValue`, as do changes of the range.
 */
#include "platform/ui/widgets/slider.h"

namespace selvik {

void Slider::SetValue(float wanted) {
    const float allowed = std::max(min, std::min(wholeNumbers ? std::round(wanted) : wanted, max));
    const float share = InverseLerp(min, max, allowed);
    if (fill) fill->SetFill(share);
    if (knob) knob->SetAnchor({share, 0.5f});
    value.Set(allowed);
}

void Slider::SetRange(float lowest, float highest) {
    min = lowest;
    max = highest;
    SetValue(Value());
}

bool Slider::WantsDrag(const PointerEvent& event) const { return std::abs(event.delta.x) >= std::abs(event.delta.y); }

void Slider::OnDrag(const PointerEvent& event) {
    const Box& track = fill ? fill->GetBox() : GetBox();
    const Rect span = track.LocalRect();
    // On a track from -200 to 200 with a range of 0 to 10, x = 100 gives 7.5.
    SetValue(Lerp(min, max, InverseLerp(span.min.x, span.max.x, track.ScreenToLocal(event.position).x)));
}

}  // namespace selvik
