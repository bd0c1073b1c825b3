/*
 * Keeps local poses, parent links and world matrices in parallel arrays, in which a transform is
 * just an index. A changed local pose or parent marks the branch below it dirty, and a later read
 * climbs to the nearest clean ancestor and composes the matrices back down. `TransformBranch`
 * handles many transforms at once: `Refresh` lists a branch with parents first, the setters write
 * local poses without marking anything, and `Update` composes all the matrices in one pass. The
 * arrays can move when they grow, so the pointers into them are renewed by `Publish`.
 */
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

/// One cache line each.
struct alignas(64) Node {
    // Position, rotation and scale have to stay at offsets 0, 12 and 28, where `MakeLocalMatrices`
    // loads them four floats at a time.
    Vec3 position{0};
    Quat rotation;
    Vec3 scale{1};
    Index parent = NONE;
    // Children form a doubly linked list from here. The first one has no `previous`, which tells
    // `Unlink` to move the parent's `firstChild` instead.
    Index firstChild = NONE;
    Index previous = NONE;
    Index next = NONE;
    /// Counts the changes of the hierarchy below it, so that a branch knows when to lay itself out again.
    std::uint32_t shape = 0;
    /// Whenever it is set, it is set for everything below too.
    bool dirty = true;
    /// Whether the world rotation is known, which is worked out only when it is asked for. Never while dirty.
    bool turned = false;
};

/// The world poses lie apart from the nodes, so that a branch posed at once writes its matrices one after another.
/// A world matrix on a cache line of its own.
struct alignas(64) World {
    Mat4 matrix{1};
};

// The first three arrays share one index and grow together. `unused` holds the indices of
// destroyed transforms, and the one freed last is taken first.
struct Storage {
    std::vector<Node> nodes;
    std::vector<World> worlds;
    std::vector<Quat> worldRotations;
    std::vector<Index> unused;
};

/// The starts of `Storage`'s arrays, kept apart so that reading a pose costs no check for first use.
Node* nodes = nullptr;
World* worlds = nullptr;
Quat* worldRotations = nullptr;
std::atomic<std::uint64_t> revision;

// Without padding in `World`, a pointer to the first matrix serves as an array of `Mat4`. The
// dirty flag of node i lies i * `NODE_BYTES` after that of node 0.
static_assert(sizeof(Node) == transform_detail::NODE_BYTES && sizeof(World) == sizeof(Mat4) &&
              sizeof(Quat) == 4 * sizeof(float));
static_assert(sizeof(bool) == 1, "a node's flag is read as a byte");

/// `parent * Compose(node's pose)`, to the bit as the glm expression rounds it, without the terms that are zero.
void ComposeUnder(const Mat4& parent, const Node& node, Mat4& world) {
    const Quat& q = node.rotation;
    const float qxx = q.x * q.x, qyy = q.y * q.y, qzz = q.z * q.z;
    const float qxz = q.x * q.z, qxy = q.x * q.y, qyz = q.y * q.z;
    const float qwx = q.w * q.x, qwy = q.w * q.y, qwz = q.w * q.z;
    const Vec3& s = node.scale;
    // The columns of the rotation matrix, each times its scale. For a quarter turn about z, qzz
    // and qwz are both 0.5, so the first column is (0, s.x, 0): the x axis now points along y.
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
    // The position is a point, so the parent's own translation is added. The three axes above are
    // directions and go without it.
    _mm_storeu_ps(out + 12,
                  _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(p.x)), _mm_mul_ps(c1, _mm_set1_ps(p.y))),
                                        _mm_mul_ps(c2, _mm_set1_ps(p.z))),
                             c3));
#else
    const auto entry = [&](int e) { return locals.entries[e][K]; };
    for (int column = 0; column < 3; ++column)
        world[column] = parent[0] * axes[column][0] + parent[1] * axes[column][1] + parent[2] * axes[column][2];
    world[3] = parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3];
#endif
}

/// The pose of a node without a parent, as `Compose` gives it.
void ComposeAlone(const Node& node, Mat4& world) { ComposeUnder(Mat4(1), node, world); }

/// The local matrices of four nodes, entry by entry, `3 * column + row`, the position last; each entry holds the four.
struct LocalMatrices {
#if defined(__SSE2__)
    __m128 entries[12];
#else
    float entries[12][4];
#endif
};

