#pragma once

#include "platform/ui/element.h"

namespace selvik {

/// Fades, disables or lets touches through its object and everything below it. Nested groups add up.
class UiGroup final : public UiElement {
public:
    /// A group that is faded out still takes touches.
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { ChangeLook(alpha, Clamp01(value)); }
    /// Multiplies all of it, for a passing state such as being pressed.
    Color Tint() const { return tint; }
    void SetTint(Color value) { ChangeLook(tint, value); }

    /// Otherwise it swallows touches without acting on them.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    /// Otherwise touches go to whatever is behind it.
    bool BlocksInput() const { return blocksInput; }
    void SetBlocksInput(bool value) { blocksInput = value; }

private:
    float alpha = 1;
    Color tint;
    bool interactable = true;
    bool blocksInput = true;

    SELVIK_FIELDS(UiGroup, Component, alpha, interactable, blocksInput)
};

/// Cuts what is below its object off at its box, for drawing and for touches.
class Clipper final : public UiElement {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) { ChangeLook(radius, value); }

private:
    float radius = 0;

    SELVIK_FIELDS(Clipper, Component, radius)
};

}  // namespace selvik
