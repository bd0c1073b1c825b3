#pragma once

#include "platform/ui/element.h"

namespace selvik {

class Painter;

/// Something that is drawn in a box. Those of one object are drawn in their order, and then its children.
class Graphic : public UiElement {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { ChangeLook(color, value); }
    /// Fades all of it, on top of the alpha of its colours.
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { ChangeLook(alpha, Clamp01(value)); }

    /// Whether a touch stops at its box, even while it is transparent.
    bool BlocksInput() const { return blocksInput; }
    void SetBlocksInput(bool value) { blocksInput = value; }

    /// In the local space of `box`. It must change nothing in the scene.
    virtual void Paint(Painter& painter, const Box& box) = 0;

    // What it needs within the padding of a box that fits.
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*atWidth*/) { return 0; }
    /// Whether it makes do with less than its preferred width.
    virtual bool CanShrink() const { return false; }

protected:
    explicit Graphic(bool blocksInput = false) : blocksInput(blocksInput) {}

private:
    Color color;
    float alpha = 1;
    bool blocksInput;

    SELVIK_FIELDS(Graphic, Component, color, alpha, blocksInput)
};

}  // namespace selvik
