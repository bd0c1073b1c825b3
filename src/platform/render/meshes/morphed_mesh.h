#pragma once

#include <span>

#include "platform/render/meshes/mesh.h"

namespace selvik {

/// One renderer's copy of a mesh's vertices, with its morphs applied.
class MorphedMesh {
public:
    static constexpr float FULL_WEIGHT = 100;

    /// Costs only the vertices that the old and the new weights move, and nothing when they are the same. False while
    /// the mesh has never been morphed, and can be drawn as it is.
    bool Update(const std::shared_ptr<Mesh>& mesh, std::span<const float> weights);

    std::span<const Vertex> Vertices() const { return vertices; }
    /// Grows with every change.
    std::uint64_t Revision() const { return revision; }

    /// Belongs to the painter.
    mutable std::shared_ptr<DeviceMesh> onDevice;

private:
    std::shared_ptr<Mesh> source;
    std::vector<Vertex> vertices;
    std::vector<float> applied;
    std::uint64_t revision = 0;
};

}  // namespace selvik
