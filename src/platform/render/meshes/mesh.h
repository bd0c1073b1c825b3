#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/bounds.h"

namespace selvik {

class AssetStore;

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 0, -1};
    /// From the top left of the texture.
    Vec2 uv{0};
    Vec4 color{1};
    /// Positions in `MeshData::bindPoses`. One whose weight is 0 may be anything.
    glm::u16vec4 joints{0};
    Vec4 weights{0};
};

/// A named change of shape. It lists only the vertices that it moves.
struct Morph {
    struct Offset {
        std::uint32_t vertex = 0;
        Vec3 position{0};
        Vec3 normal{0};
    };

    std::string name;
    std::vector<Offset> offsets;
};

/// The triangles of one material slot, as a run of `MeshData::indices`.
struct Submesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct MeshData {
    std::string name;
    std::vector<Vertex> vertices;
    /// Triangles, clockwise when seen from their front: cross(b - a, c - a) points outward.
    std::vector<std::uint32_t> indices;
    /// None stands for one with all the triangles.
    std::vector<Submesh> submeshes;
    /// For each joint, from the mesh's space to the joint's at rest. Empty without a skin.
    std::vector<Mat4> bindPoses;
    std::vector<Morph> morphs;
};

class MeshError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Checked geometry, which never changes. It moves to the graphics device when it is first drawn.
class Mesh {
public:
    static constexpr std::size_t MAX_JOINTS = 1024;

    /// Throws `MeshError` for an index or a run that is out of range, or a position that is not finite. Skin weights
    /// are scaled to sum to 1, and a vertex without any follows the first joint.
    explicit Mesh(MeshData data);

    /// One of the built-in shapes, such as "Shapes/Box".
    static std::shared_ptr<Mesh> Load(AssetStore& store, const std::string& path);

    const MeshData& Data() const { return data; }
    const Bounds& LocalBounds() const { return bounds; }
    /// For each joint, around the vertices that it moves, in the mesh's space.
    const std::vector<Bounds>& JointBounds() const { return jointBounds; }
    int TriangleCount() const { return static_cast<int>(data.indices.size() / 3); }

    int MorphCount() const { return static_cast<int>(data.morphs.size()); }
    const std::string& MorphName(int index) const { return data.morphs.at(index).name; }
    /// The first with exactly that name.
    std::optional<int> FindMorph(std::string_view name) const;
    /// How far the morph moves a vertex at most, at its full weight.
    float MorphReach(int index) const { return morphReaches.at(index); }

    /// Belongs to the painter.
    mutable std::shared_ptr<struct DeviceMesh> onDevice;

private:
    MeshData data;
    Bounds bounds;
    std::vector<Bounds> jointBounds;
    std::vector<float> morphReaches;
};

/// Sets each vertex's normal from the triangles that share it. The indices must be in range.
void ComputeNormals(MeshData& data);

}  // namespace selvik
