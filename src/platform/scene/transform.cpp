#include "platform/scene/transform.h"

#include <algorithm>
#include <atomic>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/base/immortal.h"

namespace selvik {
namespace {

using Index = std::int32_t;
constexpr Index NONE = -1;

struct Node {
    Vec3 position{0};
    Quat rotation;
    Vec3 scale{1};
    Index parent = NONE;
    Index firstChild = NONE;
    Index previous = NONE;
    Index next = NONE;
    /// Counts the changes of the hierarchy below it, so that a branch knows when to lay itself out again.
    std::uint64_t shape = 0;
    /// Whenever it is set, it is set for everything below too.
    bool dirty = true;
};

/// The world poses lie apart from the nodes, so that a branch posed at once writes its matrices one after another.
struct Storage {
    std::vector<Node> nodes;
    std::vector<Mat4> worlds;
    std::vector<Quat> worldRotations;
    std::vector<Index> unused;
};

/// The starts of `Storage`'s arrays, kept apart so that reading a pose costs no check for first use.
Node* nodes = nullptr;
Mat4* worlds = nullptr;
Quat* worldRotations = nullptr;
std::atomic<std::uint64_t> revision;

static_assert(sizeof(Mat4) == 16 * sizeof(float) && sizeof(Quat) == 4 * sizeof(float));

/// `parent * Compose(node's pose)`, to the bit as the glm expression rounds it, without the terms that are zero.
void ComposeUnder(const Mat4& parent, const Node& node, Mat4& world) {
    const Quat& q = node.rotation;
    const float qxx = q.x * q.x, qyy = q.y * q.y, qzz = q.z * q.z;
    const float qxz = q.x * q.z, qxy = q.x * q.y, qyz = q.y * q.z;
    const float qwx = q.w * q.x, qwy = q.w * q.y, qwz = q.w * q.z;
    const Vec3& s = node.scale;
    const float axes[3][3] = {
        {(1 - 2 * (qyy + qzz)) * s.x, (2 * (qxy + qwz)) * s.x, (2 * (qxz - qwy)) * s.x},
        {(2 * (qxy - qwz)) * s.y, (1 - 2 * (qxx + qzz)) * s.y, (2 * (qyz + qwx)) * s.y},
        {(2 * (qxz + qwy)) * s.z, (2 * (qyz - qwx)) * s.z, (1 - 2 * (qxx + qyy)) * s.z},
    };
    const Vec3& p = node.position;
#if defined(__SSE2__)
    const float* m = &parent[0][0];
    const __m128 c0 = _mm_loadu_ps(m), c1 = _mm_loadu_ps(m + 4), c2 = _mm_loadu_ps(m + 8), c3 = _mm_loadu_ps(m + 12);
    float* out = &world[0][0];
    for (int column = 0; column < 3; ++column) {
        const float* a = axes[column];
        _mm_storeu_ps(out + 4 * column,
                      _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(a[0])), _mm_mul_ps(c1, _mm_set1_ps(a[1]))),
                                 _mm_mul_ps(c2, _mm_set1_ps(a[2]))));
    }
    _mm_storeu_ps(out + 12,
                  _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(p.x)), _mm_mul_ps(c1, _mm_set1_ps(p.y))),
                                        _mm_mul_ps(c2, _mm_set1_ps(p.z))),
                             c3));
#else
    for (int column = 0; column < 3; ++column)
        world[column] = parent[0] * axes[column][0] + parent[1] * axes[column][1] + parent[2] * axes[column][2];
    world[3] = parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3];
#endif
}

/// The pose of a node without a parent, as `Compose` gives it.
void ComposeAlone(const Node& node, Mat4& world) { ComposeUnder(Mat4(1), node, world); }

void MarkDirty(Index index) {
    Node& node = nodes[index];
    if (node.dirty) return;
    node.dirty = true;
    for (Index child = node.firstChild; child != NONE; child = nodes[child].next) MarkDirty(child);
}

void Touch(Index index) {
    // Jobs may lose each other's increments, which is harmless: the value still moves.
    revision.store(revision.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    MarkDirty(index);
}

template <class Value>
void Set(Index index, Value Node::* member, const Value& value) {
    if (nodes[index].*member == value) return;
    nodes[index].*member = value;
    Touch(index);
}

/// The world pose of a node whose parent's is known.
void Pose(Index index, Index parent) {
    const Node& node = nodes[index];
    if (parent == NONE) {
        ComposeAlone(node, worlds[index]);
        worldRotations[index] = node.rotation;
    } else {
        ComposeUnder(worlds[parent], node, worlds[index]);
        worldRotations[index] = worldRotations[parent] * node.rotation;
    }
    nodes[index].dirty = false;
}

void Clean(Index index) {
    Node& node = nodes[index];
    if (!node.dirty) return;
    if (node.parent != NONE) Clean(node.parent);
    Pose(index, node.parent);
}

const Mat4& World(Index index) {
    Clean(index);
    return worlds[index];
}

const Quat& WorldRotation(Index index) {
    Clean(index);
    return worldRotations[index];
}

Vec3 Divide(const Vec3& value, const Vec3& by) {
    return {by.x != 0 ? value.x / by.x : 0, by.y != 0 ? value.y / by.y : 0, by.z != 0 ? value.z / by.z : 0};
}

Vec3 ToLocal(Index index, const Vec3& world) {
    if (index == NONE) return world;
    const Node& node = nodes[index];
    return Divide(glm::conjugate(node.rotation) * (ToLocal(node.parent, world) - node.position), node.scale);
}

/// Tells `index` and everything above it that the hierarchy below them has changed.
void ChangeShape(Index index) {
    for (; index != NONE; index = nodes[index].parent) ++nodes[index].shape;
}

void Unlink(Index index) {
    Node& node = nodes[index];
    ChangeShape(node.parent);
    if (node.next != NONE) nodes[node.next].previous = node.previous;
    if (node.previous != NONE) {
        nodes[node.previous].next = node.next;
    } else if (node.parent != NONE) {
        nodes[node.parent].firstChild = node.next;
    }
    node.parent = node.previous = node.next = NONE;
}

void Link(Index index, Index parent) {
    Node& node = nodes[index];
    node.parent = parent;
    node.next = std::exchange(nodes[parent].firstChild, index);
    if (node.next != NONE) nodes[node.next].previous = index;
    ChangeShape(parent);
}

}  // namespace

