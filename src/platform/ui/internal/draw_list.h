#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/rect.h"

namespace selvik {

class Texture;

/// The quads of one canvas, sorted into as few batches as their overlaps allow.
class DrawList {
public:
    struct Vertex {
        Vec3 position;
        /// With the alpha multiplied in.
        Vec4 color;
        Vec2 uv;
        /// The position from the shape's centre, the outline and the sweep.
        Vec4 place;
        /// Half the size, the radius and the softness.
        Vec4 shape;

        bool operator==(const Vertex&) const = default;
    };
    /// Bottom left, bottom right, top left, top right.
    using Quad = std::array<Vertex, 4>;

    /// What the quads of a batch have in common. Each feature has a cost for every pixel, so each has its own shaders.
    struct Style {
        const Texture* texture = nullptr;
        bool isMinified = false;
        bool isShaped = false;
        bool isSwept = false;
        std::optional<Rect> clip;
        Rect roundClip;
        float clipRadius = 0;

        bool operator==(const Style&) const = default;
    };

    void Add(const Quad& quad, const Rect& bounds, const Style& style, const std::shared_ptr<const Texture>& texture);
    /// Empty, keeping its storage for the next quads.
    void Clear();
    /// Notes the state of its textures, once all is added.
    void Finish();

    /// With the window open. It tests against the depth buffer, but never writes to it.
    void Draw(const Mat4& toClipSpace, bool testsDepth) const;

    bool operator==(const DrawList& other) const { return batches == other.batches; }

private:
    struct Batch {
        Style style;
        std::shared_ptr<const Texture> texture;
        std::uint64_t textureRevision = 0;
        Rect bounds;
        std::vector<Quad> quads;

        bool operator==(const Batch&) const = default;
    };

    std::vector<Batch> batches;
    /// The quads' storage of batches that were cleared.
    std::vector<std::vector<Quad>> spare;
};

}  // namespace selvik
