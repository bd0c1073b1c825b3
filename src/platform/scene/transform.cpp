#include "platform/scene/transform.h"

#include <atomic>
#include <vector>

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
    /// Whenever it is set, it is set for everything below too.
    bool dirty = true;
    Quat worldRotation;
    Mat4 world;
};

struct Storage {
    std::vector<Node> nodes;
    std::vector<Index> unused;
};

/// The start of `Storage::nodes`, kept apart so that reading a pose costs no check for first use.
Node* nodes = nullptr;
std::atomic<std::uint64_t> revision;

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

const Node& Clean(Index index) {
    Node& node = nodes[index];
    if (!node.dirty) return node;
    node.world = Compose(node.position, node.rotation, node.scale);
    node.worldRotation = node.rotation;
    if (node.parent != NONE) {
        const Node& parent = Clean(node.parent);
        node.world = parent.world * node.world;
        node.worldRotation = parent.worldRotation * node.rotation;
    }
    node.dirty = false;
    return node;
}

Vec3 Divide(const Vec3& value, const Vec3& by) {
    return {by.x != 0 ? value.x / by.x : 0, by.y != 0 ? value.y / by.y : 0, by.z != 0 ? value.z / by.z : 0};
}

Vec3 ToLocal(Index index, const Vec3& world) {
    if (index == NONE) return world;
    const Node& node = nodes[index];
    return Divide(glm::conjugate(node.rotation) * (ToLocal(node.parent, world) - node.position), node.scale);
}

void Unlink(Index index) {
    Node& node = nodes[index];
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
}

}  // namespace

Transform::Transform() {
    auto& storage = Immortal<Storage>();
    if (storage.unused.empty()) {
        index = static_cast<Index>(storage.nodes.size());
        storage.nodes.emplace_back();
        nodes = storage.nodes.data();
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

Vec3 Transform::Position() const { return Clean(index).world[3]; }

Quat Transform::Rotation() const { return Clean(index).worldRotation; }

Vec3 Transform::Scale() const {
    const Node& node = Clean(index);
    const auto unturned = glm::mat3_cast(glm::conjugate(node.worldRotation)) * glm::mat3(node.world);
    return {unturned[0].x, unturned[1].y, unturned[2].z};
}

void Transform::SetPosition(const Vec3& position) { SetLocalPosition(ToLocal(nodes[index].parent, position)); }

void Transform::SetRotation(const Quat& rotation) {
    const Index parent = nodes[index].parent;
    SetLocalRotation(parent == NONE ? rotation : Normalized(glm::conjugate(Clean(parent).worldRotation) * rotation));
}

Mat4 Transform::LocalToWorld() const { return Clean(index).world; }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Clean(index).world * Vec4(local, 1); }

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

}  // namespace selvik