Transform::Transform() {
    auto& storage = Immortal<Storage>();
    if (storage.unused.empty()) {
        index = static_cast<Index>(storage.nodes.size());
        storage.nodes.emplace_back();
        storage.worlds.emplace_back(1);
        storage.worldRotations.emplace_back();
        nodes = storage.nodes.data();
        worlds = storage.worlds.data();
        worldRotations = storage.worldRotations.data();
    } else {
        index = storage.unused.back();
        storage.unused.pop_back();
        nodes[index] = {};
    }
}

Transform::~Transform() {
    Unlink(index);
    Immortal<Storage>().unused.push_back(index);
}

Vec3 Transform::LocalPosition() const { return nodes[index].position; }

Quat Transform::LocalRotation() const { return nodes[index].rotation; }

Vec3 Transform::LocalScale() const { return nodes[index].scale; }

void Transform::SetLocalPosition(const Vec3& position) { Set(index, &Node::position, position); }

void Transform::SetLocalRotation(const Quat& rotation) { Set(index, &Node::rotation, rotation); }

void Transform::SetLocalScale(const Vec3& scale) { Set(index, &Node::scale, scale); }

Vec3 Transform::Position() const { return World(index)[3]; }

Quat Transform::Rotation() const { return WorldRotation(index); }

Vec3 Transform::Scale() const {
    const Mat4& world = World(index);
    const auto unturned = glm::mat3_cast(glm::conjugate(worldRotations[index])) * glm::mat3(world);
    return {unturned[0].x, unturned[1].y, unturned[2].z};
}

void Transform::SetPosition(const Vec3& position) { SetLocalPosition(ToLocal(nodes[index].parent, position)); }

void Transform::SetRotation(const Quat& rotation) {
    const Index parent = nodes[index].parent;
    SetLocalRotation(parent == NONE ? rotation : Normalized(glm::conjugate(WorldRotation(parent)) * rotation));
}

Mat4 Transform::LocalToWorld() const { return World(index); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return World(index) * Vec4(local, 1); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return ToLocal(index, world); }

std::uint64_t Transform::Revision() { return revision.load(std::memory_order_relaxed); }

void Transform::SetParent(const Transform* parent, bool keepWorldPose) {
    const auto relink = [&] {
        Unlink(index);
        if (parent) Link(index, parent->index);
        Touch(index);
    };
    if (!keepWorldPose) return relink();

    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = Scale();
    relink();
    SetPosition(position);
    SetRotation(rotation);
    SetLocalScale(Vec3(1));
    SetLocalScale(Divide(scale, Scale()));
}

bool TransformBranch::Refresh() {
    const Index top = root->index;
    if (nodes[top].shape == shape) return false;
    shape = nodes[top].shape;
    indices.clear();
    parents.clear();
    // Depth first from the root: each transform comes after its parent.
    pending.assign(1, {top, -1});
    while (!pending.empty()) {
        const auto [index, parent] = pending.back();
        pending.pop_back();
        const int place = static_cast<int>(indices.size());
        indices.push_back(index);
        parents.push_back(parent);
        for (Index child = nodes[index].firstChild; child != NONE; child = nodes[child].next)
            pending.emplace_back(child, place);
    }
    places.clear();
    for (std::size_t place = 0; place < indices.size(); ++place)
        places.emplace_back(indices[place], static_cast<int>(place));
    std::ranges::sort(places);
    return true;
}

int TransformBranch::PlaceOf(const Transform& transform) const {
    const auto found = std::ranges::lower_bound(places, std::pair{transform.index, -1});
    return found != places.end() && found->first == transform.index ? found->second : -1;
}

void TransformBranch::SetLocalPositions(std::span<const int> at, std::span<const Vec3> positions) {
    for (std::size_t i = 0; i < at.size(); ++i)
        if (at[i] >= 0) nodes[indices[at[i]]].position = positions[i];
}

void TransformBranch::SetLocalRotations(std::span<const int> at, std::span<const Quat> rotations) {
    for (std::size_t i = 0; i < at.size(); ++i)
        if (at[i] >= 0) nodes[indices[at[i]]].rotation = rotations[i];
}

void TransformBranch::Update() {
    if (indices.empty()) return;
    revision.store(revision.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    const Index above = nodes[indices[0]].parent;
    if (above != NONE) Clean(above);
    Pose(indices[0], above);
    for (std::size_t place = 1; place < indices.size(); ++place) Pose(indices[place], indices[parents[place]]);
}

}  // namespace selvik