/// Rounds as `ComposeUnder` does, four nodes at once; past `count` the lanes repeat the first node.
LocalMatrices MakeLocalMatrices(const Index* indices, std::size_t count) {
    LocalMatrices locals;
#if defined(__SSE2__)
    const Node* four[4];
    // Repeating the first node fills the four lanes of a short batch without reading past the end
    // of `indices`.
    for (std::size_t k = 0; k < 4; ++k) four[k] = &nodes[indices[k < count ? k : 0]];
    static_assert(offsetof(Node, rotation) == 12 && offsetof(Node, scale) == 28 && sizeof(Node) >= 44,
                  "each of position and scale is read with the four bytes after it");
    // Loads one field of four nodes and transposes, so that `x` holds the x of all four, and so
    // on. The fourth float after a position is the rotation's x, and after a scale the bits of
    // `parent`; both end up in `unused`.
    const auto lanes = [&](std::size_t offset, __m128& x, __m128& y, __m128& z, __m128& w) {
        const auto at = [&](std::size_t k) {
            return _mm_loadu_ps(reinterpret_cast<const float*>(reinterpret_cast<const char*>(four[k]) + offset));
        };
        x = at(0), y = at(1), z = at(2), w = at(3);
        _MM_TRANSPOSE4_PS(x, y, z, w);
    };
    __m128 qx, qy, qz, qw, px, py, pz, sx, sy, sz, unused;
    lanes(offsetof(Node, rotation), qx, qy, qz, qw);
    lanes(offsetof(Node, position), px, py, pz, unused);
    lanes(offsetof(Node, scale), sx, sy, sz, unused);
    const __m128 one = _mm_set1_ps(1), two = _mm_set1_ps(2);
    const __m128 qxx = _mm_mul_ps(qx, qx), qyy = _mm_mul_ps(qy, qy), qzz = _mm_mul_ps(qz, qz);
    const __m128 qxz = _mm_mul_ps(qx, qz), qxy = _mm_mul_ps(qx, qy), qyz = _mm_mul_ps(qy, qz);
    const __m128 qwx = _mm_mul_ps(qw, qx), qwy = _mm_mul_ps(qw, qy), qwz = _mm_mul_ps(qw, qz);
    const auto diagonal = [&](__m128 a, __m128 b, __m128 s) {
        return _mm_mul_ps(_mm_sub_ps(one, _mm_mul_ps(two, _mm_add_ps(a, b))), s);
    };
    const auto sum = [&](__m128 a, __m128 b, __m128 s) { return _mm_mul_ps(_mm_mul_ps(two, _mm_add_ps(a, b)), s); };
    const auto difference = [&](__m128 a, __m128 b, __m128 s) {
        return _mm_mul_ps(_mm_mul_ps(two, _mm_sub_ps(a, b)), s);
    };
    // Entry 7, for example, is column 2, row 1: 2 * (qyz - qwx) * sz, the same term as
    // `axes[2][1]` for a single node.
    locals = {{
        diagonal(qyy, qzz, sx),
        sum(qxy, qwz, sx),
        difference(qxz, qwy, sx),
        difference(qxy, qwz, sy),
        diagonal(qxx, qzz, sy),
        sum(qyz, qwx, sy),
        sum(qxz, qwy, sz),
        difference(qyz, qwx, sz),
        diagonal(qxx, qyy, sz),
        px,
        py,
        pz,
    }};
#else
    for (std::size_t k = 0; k < 4; ++k) {
        const Node& node = nodes[indices[k < count ? k : 0]];
        const Mat4 local = Compose(node.position, node.rotation, node.scale);
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 3; ++row) locals.entries[3 * column + row][k] = local[column][row];
    }
#endif
    return locals;
}

/// `parent` times the `K`th of `locals`.
template <int K>
void ComposeUnder(const Mat4& parent, const LocalMatrices& locals, Mat4& world) {
#if defined(__SSE2__)
    // Each entry in all four lanes, straight from the lane where it was worked out.
    const auto entry = [&](int e) {
        // The lane is encoded in the instruction and must be known at compile time, which is why
        // `K` is a template parameter.
        return _mm_shuffle_ps(locals.entries[e], locals.entries[e], _MM_SHUFFLE(K, K, K, K));
    };
    const float* m = &parent[0][0];
    const __m128 c0 = _mm_loadu_ps(m), c1 = _mm_loadu_ps(m + 4), c2 = _mm_loadu_ps(m + 8), c3 = _mm_loadu_ps(m + 12);
    float* out = &world[0][0];
    for (int column = 0; column < 4; ++column) {
        __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, entry(3 * column)), _mm_mul_ps(c1, entry(3 * column + 1))),
                                _mm_mul_ps(c2, entry(3 * column + 2)));
        // Added last, as for a single node; another order of additions could round differently.
        if (column == 3) sum = _mm_add_ps(sum, c3);
        _mm_storeu_ps(out + 4 * column, sum);
    }
