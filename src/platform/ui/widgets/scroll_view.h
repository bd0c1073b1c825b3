#pragma once

#include "platform/streams/subject.h"
#include "platform/ui/box.h"
#include "platform/ui/pointer.h"
#include "platform/ui/widgets/scroll_motion.h"

namespace selvik {

/// Moves a child within its own box, by a drag or the wheel. The content is anchored where scrolling starts: at the
/// top, or at the left. Whatever jumps while it is not shown takes effect when it is.
class ScrollView : public UiElement, public IDragHandler, public IWheelHandler, public ILayoutListener {
public:
    /// When a change takes effect: at once, or with the canvas's next layout, which is still before the frame is
    /// drawn. Changes that come many times a frame cost one layout then.
    enum class Timing { Now, AtLayout };

    Box& Content() const { return *content; }

    /// In units from the start.
    float Offset() const { return motion.Offset(); }
    void SetOffset(float value);
    /// 0 at the start and 1 at the end, which is also where content is that fits.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float value);
    /// Scrolls no further than needed to show a part of the content.
    void Reveal(const Box& part);

    bool CanScroll() const { return motion.Range() > 0; }
    bool IsAtEnd() const;
    bool IsDragging() const { return motion.IsHeld(); }

    /// The normalised position, whenever the content has moved or changed its length.
    Observable<float> Scrolls() const { return scrolls; }

protected:
    /// Brings the content up to date with the offset, and calls `FitTo`.
    virtual void Arrange();
    void FitTo(float contentLength);
    /// `offset` is asked again whenever the length changes on the way.
    void JumpTo(std::function<float()> offset, Timing timing = Timing::Now);
    /// Does at once what would otherwise wait for the layout, if it is shown.
    void RefreshNow();
    float ViewLength() const { return Along(GetBox().Size()); }

    ScrollMotion motion;

private:
    bool WantsDrag(const PointerEvent& event) const override;
    void OnDragBegin(const PointerEvent&) override { motion.Hold(); }
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { motion.Release(); }
    bool OnWheel(Vec2 notches) override;
    void OnLaidOut() override { Refresh(); }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    void Refresh();
    void ShowIndicator();
    float Along(Vec2 size) const { return horizontal ? size.x : size.y; }
    /// Where the content goes as the offset grows.
    Vec2 Direction() const { return horizontal ? Vec2(-1, 0) : Vec2(0, 1); }

    bool horizontal = false;
    Ref<Box> content;
    /// Anchored like the content. It travels within its margins, and is hidden while everything fits.
    Ref<Box> indicator;

    std::function<float()> destination;
    bool isArranging = false;
    /// The offset and the range that `scrolls` last stood for.
    Vec2 reported{0};
    Subject<float> scrolls;

    SELVIK_FIELDS(ScrollView, Component, horizontal, content, indicator)
};

}  // namespace selvik
