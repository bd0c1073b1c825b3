#pragma once

#include "platform/scene/scene_object.h"
#include "platform/ui/element.h"
#include "platform/ui/layout.h"
#include "platform/ui/measures.h"

namespace selvik {

class Canvas;
class Clipper;
class Graphic;
class UiGroup;

/// The rectangle of an object of the interface; every object under a canvas gets one. Local space is in canvas units
/// from the pivot, with y up. The layout sets the object's local position, and takes a position that anything else has
/// set as a new offset.
class Box final : public UiElement {
public:
    Length WidthRule() const { return width; }
    Length HeightRule() const { return height; }
    void SetWidth(Length value) { ChangeLayout(width, value); }
    void SetHeight(Length value) { ChangeLayout(height, value); }

    /// The point that it has in common with the inside of its parent. In a row, column or grid the layout decides.
    Anchor GetAnchor() const { return anchor; }
    void SetAnchor(Anchor value) { ChangeLayout(anchor, value); }
    /// From where its anchor puts it, with y up. Setting it costs no layout.
    Vec2 Offset() const;
    void SetOffset(Vec2 value);

    const Insets& Margin() const { return margin; }
    void SetMargin(Insets value) { ChangeLayout(margin, value); }
    const Insets& Padding() const { return padding; }
    /// A floating box goes by its anchor even in a row, column or grid, and does not count when its parent fits.
    void SetFloating(bool value) { ChangeLayout(floating, value); }

    // As of the last layout, which runs ahead of drawing.
    Vec2 Size() const { return laidOutSize; }
    Rect LocalRect() const;
    /// Within the padding.
    Rect InnerRect() const { return padding.Inside(LocalRect()); }
    /// Brings the layout of its whole canvas up to date. Without a canvas, it is laid out at its preferred size.
    void LayOutNow();

    // The fixed size, or else what the content needs. Always up to date, even on an inactive object.
    float PreferredWidth();
    float PreferredHeight(float atWidth);

    /// The outermost canvas that it is on, if any.
    Canvas* GetCanvas() const;
    /// The upright bounds on the screen.
    Rect ScreenRect() const;
    /// What clipping and the edges of the screen leave of that; empty when it is hidden or wholly faded.
    Rect VisibleScreenRect() const;
    Vec2 LocalToScreen(Vec2 local) const;
    Vec2 ScreenToLocal(Vec2 onScreen) const;
    /// Moves its pivot there.
    void SetScreenPosition(Vec2 onScreen);

private:
    friend class BoxTree;
    friend class Layout;

    /// The enabled components that the canvas works with, and the boxes of the active children.
    struct Parts {
        std::vector<Box*> children;
        std::vector<Graphic*> graphics;
        const Layout* layout = nullptr;
        const UiGroup* group = nullptr;
        const Clipper* clipper = nullptr;
        bool isHidden = false;
        bool handlesPointer = false;
    };

    /// Finds the parts of this box and all below it, unless the scene is as it was, and gives whether any of them are
    /// other than the last scan found.
    bool Scan();
    /// Takes that place in its parent's local space, and lays out its children.
    void Place(const Rect& place, bool usesOffset);
    void Resize(Vec2 newSize);
    void MoveTo(Vec2 position);
    Layout::PerChild<Box*> ChildrenInFlow() const;
    const Layout& GetLayout() const;
    Mat4 LocalMatrix() const;
    /// From its plane to the screen, in homogeneous coordinates; none when no camera shows it.
    std::optional<glm::mat3> PlaneToScreen() const;

    static constexpr float UNLIMITED = 1e9f;

    Length width;
    Length height;
    BothLengths size{width, height};
    float minWidth = 0;
    float maxWidth = UNLIMITED;
    float minHeight = 0;
    float maxHeight = UNLIMITED;
    /// Width over height. It gives whichever of the two has no rule, by preference the height.
    float aspect = 0;
    Anchor anchor;
    Vec2 offset{0};
    Anchor pivot;
    Insets margin;
    Insets padding;
    bool floating = false;
    /// The local position that the layout last set. A copy needs it to tell that it has not been moved.
    Vec2 placedAt{0};

    Vec2 laidOutSize{0};
    /// The local position at no offset, while it goes by its anchor.
    std::optional<Vec2> home;
    Parts parts;
    /// The ids of the parts, in order: what tells a change from a scan that found the same.
    std::vector<std::uint64_t> partIds;
    std::uint64_t scannedAt = 0;
    struct {
        std::uint64_t widthAt = 0;
        float width = 0;
        std::uint64_t heightAt = 0;
        Vec2 size{0};
    } measured;

    SELVIK_FIELDS(Box, Component, width, height, size, minWidth, maxWidth, minHeight, maxHeight, aspect, anchor, offset,
                  pivot, margin, padding, floating, placedAt)
};

}  // namespace selvik
