#pragma once

#include <array>

#include "platform/render/materials/material.h"

namespace selvik {

/// Where the values of a surface come from, the strongest first. Any but the material may be missing.
struct SurfaceSources {
    /// Takes the place of the shader's first texture.
    const Texture* texture = nullptr;
    const PropertyBlock* slotBlock = nullptr;
    const PropertyBlock* rendererBlock = nullptr;
    const Material* material = nullptr;
};

/// All that the pieces of one draw call must agree on, apart from their geometry.
struct Surface {
    const Shader* shader = nullptr;
    RenderState state;
    bool isEmissive = false;
    std::array<const Texture*, Shader::MAX_TEXTURES> textures{};

    bool operator==(const Surface&) const = default;
};

/// The distinct surfaces of one view. They are told apart by their values and not by their materials, so that copies of
/// a material are drawn together just as property blocks are.
class SurfaceTable {
public:
    using Instanced = std::array<Vec4, Shader::MAX_INSTANCED>;

    void Clear();
    /// Gives the surface's number, and the values that go with the instance.
    int Resolve(const SurfaceSources& sources, Instanced& instanced);

    const Surface& At(int number) const { return entries[number].surface; }
    /// Those of the shader's `values`, and then of its `arrays`.
    std::span<const Vec4> Values(int number) const;
    /// The first number of one of the shader's `values`; 0 when it has none such.
    float Number(int number, PropertyId id) const;

private:
    struct Entry {
        Surface surface;
        float checksum;
        std::size_t firstValue;
        std::size_t valueCount;
    };

    std::vector<Entry> entries;
    std::vector<Vec4> values;
};

}  // namespace selvik
