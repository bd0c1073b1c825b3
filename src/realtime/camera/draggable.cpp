/*
 * Turns a drag into a new place in the list. OnDragBegin puts a placeholder where the item was and
 * lifts the item one level up, OnDrag moves the item with the pointer and the placeholder to the
 * child under it, and OnDragEnd sets the item down at the placeholder's index. The placeholder
 * reference ties the three together: without it the later two do nothing.
 */
#include "realtime/camera/draggable.h"

#include "platform/ui/box.h"
#include "platform/ui/group.h"

namespace selvik {

void Draggable::OnDragBegin(const PointerEvent& event) {
    auto& item = Owner();
    SceneObject* list = item.Parent();
    if (!list) return;
    Box& box = item.GetOrAddComponent<Box>();
    auto& gap = SceneObject::Create("Placeholder", list);
    auto& gapBox = gap.AddComponent<Box>();
    // Measured while the item is still in the list; the height is asked for at that width, as it
    // may depend on it.
    const float width = box.PreferredWidth();
    gapBox.SetWidth(width);
    gapBox.SetHeight(box.PreferredHeight(width));
    // Must be read before the item leaves the list, so that the gap opens exactly where the item
    // was.
    gap.SetSiblingIndex(item.SiblingIndex());
    placeholder = gap;
    parentToReturnTo = placeholderParent = list;

    // Above the list it is drawn over the other items, and out of their flow.
    item.SetParent(list->Parent() ? list->Parent() : list);
    box.SetFloating(true);
    item.GetOrAddComponent<UiGroup>().SetBlocksInput(false);
    // Puts the item under the pointer at once instead of at the first movement.
    OnDrag(event);
}

void Draggable::OnDrag(const PointerEvent& event) {
    SceneObject* gap = placeholder.Get();
    SceneObject* list = placeholderParent.Get();
    if (!gap || !list) return;
    Owner().GetOrAddComponent<Box>().SetScreenPosition(event.position);
    if (gap->Parent() != list) gap->SetParent(list);
    for (int i = 0; i < list->ChildCount(); ++i) {
        Box* child = list->Child(i).GetComponent<Box>();
        if (!child) continue;
        const Rect rect = child->ScreenRect();
        const Vec2 away = glm::abs(rect.Center() - event.position);
        const Vec2 size = rect.max - rect.min;
        // Only the middle two thirds of a child count. One 90 wide and 30 high, centred at (100,
        // 50), reacts between 70 and 130 across and 40 and 60 down. The margin between neighbours
        // keeps the gap from jumping to and fro at their border. Over the gap itself the index
        // stays as it is.
        if (away.x < size.x / 3 && away.y < size.y / 3) {
            gap->SetSiblingIndex(i);
            return;
        }
    }
}

void Draggable::OnDragEnd(const PointerEvent&) {
    SceneObject* gap = placeholder.Get();
    if (!gap) return;
    auto& item = Owner();
    // The list may have gone during the drag; the item then stays where it was lifted to, but is
    // still restored below.
    if (SceneObject* list = parentToReturnTo.Get()) {
        item.SetParent(list);
        // The gap has to be in the list until here, as its index is where the item lands.
        item.SetSiblingIndex(gap->SiblingIndex());
    }
    Box& box = item.GetOrAddComponent<Box>();
    box.SetFloating(false);
    // Clears what the drag left, so that the layout alone places the item.
    box.SetOffset(Vec2(0));
    item.GetOrAddComponent<UiGroup>().SetBlocksInput(true);
    gap->Destroy();
    placeholder = nullptr;
}

}  // namespace selvik
