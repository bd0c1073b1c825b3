#pragma once

#include "platform/ui/box.h"

namespace selvik {

class Painter;

/// The walks over a box and all below it. All but `Scan` rely on the scene being as the last scan found it.
class BoxTree {
public:
    /// Gives every active object a box, and finds their parts.
    /// Gives whether the boxes or their parts are other than the last scan found.
    static bool Scan(Box& root);
    static void LayOut(Box& root, Vec2 size) { root.Resize(size); }
    /// The size that its own rules give it in that room.
    static Vec2 SizeIn(Box& root, Vec2 room);
    /// Whether something other than the layout has moved one of its descendants.
    static bool HasMoved(const Box& root);
    /// Gives whether any pose below it differs from `poses`, which it brings up to date.
    static bool UpdatePoses(const Box& root, std::vector<Mat4>& poses);

    /// `painter` is in the local space of `root`.
    static void Paint(const Box& root, Painter painter);
    /// The frontmost box that takes a touch at that point.
    static Box* Hit(Box& root, const Mat4& localToScreen, Vec2 onScreen);
};

/// The part of a projection that applies to the plane z = 0.
glm::mat3 PlaneMapping(const Mat4& projection);
// Nothing for a point behind the camera, or a plane that is seen edge-on.
std::optional<Vec2> MapPoint(const glm::mat3& mapping, Vec2 point);
std::optional<Vec2> UnmapPoint(const glm::mat3& mapping, Vec2 point);
Rect MapBounds(const glm::mat3& mapping, const Rect& rect);

}  // namespace selvik
