/*
 * Finds, measures and places the boxes of the interface, and maps them to the screen. A scan lists
 * each box's parts and children, measuring works out from these what the content needs, and
 * placing sets a box's position and size and goes on to its children. Placing relies on the lists
 * of the last scan, so the scan has to come first. The screen methods start from the laid-out size
 * and go through the poses of the objects up to the outermost canvas.
 */
#include "platform/ui/box.h"

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/group.h"
#include "platform/ui/internal/box_tree.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer.h"

namespace selvik {
namespace {

template <class T>
const T* EnabledOn(const SceneObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

}  // namespace

Box& UiElement::GetBox() const { return Owner().GetOrAddComponent<Box>(); }

// Counts a move that the layout has not yet taken up: with an offset of 5, placed at 15 and now at
// 22, it gives 12.
Vec2 Box::Offset() const { return offset + (Vec2(GetTransform().LocalPosition()) - placedAt); }

void Box::SetOffset(Vec2 value) {
    offset = value;
    // Going through `MoveTo` keeps the next layout from taking this for a move from outside.
    // Without a home, the box goes to where the layout last put it, and the offset waits until an
    // anchor applies.
    MoveTo(home ? *home + offset : placedAt);
}

void Box::MoveTo(Vec2 position) {
    placedAt = position;
    GetTransform().SetLocalPosition({position, GetTransform().LocalPosition().z});
}

// The origin is the pivot: a box of 100 by 40 with its pivot in the middle runs from -50, -20 to
// 50, 20.
Rect Box::LocalRect() const { return Rect{{0, 0}, laidOutSize}.Moved(-pivot.Fraction() * laidOutSize); }

bool Box::Scan() {
    if (scannedAt == SceneObject::Revision()) return false;
    // What was measured with the old parts no longer holds. The lists keep their storage, since a busy scene scans
    // every box again in each frame.
    measured = {};
    parts.children.clear();
    parts.graphics.clear();
    parts.layout = nullptr;
    parts.group = nullptr;
    parts.clipper = nullptr;
    parts.isHidden = parts.handlesPointer = false;
    for (const auto& owned : Owner().Components()) {
        Component* component = owned.get();
        if (component == this) continue;
        if (!component->IsEnabled() || component->IsBeingDestroyed()) {
            // A disabled canvas hides the box, while any other disabled component merely drops
            // out.
            parts.isHidden |= dynamic_cast<Canvas*>(component) != nullptr;
            continue;
        }
        parts.handlesPointer |= dynamic_cast<IPointerHandler*>(component) != nullptr;
        if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            parts.graphics.push_back(graphic);
        } else if (auto* layout = dynamic_cast<Layout*>(component)) {
            parts.layout = layout;
        } else if (auto* group = dynamic_cast<UiGroup*>(component)) {
            parts.group = group;
        } else if (auto* clipper = dynamic_cast<Clipper*>(component)) {
            parts.clipper = clipper;
        }
    }
    for (const auto& child : Owner().Children())
        if (child->IsActiveSelf() && !child->IsBeingDestroyed())
            parts.children.push_back(&child->GetOrAddComponent<Box>());
    bool hasChanged = false;
    for (Box* child : parts.children) hasChanged |= child->Scan();
    scannedAt = SceneObject::Revision();

