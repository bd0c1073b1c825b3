/*
 * Turns pointer drags into camera rotation through global broker messages, so that the dragged
 * object and the camera hold no reference to each other. A drag has to open with BeginDrag, which
 * stores the pointer position and camera angles that the later steps are measured from.
 */
#include "live/camera/swipe_camera.h"

#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

// Brings an angle into 0 up to 360: -10 gives 350 and 370 gives 10. The inner fmod keeps the sign,
// hence the added turn and the second one.
float Wrap360(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

}  // namespace

void UIDragEventHandler::OnDragBegin(const PointerEvent& event) {
    OnBeginDragEvent::Instance(event.position).PublishGlobal();
}

void UIDragEventHandler::OnDrag(const PointerEvent& event) { OnDragEvent::Instance(event.position).PublishGlobal(); }

void SwipeCamera::OnStart() {
    UIDragEventHandler::OnBeginDragEvent::ReceiveGlobal([this](const UIDragEventHandler::OnBeginDragEvent& message) {
        BeginDrag(message.MousePos());
    }).AddTo(*this);
    UIDragEventHandler::OnDragEvent::ReceiveGlobal([this](const UIDragEventHandler::OnDragEvent& message) {
        Drag(message.MousePos());
    }).AddTo(*this);
}

void SwipeCamera::BeginDrag(Vec2 mousePosition) {
    mouseStartPosition = Vec3(mousePosition, 0);
    const Vec3 euler = ToEuler(GetTransform().Rotation());
    initialCameraRotation = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
}

void SwipeCamera::Drag(Vec2 mousePosition) {
    const Vec2 screen = Screen::Size();
    if (screen.x <= 0 || screen.y <= 0) return;
    // Each drag step starts again from where the drag began, so a limit reached on the way does not stick.
    float pitch = Wrap360(initialCameraRotation.x + (mouseStartPosition.y - mousePosition.y) / screen.y * moveRate);
    // Pitch has no negative values here, so the limits lie at 60 and 300: 75 becomes 60, and 290
    // becomes 300.
    if (pitch > VIEW_LIMIT_ANGLE && pitch < 180) pitch = VIEW_LIMIT_ANGLE;
    if (pitch > 180 && pitch < 360 - VIEW_LIMIT_ANGLE) pitch = 360 - VIEW_LIMIT_ANGLE;
    const float yaw =
        Wrap360(initialCameraRotation.y + (mouseStartPosition.x - mousePosition.x) / screen.x * -moveRate);
    GetTransform().SetRotation(FromEuler({pitch, yaw, initialCameraRotation.z}));
}

}  // namespace selvik