#else
    const auto entry = [&](int e) { return locals.entries[e][K]; };
    for (int column = 0; column < 3; ++column)
        world[column] =
            parent[0] * entry(3 * column) + parent[1] * entry(3 * column + 1) + parent[2] * entry(3 * column + 2);
    world[3] = parent[0] * entry(9) + parent[1] * entry(10) + parent[2] * entry(11) + parent[3];
#endif
}

// Can stop at a dirty node because everything below it is dirty already. A parent moved ten times
// between two reads has its branch walked once.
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
    // An equal value leaves the flags and the revision alone, so setting the same pose again costs
    // no recomposing.
    if (nodes[index].*member == value) return;
    nodes[index].*member = value;
    Touch(index);
}

// Cleans the ancestors first, since the matrix is built on the parent's finished one. Other
// children of those ancestors stay dirty, which is allowed: only a clean node below a dirty one
// would break the rule that `MarkDirty` relies on.
void Clean(Index index) {
    Node& node = nodes[index];
    if (!node.dirty) return;
    if (node.parent == NONE) {
        ComposeAlone(node, worlds[index].matrix);
    } else {
        Clean(node.parent);
        ComposeUnder(worlds[node.parent].matrix, node, worlds[index].matrix);
    }
    node.dirty = false;
    node.turned = false;
}

const Mat4& World(Index index) {
    if (nodes[index].dirty) Clean(index);
    // The reference points into the array, so it doesn't outlast a new transform that makes the
    // array grow.
    return worlds[index].matrix;
}

/// Where the arrays start now, as the inline reads of `Transform` need them.
void Publish() {
    nodes = Immortal<Storage>().nodes.data();
    worlds = Immortal<Storage>().worlds.data();
    worldRotations = Immortal<Storage>().worldRotations.data();
    transform_detail::worldMatrices = &worlds[0].matrix;
    transform_detail::dirtyFlags = reinterpret_cast<const unsigned char*>(&nodes[0].dirty);
}

/// A node that is clean has clean ancestors, so this only climbs as far as the first known rotation.
const Quat& WorldRotation(Index index) {
    // Has to come first: it clears `turned` when the pose was dirty, and without that a rotation
    // from before the change would be returned.
    Clean(index);
    Node& node = nodes[index];
    if (!node.turned) {
        worldRotations[index] = node.parent == NONE ? node.rotation : WorldRotation(node.parent) * node.rotation;
        node.turned = true;
    }
    return worldRotations[index];
}

// An axis divided by 0 gives 0 instead of infinity or NaN: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
Vec3 Divide(const Vec3& value, const Vec3& by) {
    return {by.x != 0 ? value.x / by.x : 0, by.y != 0 ? value.y / by.y : 0, by.z != 0 ? value.z / by.z : 0};
}

// Undoes the poses from the root down, and within each node the position, then the rotation, then
// the scale. Under an unturned root at x = 10 with scale 2, world x = 16 becomes (16 - 10) / 2 =
// 3. It reads local poses only, so dirty matrices don't matter here.
Vec3 ToLocal(Index index, const Vec3& world) {
    if (index == NONE) return world;
    const Node& node = nodes[index];
    return Divide(glm::conjugate(node.rotation) * (ToLocal(node.parent, world) - node.position), node.scale);
}

/// Tells `index` and everything above it that the hierarchy below them has changed.
void ChangeShape(Index index) {
    for (; index != NONE; index = nodes[index].parent) ++nodes[index].shape;
}

// The ancestors are told first, while the parent is still known. The node keeps its children and
// its own `shape`, as nothing below it has changed.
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

// Puts the node in front of the other children, so the list doesn't show the order of linking. The
// node must be unlinked before, or its old neighbours would still point to it.
void Link(Index index, Index parent) {
    Node& node = nodes[index];
    node.parent = parent;
    node.next = std::exchange(nodes[parent].firstChild, index);
    if (node.next != NONE) nodes[node.next].previous = index;
    ChangeShape(parent);
}

}  // namespace

namespace transform_detail {
// Both are null until the first transform is made.
const Mat4* worldMatrices = nullptr;
const unsigned char* dirtyFlags = nullptr;

const Mat4& CleanWorld(std::int32_t index) { return World(index); }
}  // namespace transform_detail

Transform::Transform() {
    auto& storage = Immortal<Storage>();
    if (storage.unused.empty()) {
        index = static_cast<Index>(storage.nodes.size());
        storage.nodes.emplace_back();
        storage.worlds.emplace_back();
        storage.worldRotations.emplace_back();
        // The arrays may just have moved, so the pointers must follow before the next read.
        // Reusing an index moves nothing.
        Publish();
    } else {
        index = storage.unused.back();
        storage.unused.pop_back();
        // The new node starts dirty, so the matrix left at this index is composed anew before
        // `World` returns it.
        nodes[index] = {};
    }
}

