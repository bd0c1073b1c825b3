/*
 * Turns a camera's settings and its object's pose into matrices, and converts between world
 * positions and pixels. The conversions both rest on `HalfExtent` rather than on the projection
 * matrix, so they ignore the clip planes, except that a ray starts at the near one.
 */
#include "platform/render/view/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/render/scene_drawing.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

/// Half the width and height that the camera sees at a distance.
Vec2 HalfExtent(const Camera& camera, float distance) {
    const Vec2 size = camera.PixelSize();
    // With a field of view of 60 degrees, 10 units ahead, this is 10 * tan(30°), about 5.77.
    const float height =
        camera.isOrthographic ? camera.orthographicSize : distance * std::tan(glm::radians(camera.fieldOfView) / 2);
    return {height * size.x / size.y, height};
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : Enabled())
        if (camera->Owner().Tag() == MAIN_TAG && !camera->IsBeingDestroyed()) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    Listed::OnEnable();
    SceneDrawing::Start();
}

Vec2 Camera::PixelSize() const { return targetTexture ? targetTexture->Size() : Screen::Size(); }

Mat4 Camera::WorldToView() const {
    const Quat unturn = conjugate(GetTransform().Rotation());
    // The inverse of the object's pose: it turns the negated position too, because the turn is
    // applied before the shift.
    return Compose(unturn * -GetTransform().Position(), unturn, Vec3(1));
}

Mat4 Camera::Projection(float aspect) const {
    if (!isOrthographic) return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
    const float halfWidth = orthographicSize * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 seen = WorldToView() * Vec4(world, 1);
    const Vec2 extent = HalfExtent(*this, seen.z);
    // In the plane of a perspective camera the extent is 0, so such a point counts as the centre
    // instead of dividing by zero.
    const Vec2 offset = extent.y == 0 ? Vec2(0) : Vec2(seen) / extent;
    return {(offset + 1.f) / 2.f * PixelSize(), seen.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 seen((Vec2(screen) / PixelSize() * 2.f - 1.f) * HalfExtent(*this, screen.z), screen.z);
    return GetTransform().Position() + GetTransform().Rotation() * seen;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 origin = ScreenToWorldPoint({screen, nearClip});
    // Two points under the same pixel, one unit of depth apart, give the direction for both kinds
    // of projection. For an orthographic camera it is straight ahead.
    return {origin, Normalized(ScreenToWorldPoint({screen, nearClip + 1}) - origin)};
}

}  // namespace selvik
