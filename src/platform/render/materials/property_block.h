#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/math.h"

namespace selvik {

class Texture;

/// Stands for the name of a shader property, such as "_Color".
using PropertyId = std::int32_t;

/// The same for a name throughout the process, and 0 for the empty one. Usable in static initialisers.
PropertyId PropertyIdOf(std::string_view name);

inline Vec4 ToVector(Color color) { return {color.r, color.g, color.b, color.a}; }

/// Values of shader properties. Numbers, vectors and colours are one kind, so any of their getters reads any of them.
/// What is not set reads as zero. Setting a value again, or assigning a like block, allocates nothing.
class PropertyBlock {
public:
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(PropertyId id, Color value) { SetVector(id, ToVector(value)); }
    void SetVector(PropertyId id, Vec4 value);
    void SetVectorArray(PropertyId id, std::span<const Vec4> value);
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value);

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    std::span<const Vec4> GetVectorArray(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;

    // Nothing when this block does not set it.
    const Vec4* FindVector(PropertyId id) const;
    const std::vector<Vec4>* FindVectorArray(PropertyId id) const;
    const std::shared_ptr<Texture>* FindTexture(PropertyId id) const;

    bool IsEmpty() const { return vectors.empty() && arrays.empty() && textures.empty(); }
    void Clear();

    /// Two blocks with the same revision hold the same values.
    std::uint64_t Revision() const { return revision; }

protected:
    /// Where `GetVector` and its kin look for what is not set.
    void SetDefaults(const PropertyBlock* block);

private:
    template <class Value>
    using Table = std::vector<std::pair<PropertyId, Value>>;

    Table<Vec4> vectors;
    Table<std::vector<Vec4>> arrays;
    Table<std::shared_ptr<Texture>> textures;
    const PropertyBlock* defaults = nullptr;
    std::uint64_t revision = 0;
};

/// Values for every shader, which hold wherever neither the material nor the renderer sets the property.
PropertyBlock& GlobalProperties();

}  // namespace selvik
