#pragma once

#include <functional>

#include "platform/ui/element.h"

namespace selvik {

enum class CanvasMode {
    /// Over the whole screen, wherever its object is.
    Overlay,
    /// A sheet in the scene, the size of its box, which cameras see. It is read looking along its z axis.
    World
};
SELVIK_ENUM(CanvasMode, Overlay, World)

/// The root of an interface. One that is below another is simply a part of it, which is hidden while it is disabled.
class Canvas final : public UiElement {
public:
    Canvas();
    ~Canvas() override;

    CanvasMode Mode() const { return mode; }
    void SetMode(CanvasMode value) { ChangeLayout(mode, value); }
    /// An overlay is scaled so that this many units just fit on the screen. The longer side lies the way the screen is
    /// turned.
    Vec2 ReferenceSize() const;
    /// Pixels to a unit of an overlay.
    float Scale() const;
    /// Whether it takes input while `UiInput` is switched off.
    bool AlwaysTakesInput() const { return alwaysTakesInput; }

    /// Brings the layout up to date; that costs nothing when it is.
    void LayOut();
    /// The frontmost box that takes a touch at that point.
    Box* HitTest(Vec2 onScreen);
    /// In homogeneous coordinates. None for a world canvas while there is no pointer view.
    std::optional<Mat4> LocalToScreen() const;

    /// The outermost canvases that are switched on, from back to front; those in the world come first.
    static std::vector<Canvas*> Shown();

    /// For the scene's renderer, after all else of a camera: draws the world canvases of the layers in the mask into
    /// the current viewport, hidden by what is nearer.
    static void DrawWorld(const Mat4& view, const Mat4& projection, std::uint32_t layerMask = ~0u);
    /// For the scene's renderer: gives the projection times the view of the camera through which touches reach world
    /// canvases, or nothing while there is none.
    static void SetPointerView(std::function<std::optional<Mat4>()> viewProjection);

private:
    friend class UiElement;
    class System;
    struct Cache;

    void OnEnable() override;
    Mat4 LocalToList() const;
    /// Lays it out and tells the listeners, until both have settled.
    void Update();
    /// Gives whether it now looks different.
    bool Repaint();

    CanvasMode mode = CanvasMode::Overlay;
    int sortOrder = 0;
    Vec2 referenceSize{1500, 2790};
    /// Keeps an overlay within the screen's safe area.
    bool safeArea = false;
    bool alwaysTakesInput = false;
    std::unique_ptr<Cache> cache;

    SELVIK_FIELDS(Canvas, Component, mode, sortOrder, referenceSize, safeArea, alwaysTakesInput)
};

}  // namespace selvik