    // Every component counts, not only the parts: a layout listener that comes is told of a layout. An id is never
    // used again, so a component that went and another that came in its place differ.
    // The children's scans are done, so one list serves every box. Main thread only, as the scene is.
    static std::vector<std::uint64_t> ids;
    ids.clear();
    for (const Box* child : parts.children) ids.push_back(child->Id());
    // Separates the two lists: child 5 with components 7 and 9 gives 5, 0, 7, 9, but children 5
    // and 7 with component 9 give 5, 7, 0, 9.
    ids.push_back(0);
    for (const auto& owned : Owner().Components())
        if (owned->IsEnabled() && !owned->IsBeingDestroyed()) ids.push_back(owned->Id());
    if (ids != partIds) {
        partIds.assign(ids.begin(), ids.end());
        hasChanged = true;
    }
    return hasChanged;
}

Layout::PerChild<Box*> Box::ChildrenInFlow() const {
    Layout::PerChild<Box*> inFlow;
    for (Box* child : parts.children)
        if (!child->floating) inFlow.push_back(child);
    return inFlow;
}

const Layout& Box::GetLayout() const { return parts.layout ? *parts.layout : Layout::ByAnchors(); }

float Box::PreferredWidth() {
    const auto limited = [&](float value) { return std::max(minWidth, std::min(value, maxWidth)); };
    if (width.kind == Length::Kind::Fixed) return limited(width.value);
    if (aspect > 0 && height.kind == Length::Kind::Fixed) return limited(height.value * aspect);
    BoxTree::Scan(*this);
    // Measured once per layout revision; a scan of a changed scene clears the stamp as well.
    if (std::exchange(measured.widthAt, LayoutRevision()) != LayoutRevision()) {
        const auto inFlow = ChildrenInFlow();
        float content = GetLayout().ContentWidth({inFlow.data(), inFlow.size()});
        for (Graphic* graphic : parts.graphics) content = std::max(content, graphic->PreferredWidth());
        measured.width = limited(content + padding.Horizontal());
    }
    return measured.width;
}

float Box::PreferredHeight(float atWidth) {
    const auto limited = [&](float value) { return std::max(minHeight, std::min(value, maxHeight)); };
    if (height.kind == Length::Kind::Fixed) return limited(height.value);
    if (aspect > 0) return limited(atWidth / aspect);
    BoxTree::Scan(*this);
    // The stamp is renewed first, whichever side decides. Only one width is remembered, so asking
    // for 100, 120 and 100 again measures three times.
    if (std::exchange(measured.heightAt, LayoutRevision()) != LayoutRevision() || measured.size.x != atWidth) {
        const float inner = std::max(0.f, atWidth - padding.Horizontal());
        const auto inFlow = ChildrenInFlow();
        float content = GetLayout().ContentHeight({inFlow.data(), inFlow.size()}, inner);
        for (Graphic* graphic : parts.graphics) content = std::max(content, graphic->PreferredHeight(inner));
        measured.size = {atWidth, limited(content + padding.Vertical())};
    }
    return measured.size.y;
}

// An axis that is no longer where the layout left it was moved from outside. Say the anchor gives
// 10 and the offset is 5, so the box was placed at 15; found at 22, it stays there and the offset
// becomes 12, which puts it at 42 once the anchor gives 30. In a row, column or grid such a move
// is overwritten and the offset left as it is.
void Box::Place(const Rect& place, bool usesOffset) {
    const Vec2 position = place.At(pivot.Fraction());
    home = usesOffset ? std::optional(position) : std::nullopt;
    const Vec2 current = GetTransform().LocalPosition();
    Vec2 target = usesOffset ? position + offset : position;
    for (int axis = 0; usesOffset && axis < 2; ++axis) {
        if (current[axis] == placedAt[axis]) continue;
        offset[axis] = current[axis] - position[axis];
        target[axis] = current[axis];
    }
    MoveTo(target);
    Resize(place.Size());
}

void Box::Resize(Vec2 newSize) {
    laidOutSize = newSize;
    if (parts.children.empty()) return;
    // Anchors are recognised by the address of the one shared layout, and only they make use of
    // offsets.
    const auto placeAll = [&](const Layout& layout, Layout::Boxes children, const Rect& room) {
        const auto places = layout.Arrange(children, room);
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i]->Place(places[i], &layout == &Layout::ByAnchors());
    };
    const auto inFlow = ChildrenInFlow();
    placeAll(GetLayout(), {inFlow.data(), inFlow.size()}, InnerRect());
    // Floating boxes are placed one at a time in the whole rectangle, padding included.
    for (Box*& child : parts.children)
        if (child->floating) placeAll(Layout::ByAnchors(), {&child, 1}, LocalRect());
}

