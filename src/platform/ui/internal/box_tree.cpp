/*
 * Walks a tree of boxes to find its parts, compare positions, paint it and find what a touch hits.
 * A scan has to come first, since the other walks read the parts it stored in each box. Painting
 * goes from parent to children in order and hit testing goes the opposite way, so what is drawn
 * last is hit first. The mapping functions at the end take points between a box's plane and the
 * screen, perspective included.
 */
#include "platform/ui/internal/box_tree.h"

#include "platform/ui/graphic.h"
#include "platform/ui/group.h"
#include "platform/ui/layout.h"
#include "platform/ui/painter.h"

namespace selvik {
namespace {

bool IsInside(const Rect& rect, float radius, Vec2 point) {
    radius = std::max(0.f, std::min({radius, rect.Width() / 2, rect.Height() / 2}));
    // The nearest point of the core decides: in a 100 by 100 box with radius 20, the point (5, 5)
    // is 21.2 from (20, 20), so it lies outside the rounded corner.
    const Rect core = rect.Grown(-radius);
    return glm::distance(point, glm::min(glm::max(point, core.min), core.max)) <= radius;
}

}  // namespace

bool BoxTree::Scan(Box& root) {
    // Adding a box is itself a change of the scene, so a scan that added any is followed by one that finds all settled.
    std::uint64_t before = 0;
    bool hasChanged = false;
    do {
        before = SceneObject::Revision();
        hasChanged |= root.Scan();
        // Makes the root look again in the next round, as its last scan is out of date by now.
        if (before != SceneObject::Revision()) root.scannedAt = 0;
    } while (before != SceneObject::Revision());
    return hasChanged;
}

Vec2 BoxTree::SizeIn(Box& root, Vec2 room) {
    Box* const boxes[] = {&root};
    return Layout::ByAnchors().Arrange(boxes, {{0, 0}, room}).front().Size();
}

bool BoxTree::HasMoved(const Box& root) {
    return std::ranges::any_of(root.parts.children, [](const Box* child) {
        return Vec2(child->GetTransform().LocalPosition()) != child->placedAt || HasMoved(*child);
    });
}

bool BoxTree::UpdatePoses(const Box& root, std::vector<Mat4>& poses) {
    std::size_t count = 0;
    bool hasChanged = false;
    const auto visit = [&](const auto& self, const Box& box) -> void {
        for (const Box* child : box.parts.children) {
            // A new entry starts as a zero matrix, which no pose equals, so an added box counts as
            // a change.
            if (count == poses.size()) poses.emplace_back(0);
            const Mat4 pose = child->LocalMatrix();
            hasChanged |= std::exchange(poses[count++], pose) != pose;
            self(self, *child);
        }
    };
    visit(visit, root);
    return hasChanged;
}

void BoxTree::Paint(const Box& root, Painter painter) {
    const auto& parts = root.parts;
    if (parts.group) painter.Tint(parts.group->Tint() * Color().WithAlpha(parts.group->Alpha()));
    if (parts.isHidden || !painter.CanShow()) return;
    for (Graphic* graphic : parts.graphics) {
        Painter own = painter;
        own.Tint(Color().WithAlpha(graphic->Alpha()));
        if (own.CanShow()) graphic->Paint(own, root);
    }
    // Comes after the box's own graphics, which are therefore not clipped, and before its
    // children, which are. The painter is a copy, so siblings of this box stay unaffected.
    if (parts.clipper) painter.Clip(root.LocalRect(), parts.clipper->Radius());
    for (const Box* child : parts.children) {
        Painter inner = painter;
        inner.Transform(child->LocalMatrix());
        Paint(*child, inner);
    }
}

Box* BoxTree::Hit(Box& root, const Mat4& localToScreen, Vec2 onScreen) {
    const auto& parts = root.parts;
    if (parts.isHidden || (parts.group && !parts.group->BlocksInput())) return nullptr;
    const auto point = UnmapPoint(PlaneMapping(localToScreen), onScreen);
    if (!point) return nullptr;
    // Children are asked before the box's own bounds are checked, so one that sticks out of its
    // parent can still be hit unless a clipper cuts it off there.
    if (!parts.clipper || IsInside(root.LocalRect(), parts.clipper->Radius(), *point))
        for (Box* child : parts.children | std::views::reverse)
            if (Box* hit = Hit(*child, localToScreen * child->LocalMatrix(), onScreen)) return hit;
    const bool blocks = parts.handlesPointer || std::ranges::any_of(parts.graphics, &Graphic::BlocksInput);
    return blocks && root.LocalRect().Contains(*point) ? &root : nullptr;
}

glm::mat3 PlaneMapping(const Mat4& projection) {
    const auto withoutDepth = [&](int column) {
        // Points of the plane have z = 0, so the third column adds nothing, and the resulting
        // depth is not needed; w stays for the perspective division.
        return Vec3(projection[column].x, projection[column].y, projection[column].w);
    };
    return {withoutDepth(0), withoutDepth(1), withoutDepth(3)};
}

std::optional<Vec2> MapPoint(const glm::mat3& mapping, Vec2 point) {
    const Vec3 mapped = mapping * Vec3(point, 1);
    return mapped.z > 0 ? std::optional(Vec2(mapped) / mapped.z) : std::nullopt;
}

std::optional<Vec2> UnmapPoint(const glm::mat3& mapping, Vec2 point) {
    // The sign test in `MapPoint` works for the inverse too: a point seen at w = 4 comes back with
    // 1/4 as its third component, and one behind the camera with a negative one.
    return glm::determinant(mapping) != 0 ? MapPoint(glm::inverse(mapping), point) : std::nullopt;
}

Rect MapBounds(const glm::mat3& mapping, const Rect& rect) {
    std::optional<Rect> bounds;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const auto point = MapPoint(mapping, rect.At(corner));
        if (!point) return {};
        bounds = bounds.value_or(Rect{*point, *point}).Union({*point, *point});
    }
    return *bounds;
}

}  // namespace selvik
