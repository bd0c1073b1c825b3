#pragma once

#include "platform/render/renderers/renderer.h"
#include "platform/render/texture.h"

namespace selvik {

/// A flat picture in its object's x-y plane, seen from both sides. It needs no material.
class SpriteRenderer : public Renderer {
public:
    /// Without one it is a soft round spot, such as a foot's shadow.
    std::shared_ptr<Sprite> sprite;
    Color color;
    Vec2 size{1};

private:
    void Submit(DrawQueue& queue) override;

    SELVIK_FIELDS(SpriteRenderer, Renderer, sprite, color, size)
};

}  // namespace selvik
