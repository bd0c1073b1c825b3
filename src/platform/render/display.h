#pragma once

#include "platform/base/subscription.h"
#include "platform/render/pixels.h"

namespace selvik {

/// Something that draws across the whole screen: the scene's cameras, or the overlay canvases.
class IScreenLayer {
public:
    /// In every frame, with or without a window.
    virtual void Update() {}
    /// Whether it would look different from its last `Draw`. Asked before every `Draw`.
    virtual bool NeedsRedraw() = 0;
    /// The screen is bound, and holds the layers below. A layer sets all the OpenGL state that it relies on.
    virtual void Draw() = 0;

protected:
    ~IScreenLayer() = default;
};

/// Draws the layers into the window at the end of each frame in which one of them has changed.
namespace Display {

/// From the back to the front.
enum class Depth { Scene, Overlay };

/// `layer` must live until the subscription is disposed.
Subscription AddLayer(Depth depth, IScreenLayer& layer);
/// For a layer that has drawn into something else meanwhile. Also sets the viewport.
void BindScreen();
void RequestRedraw();

/// Draws the screen as it is now, and gives the picture. The window must be open.
Pixels Capture();
/// While it is off, only `Capture` draws.
void SetDrawsFrames(bool draws);
std::int64_t DrawnFrameCount();

/// For the window, as a frame begins.
void StartTiming();

}  // namespace Display
}  // namespace selvik
