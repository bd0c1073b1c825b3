/*
 * Turns the back key into a click on its object's press handlers, provided that a tap at the
 * middle of its box would get there.
 */
#include "platform/ui/widgets/back_key.h"

#include "platform/base/clock.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/box.h"
#include "platform/ui/pointer.h"

namespace selvik {

void BackKey::OnUpdate() {
    // What one press uncovers must not take the same press.
    static std::int64_t takenInFrame = -1;
    if (!Input::WasBackPressed() || takenInFrame == Clock::FrameNumber()) return;
    const auto* box = Owner().GetComponent<Box>();
    if (!box) return;
    const Vec2 middle = box->ScreenRect().Center();
    // The first test fails if something covers the middle, the second if no handler here accepts
    // input.
    if (UiInput::PressTarget(UiInput::HitTest(middle)) != &Owner() || !UiInput::AcceptsPress(Owner())) return;
    takenInFrame = Clock::FrameNumber();
    for (auto* handler : Owner().GetComponents<IPressHandler>())
        handler->OnClick({.position = middle, .pressPosition = middle, .target = Owner()});
}

}  // namespace selvik
