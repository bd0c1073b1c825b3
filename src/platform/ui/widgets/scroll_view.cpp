/*
 * Turns drags, wheel notches and jumps into an offset held by `motion`, and places the content by
 * it. `Refresh` is where they meet: it arranges the content, applies a waiting jump through
 * `FitTo`, moves the content and the indicator, and reports a change. It runs after a layout,
 * after an immediate jump and in frames where the offset is moving.
 */
#include "platform/ui/widgets/scroll_view.h"

#include "platform/base/clock.h"

namespace selvik {
namespace {

constexpr float WHEEL_STEP = 280;
constexpr float SHORTEST_INDICATOR = 120;
constexpr float END_TOLERANCE = 1;

}  // namespace

void ScrollView::SetOffset(float value) {
    JumpTo([value] { return value; });
}

float ScrollView::NormalizedPosition() const { return IsAtEnd() ? 1 : InverseLerp(0, motion.Range(), Offset()); }

void ScrollView::SetNormalizedPosition(float value) {
    JumpTo([this, value] { return value * motion.Range(); });
}

// The test for a range of 0 comes first and counts as the end, so `NormalizedPosition` never
// divides by an empty range.
bool ScrollView::IsAtEnd() const { return !CanScroll() || Offset() > motion.Range() - END_TOLERANCE; }

void ScrollView::Reveal(const Box& part) {
    const auto pastStart = [&](Vec2 onScreen) {
        const Vec2 start = GetBox().LocalRect().At(Anchor::TopLeft.Fraction());
        return glm::dot(start - GetBox().ScreenToLocal(onScreen), Direction());
    };
    const float head = pastStart(part.ScreenRect().At(Anchor::TopLeft.Fraction()));
    const float tail = pastStart(part.ScreenRect().At(Anchor::BottomRight.Fraction()));
    // With a view of 600, a part from 500 to 700 scrolls on by 100, and one from -50 to 50 scrolls
    // back by 50. Of a part longer than the view, the start is shown.
    if (head < 0 || tail > ViewLength()) SetOffset(Offset() + std::min(head, std::max(0.f, tail - ViewLength())));
}

void ScrollView::JumpTo(std::function<float()> offset, Timing timing) {
    // Kept as a function because arranging can change the range: position 1 means 500 in a range
    // of 500, but 800 once that has grown to 800.
    destination = std::move(offset);
    timing == Timing::Now ? RefreshNow() : NoteLayoutChange();
}

void ScrollView::RefreshNow() {
    if (!IsActiveAndEnabled() || !GetBox().GetCanvas()) return;
    GetBox().LayOutNow();
    Refresh();
}

void ScrollView::Arrange() {
    FitTo(Along(content->Size() + Vec2(content->Margin().Horizontal(), content->Margin().Vertical())));
}

void ScrollView::FitTo(float contentLength) {
    motion.Resize(ViewLength(), contentLength);
    if (destination) motion.JumpTo(destination());
}

void ScrollView::Refresh() {
    // Without a content or a length, a jump keeps waiting. `isArranging` stops a layout that
    // `Arrange` sets off from entering here again.
    if (!content || ViewLength() <= 0 || isArranging) return;
    isArranging = true;
    Arrange();
    isArranging = false;
    destination = nullptr;
    content->SetOffset(Direction() * Offset());
    if (indicator) ShowIndicator();
    const Vec2 state(Offset(), motion.Range());
    if (std::exchange(reported, state) != state) scrolls.Emit(NormalizedPosition());
}

void ScrollView::ShowIndicator() {
    indicator->Owner().SetActive(CanScroll());
    if (!CanScroll()) return;
    const float track = Along(indicator->Margin().Inside(GetBox().LocalRect()).Size());
    // View and range together make the content's length: a track and view of 1000 with a range of
    // 3000 give 250. With a range of 9000 it would be 100, and is held at 120.
    const float length = std::max(SHORTEST_INDICATOR, track * ViewLength() / (ViewLength() + motion.Range()));
    horizontal ? indicator->SetWidth(length) : indicator->SetHeight(length);
    indicator->SetOffset(-Direction() * (track - length) * NormalizedPosition());
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    const Vec2 distance = glm::abs(event.delta);
    // A slanted drag counts too: in a vertical view, 20 across and 10 along will do, but 20 and 9
    // will not.
    return CanScroll() && Along(distance) >= std::max(distance.x, distance.y) / 2;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Vec2 moved = GetBox().ScreenToLocal(event.position) - GetBox().ScreenToLocal(event.position - event.delta);
    motion.Pull(glm::dot(moved, Direction()));
}

bool ScrollView::OnWheel(Vec2 notches) {
    // Most mice have only the one wheel.
    const float steps = horizontal && notches.x != 0 ? notches.x : -notches.y;
    if (!CanScroll() || steps == 0) return false;
    motion.GlideBy(steps * WHEEL_STEP);
    return true;
}

void ScrollView::OnCreate() {
    const auto stopUnderFinger = [this](const SceneObject* hit) {
        if (hit && hit->IsWithin(Owner())) motion.Stop();
    };
    UiInput::OnAnyPress(stopUnderFinger).AddTo(this);
}

void ScrollView::OnUpdate() {
    // A jump that waits for the layout is arranged there, once.
    if (motion.IsAtRest() && (Offset() == reported.x || destination)) return;
    motion.Step(Clock::Delta());
    Refresh();
}

void ScrollView::OnDisable() {
    // A view that is hidden during a drag or a bounce comes back still, within its range and not
    // held.
    motion.Release();
    motion.JumpTo(Offset());
}

}  // namespace selvik
