#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/math/math.h"

namespace selvik {

namespace transform_detail {
/// The world matrices, by index, and each node's flag that says its matrix is out of date, `NODE_BYTES` apart: read
/// in the caller, so that a matrix that is known costs no call and no copy of the whole matrix through memory.
extern const Mat4* worldMatrices;
extern const unsigned char* dirtyFlags;
inline constexpr std::size_t NODE_BYTES = 64;
const Mat4& CleanWorld(std::int32_t index);
}  // namespace transform_detail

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

    [[gnu::always_inline]] Mat4 LocalToWorld() const {
        using namespace transform_detail;
        if (dirtyFlags[NODE_BYTES * static_cast<std::size_t>(index)] != 0) [[unlikely]]
            return CleanWorld(index);
        return worldMatrices[index];
    }
    Vec3 TransformPoint(const Vec3& local) const;
    /// An axis that is scaled to nothing gives 0.
    Vec3 InverseTransformPoint(const Vec3& world) const;

    /// Differs from its last value when any pose has changed since.
    static std::uint64_t Revision();

private:
    friend class SceneObject;
    friend class TransformBranch;
    void SetParent(const Transform* parent, bool keepWorldPose);

    std::int32_t index;
};

/// An object's transform and every one below it, parents before their children, so that a whole pose can be set at
/// once and its world matrices worked out in one pass, in place of a walk up the hierarchy for each bone. It lays
/// itself out again whenever the hierarchy below its root changes, and lives no longer than its root.
class TransformBranch {
public:
    explicit TransformBranch(const Transform& root) : root(&root) {}

    /// Lays the branch out again if the hierarchy below the root has changed since. True when it did, which gives
    /// every transform a new place.
    bool Refresh();
    /// The place of `transform` in the branch, or -1 when it is not in it. As of the last `Refresh`.
    int PlaceOf(const Transform& transform) const;

    /// Local poses at the given places; -1 sets nothing. The world poses wait for `Update`, and until then only the
    /// local poses may be read. As of the last `Refresh`.
    void SetLocalPositions(std::span<const int> places, std::span<const Vec3> positions);
    void SetLocalRotations(std::span<const int> places, std::span<const Quat> rotations);
    /// Works out the world pose of the whole branch, parents first.
    void Update();

private:
    using Index = std::int32_t;

    const Transform* root;
    std::uint64_t shape = ~std::uint64_t{0};
    /// Each transform's index and its parent's place in the branch, -1 for the root.
    std::vector<Index> indices;
    std::vector<int> parents;
    /// Index and place, by index.
    std::vector<std::pair<Index, int>> places;
    std::vector<std::pair<Index, int>> pending;
};

}  // namespace selvik
