#pragma once

#include "platform/render/internal/lighting.h"
#include "platform/render/internal/surfaces.h"
#include "platform/render/meshes/morphed_mesh.h"

namespace selvik {

class Camera;
class Renderer;

/// What one camera has to draw: culled, sorted and merged into batches, without any call to OpenGL. It points into the
/// scene, so it is painted before anything changes. Once its buffers have grown it allocates nothing.
class DrawQueue {
public:
    /// The top three rows of a matrix.
    using Rows = std::array<Vec4, 3>;

    struct Instance {
        Rows placement{};
        Color tint;
        SurfaceTable::Instanced properties{};
    };

    struct Geometry {
        const Mesh* mesh = nullptr;
        int submesh = 0;
        /// Takes the place of the mesh's vertices.
        const MorphedMesh* morphed = nullptr;
        /// In `joints`; negative without a skin.
        int firstJoint = -1;
        bool isMirrored = false;

        auto operator<=>(const Geometry&) const = default;
    };

    struct Batch {
        Geometry geometry;
        int surface = 0;
        bool receivesShadows = false;
        bool hasOutline = false;
        /// In world space.
        Bounds bounds;
        float distance = 0;
        std::uint32_t firstInstance = 0;
        std::uint32_t instanceCount = 0;
    };

    static Rows RowsOf(const Mat4& matrix);

    /// `margin` widens the view by that distance, for eyes that stand beside the camera.
    void Build(const Camera& camera, float aspect, float margin = 0);
    /// Each material once, on a mesh of no size that every lamp reaches.
    void BuildSamples(const Materials& materials, bool isSkinned);
    /// One quad that covers the view when painted with neither view nor projection, showing `texture` through
    /// `material`.
    void BuildFullScreen(const Material& material, const Texture& texture);

    // For renderers, while they submit.
    Quat EyeRotation() const { return eyeRotation; }
    /// Whether something of the renderer's within that box could be seen or cast a shadow. If so, it holds for what
    /// is added next.
    bool Admit(const Bounds& bounds);
    /// Whether all those points lie within the view.
    bool Encloses(std::span<const Vec3> points) const;
    /// Every submesh that has a material.
    void AddMesh(Geometry geometry, const Mat4& toWorld);
    /// Instances of a mesh with the renderer's first material or else `fallback`, to be placed by the caller.
    std::span<Instance> AddInstances(const Mesh& mesh, std::size_t count, const Material& fallback,
                                     const Texture* texture = nullptr);

    Lighting lighting;
    SurfaceTable surfaces;
    std::vector<Rows> joints;
    std::vector<Instance> instances;
    /// In the order in which they are drawn.
    std::vector<Batch> batches;
    /// Empty when no shadow could be seen.
    std::vector<Batch> shadowBatches;
    int drawnRenderers = 0;

private:
    void Clear();
    std::span<Instance> Add(const Geometry& geometry, const SurfaceSources& sources, std::size_t count);
    void Merge(const std::vector<Batch>& pieces, std::vector<Batch>& merged);

    std::array<Vec4, 6> frustum{};
    Vec3 eyePosition{0};
    Quat eyeRotation;

    const Renderer* renderer = nullptr;
    Bounds admitted;
    bool isSeen = false;
    bool casts = false;

    std::vector<Instance> submitted;
    std::vector<Batch> seenPieces;
    std::vector<Batch> castingPieces;
    std::vector<const Batch*> sorted;
};

}  // namespace selvik
