#pragma once

#include <cstdint>

#include "platform/math/math.h"

namespace selvik {

/// A scene object's pose. All poses lie in one array, and a world pose is worked out only when it is asked for after
/// a change. Jobs may set the local poses of separate branches while the main thread leaves the hierarchy alone.
class Transform {
public:
    Transform();
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const;
    Quat LocalRotation() const;
    Vec3 LocalScale() const;
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);

    Vec3 Position() const;
    Quat Rotation() const;
    /// Approximate where a rotated child sits under an unevenly scaled parent.
    Vec3 Scale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);

    Vec3 Right() const { return Rotation() * RIGHT; }
    Vec3 Up() const { return Rotation() * UP; }
    Vec3 Forward() const { return Rotation() * FORWARD; }

    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    /// An axis that is scaled to nothing gives 0.
    Vec3 InverseTransformPoint(const Vec3& world) const;

    /// Differs from its last value when any pose has changed since.
    static std::uint64_t Revision();

private:
    friend class SceneObject;
    void SetParent(const Transform* parent, bool keepWorldPose);

    std::int32_t index;
};

}  // namespace selvik