Transform::~Transform() {
    // Must precede the release of the index, or the old parent's list would lead to whichever
    // transform takes it next.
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
    // Taking the rotation out of the matrix leaves the scale on the diagonal. A node turned under
    // an unevenly scaled parent is sheared as well, and that part is dropped.
    const Mat4& world = World(index);
    const auto unturned = glm::mat3_cast(glm::conjugate(WorldRotation(index))) * glm::mat3(world);
    return {unturned[0].x, unturned[1].y, unturned[2].z};
}

void Transform::SetPosition(const Vec3& position) { SetLocalPosition(ToLocal(nodes[index].parent, position)); }

void Transform::SetRotation(const Quat& rotation) {
    const Index parent = nodes[index].parent;
    // World rotation is parent times local, so the parent's is undone from the left. For 120
    // degrees under a parent turned by 90 about the same axis, the local rotation is 30.
    SetLocalRotation(parent == NONE ? rotation : Normalized(glm::conjugate(WorldRotation(parent)) * rotation));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return World(index) * Vec4(local, 1); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return ToLocal(index, world); }

std::uint64_t Transform::Revision() { return revision.load(std::memory_order_relaxed); }

void Transform::SetParent(const Transform* parent, bool keepWorldPose) {
    const auto relink = [&] {
        Unlink(index);
        if (parent) Link(index, parent->index);
        // The local pose is the same, but under another parent it means another world pose.
        Touch(index);
    };
    if (!keepWorldPose) return relink();

    // Read before relinking, while the old parent still determines them.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = Scale();
    relink();
    SetPosition(position);
    SetRotation(rotation);
    // With a local scale of 1, `Scale` measures what the new parents contribute along this
    // transform's axes, so the rotation has to be set by now. To keep a world scale of 6 where
    // they contribute 2, the local scale becomes 6 / 2 = 3.
    SetLocalScale(Vec3(1));
    SetLocalScale(Divide(scale, Scale()));
}

// Does nothing while the hierarchy below the root is unchanged; new poses don't count. After true,
// places from earlier calls of `PlaceOf` may be out of date.
bool TransformBranch::Refresh() {
    const Index top = root->index;
    if (nodes[top].shape == shape) return false;
    shape = nodes[top].shape;
    indices.clear();
    parents.clear();
    // Depth first from the root: each transform comes after its parent.
    pending.assign(1, {top, -1});
    while (!pending.empty()) {
        // The child pushed last is taken first. For a root with children A and B listed in that
        // order, and C below A, the places are root 0, B 1, A 2, C 3, and `parents` is -1, 0, 0,
        // 2.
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
    // Real places start at 0, so the pair with -1 sorts just before the one for this index, if it
    // is in the branch.
    const auto found = std::ranges::lower_bound(places, std::pair{transform.index, -1});
    return found != places.end() && found->first == transform.index ? found->second : -1;
}

// Sets no dirty flag and doesn't move the revision, so `Update` must follow. Negative places, as
// `PlaceOf` gives for a transform outside the branch, are skipped.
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
    static const Mat4 IDENTITY(1);
    // This also cleans everything above the root, without which the nodes below could not be
    // marked clean.
    const Mat4& top = above == NONE ? IDENTITY : World(above);
    // The local matrices of four transforms at a time, and then each under its parent's world matrix, which an
    // earlier place has worked out.
    for (std::size_t first = 0; first < indices.size(); first += 4) {
        // Six transforms make a batch of four and one of two, whose last two lanes are worked out
        // but not used.
        const std::size_t count = std::min<std::size_t>(4, indices.size() - first);
        const LocalMatrices locals = MakeLocalMatrices(&indices[first], count);
        const auto pose = [&]<int K>() {
            const std::size_t place = first + K;
            const Index index = indices[place];
            // The parent may be in the same batch, so its matrix is read only now and the lanes
            // have to run in ascending order. Place 0 has -1 as its parent and takes `top`
            // instead.
            ComposeUnder<K>(place == 0 ? top : worlds[indices[parents[place]]].matrix, locals, worlds[index].matrix);
            nodes[index].dirty = false;
            nodes[index].turned = false;
        };
        pose.template operator()<0>();
        if (count > 1) pose.template operator()<1>();
        if (count > 2) pose.template operator()<2>();
        if (count > 3) pose.template operator()<3>();
    }
}

}  // namespace selvik
