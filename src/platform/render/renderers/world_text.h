#pragma once

#include "platform/math/rect.h"
#include "platform/render/renderers/renderer.h"

namespace selvik {

/// A short literal text in the scene, such as a name plate, centred on its object. Unlike labels on world canvases,
/// any number of them are drawn together.
class WorldText : public Renderer {
public:
    std::string text;
    Color color;
    /// The font's size, in the units of its object.
    float size = 0.1f;
    /// A longer text ends in "…" at this many times the size.
    float maxWidth = 16;
    /// Otherwise it is read looking along its object's z axis.
    bool facesCamera = false;
    /// Left out whole where the edge of the view would cut it, as a name plate is.
    bool hidesWhenCut = false;

    /// The text's width and height, in the units of its object.
    Vec2 Extent();

private:
    /// In multiples of the size.
    struct Letter {
        std::shared_ptr<const Texture> page;
        Rect bounds;
        Rect uv;
        bool hasColor;
    };

    void Submit(DrawQueue& queue) override;
    void Typeset();

    std::string typesetText;
    float typesetWidth = 0;
    Vec2 extent{0};
    std::vector<Letter> letters;

    SELVIK_FIELDS(WorldText, Renderer, text, color, size, maxWidth, facesCamera, hidesWhenCut)
};

}  // namespace selvik
