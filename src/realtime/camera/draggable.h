#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace selvik {

/// Lets the viewer reorder an item of a laid-out list by dragging it: a gap of its size travels through the list under
/// the finger, and the item drops into it.
class Draggable : public Component, public IDragHandler {
public:
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;

private:
    Ref<SceneObject> parentToReturnTo;
    Ref<SceneObject> placeholderParent;
    /// The gap, while a drag goes on.
    Ref<SceneObject> placeholder;
};

}  // namespace selvik