void Box::LayOutNow() {
    Canvas* canvas = GetCanvas();
    if (canvas) canvas->LayOut();
    // An inactive object, or one below it, is not reached through the lists of active children, so
    // the canvas's layout has passed it by.
    if (canvas && Owner().IsActive()) return;
    // No canvas reaches it, so it is as wide as it last was unless it has a width of its own.
    BoxTree::Scan(*this);
    const bool fills = width.kind != Length::Kind::Fixed && width.kind != Length::Kind::Fit && laidOutSize.x > 0;
    const float ownWidth = fills ? laidOutSize.x : PreferredWidth();
    Resize({ownWidth, PreferredHeight(ownWidth)});
}

Canvas* Box::GetCanvas() const {
    Canvas* outermost = nullptr;
    for (const SceneObject* object = &Owner(); object; object = object->Parent())
        if (auto* canvas = object->GetComponent<Canvas>()) outermost = canvas;
    return outermost;
}

Mat4 Box::LocalMatrix() const {
    const Transform& pose = GetTransform();
    return Compose(pose.LocalPosition(), pose.LocalRotation(), pose.LocalScale());
}

std::optional<glm::mat3> Box::PlaneToScreen() const {
    const Canvas* canvas = GetCanvas();
    const auto toScreen = canvas ? canvas->LocalToScreen() : std::nullopt;
    if (!toScreen) return {};
    Mat4 toCanvas(1);
    // Each parent's pose goes on the left, as it applies after the child's. The canvas's own is
    // left out, since its `LocalToScreen` begins in its local space.
    for (const SceneObject* object = &Owner(); object != &canvas->Owner(); object = object->Parent()) {
        const Transform& pose = object->transform;
        toCanvas = Compose(pose.LocalPosition(), pose.LocalRotation(), pose.LocalScale()) * toCanvas;
    }
    return PlaneMapping(*toScreen * toCanvas);
}

Vec2 Box::LocalToScreen(Vec2 local) const {
    const auto mapping = PlaneToScreen();
    // A point that cannot be mapped comes out as 0, 0, which is also a corner of the screen.
    return mapping ? MapPoint(*mapping, local).value_or(Vec2(0)) : Vec2(0);
}

Vec2 Box::ScreenToLocal(Vec2 onScreen) const {
    const auto mapping = PlaneToScreen();
    return mapping ? UnmapPoint(*mapping, onScreen).value_or(Vec2(0)) : Vec2(0);
}

void Box::SetScreenPosition(Vec2 onScreen) {
    if (!Owner().Parent()) return;
    const Vec2 local = Owner().Parent()->GetOrAddComponent<Box>().ScreenToLocal(onScreen);
    // Set without `MoveTo`, so that the next layout sees a move from outside and keeps it as an
    // offset; in a row, column or grid it is undone.
    GetTransform().SetLocalPosition({local, GetTransform().LocalPosition().z});
}

Rect Box::ScreenRect() const {
    const auto mapping = PlaneToScreen();
    return mapping ? MapBounds(*mapping, LocalRect()) : Rect();
}

Rect Box::VisibleScreenRect() const {
    if (!Owner().IsActive() || IsBeingDestroyed()) return {};
    Rect visible = ScreenRect().Intersection({{0, 0}, Screen::Size()});
    for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
        const auto* group = EnabledOn<UiGroup>(*object);
        // Looked up even when disabled, because a disabled canvas is what hides everything under
        // it.
        const auto* canvas = object->GetComponent<Canvas>();
        if ((group && group->Alpha() <= 0) || (canvas && !canvas->IsEnabled())) return {};
        if (const auto* clipper = EnabledOn<Clipper>(*object))
            visible = visible.Intersection(clipper->GetBox().ScreenRect());
    }
    return visible.IsEmpty() ? Rect() : visible;
}

}  // namespace selvik
