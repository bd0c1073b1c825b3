/*
 * Casts one ray per frame from the eye along its view against the interface layer and turns the
 * hit into Select and Unselect calls. `prevSelected` carries the state between frames: the target
 * in it gets Select for as long as it is hit, and Unselect when the ray moves to another target,
 * to something that is no target, or to nothing. The dot shows on every hit, whether or not a
 * target is there.
 */
#include "live/gaze/eye_raycaster.h"

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/layers.h"

namespace selvik {

void EyeRaycaster::OnCreate() {
    uiLayerMask = Layers::MaskOf(Layers::NameToLayer("UI"));
    const auto pointer = ResourcesUtil::RequireTemplate(POINTER_PATH);
    auto& object = SceneObjectUtil::Instantiate(*pointer, {.parent = &Owner(),
                                                           .position = Vec3(0),
                                                           .rotation = Quat(1, 0, 0, 0),
                                                           .worldPositionStays = false,
                                                           .resetScale = false});
    pointerObject = object;
    if (object.ChildCount() > 0) {
        pointerSpriteRenderer = object.Child(0).GetComponent<SpriteRenderer>();
        pointerGraphic = object.Child(0).GetComponentInChildren<Graphic>(Inactive::Include);
    }
    // Comes after the lookups above, because it colours the dots they found; the pointer stays
    // hidden until the first hit.
    SetDotColor(COLOR_TRANSPARENT);
}

void EyeRaycaster::OnUpdate() {
    const auto& eye = GetTransform();
    const auto hit = CastRay({eye.Position(), Normalized(eye.Forward())}, MAX_DISTANCE, uiLayerMask);
    if (!hit) {
        SetDotColor(COLOR_TRANSPARENT);
        Unselect();
        return;
    }
    auto* target = hit->collider->Owner().GetComponent<IEyeSelectTarget>();
    if (target) {
        // The one looked at before lets go first, so that two targets are never selected at once.
        if (prevSelected.Get() != target) Unselect();
        prevSelected = target;
        target->Select();
    } else {
        Unselect();
    }
    SetDotColor(Color::White());
    if (auto* pointer = pointerObject.Get()) pointer->transform.SetPosition(hit->point);
}

void EyeRaycaster::Unselect() {
    // A target that went with its interface is not told.
    if (auto* selected = prevSelected.Get()) selected->Unselect();
    // Emptied so that further frames without a target do not tell the old one again.
    prevSelected = nullptr;
}

void EyeRaycaster::SetDotColor(Color color) {
    dotColor = color;
    if (auto* dot = pointerSpriteRenderer.Get()) dot->color = color;
    // Its alpha hides the ring around it too.
    if (auto* dot = pointerGraphic.Get()) {
        dot->SetColor(color.WithAlpha(1));
        dot->SetAlpha(color.a);
    }
}

}  // namespace selvik
