/*
 * Works out what a surface looks like from layered property sources and gives equal surfaces the
 * same number, so that their pieces can share a draw call. Resolve looks up each of the shader's
 * properties through Layers, then searches the table for a surface with the same state, textures
 * and values. All values lie in one shared array, and each entry remembers its range there. Clear
 * empties both together, after which earlier numbers mean nothing.
 */
#include "platform/render/internal/surfaces.h"

#include "platform/render/texture.h"

namespace selvik {
namespace {

/// The blocks of a surface that set anything.
class Layers {
public:
    explicit Layers(const SurfaceSources& sources) {
        // Strongest first, with the globals last. Missing and empty blocks are left out, so that
        // Find does not ask them for every property.
        for (const PropertyBlock* block : std::initializer_list<const PropertyBlock*>{
                 sources.slotBlock, sources.rendererBlock, sources.material, &GlobalProperties()})
            if (block && !block->IsEmpty()) blocks[count++] = block;
    }

    template <class Value>
    const Value* Find(const Value* (PropertyBlock::*find)(PropertyId) const, PropertyId id) const {
        // The first block that has the property wins; null means that none has it.
        for (int i = 0; i < count; ++i)
            if (const Value* value = (blocks[i]->*find)(id)) return value;
        return nullptr;
    }

    Vec4 ValueOf(const Shader::Property& property) const {
        const Vec4* value = Find(&PropertyBlock::FindVector, property.id);
        return value ? *value : property.defaultValue;
    }

private:
    std::array<const PropertyBlock*, 4> blocks{};
    int count = 0;
};

}  // namespace

void SurfaceTable::Clear() {
    entries.clear();
    values.clear();
}

int SurfaceTable::Resolve(const SurfaceSources& sources, Instanced& instanced) {
    const Layers layers(sources);
    const Shader& shader = sources.material->GetShader();
    for (std::size_t i = 0; i < shader.instanced.size(); ++i) instanced[i] = layers.ValueOf(shader.instanced[i]);

    Surface surface{&shader, sources.material->state, sources.material->isEmissive};
    for (std::size_t i = 0; i < shader.textures.size(); ++i) {
        const auto* found = layers.Find(&PropertyBlock::FindTexture, shader.textures[i].id);
        // The texture from the sources outranks every block, but only for the shader's first
        // texture.
        const Texture* texture = i == 0 && sources.texture ? sources.texture : found ? found->get() : nullptr;
        // A texture without width counts as missing.
        if (texture && texture->Width() > 0) surface.textures[i] = texture;
    }

    // The values are appended before it is known whether the surface is new, and cut off again if
    // it is not. Their order must match the one in which the program's source numbers them.
    const std::size_t first = values.size();
    for (const auto& property : shader.values) values.push_back(layers.ValueOf(property));
    for (const auto& property : shader.arrays) {
        const auto* array = layers.Find(&PropertyBlock::FindVectorArray, property.id);
        // A short or missing array is filled up with zeros, and a long one is cut to the declared
        // length.
        for (int i = 0; i < property.length; ++i)
            values.push_back(array && i < std::ssize(*array) ? (*array)[i] : Vec4(0));
    }
    const auto own = std::span(values).subspan(first);
    Vec4 sum(0);
    // The factor makes the order count: 1 then 0 gives 1.5, while 0 then 1 gives 1. The checksum
    // only rules out entries quickly; a match is still compared value by value.
    for (const Vec4& value : own) sum = sum * 1.5f + value;
    const float checksum = dot(sum, Vec4(1, 3, 7, 13));

    for (int number = static_cast<int>(entries.size()) - 1; number >= 0; --number) {
        const Entry& entry = entries[number];
        if (entry.checksum != checksum || entry.surface != surface || !std::ranges::equal(Values(number), own))
            continue;
        values.resize(first);
        return number;
    }
    entries.push_back({surface, checksum, first, own.size()});
    return static_cast<int>(entries.size()) - 1;
}

std::span<const Vec4> SurfaceTable::Values(int number) const {
    // The span points into the shared array, so it holds only until the next Resolve or Clear.
    return std::span(values).subspan(entries[number].firstValue, entries[number].valueCount);
}

float SurfaceTable::Number(int number, PropertyId id) const {
    const auto& properties = At(number).shader->values;
    const auto found = std::ranges::find(properties, id, &Shader::Property::id);
    // Single values come first with one vec4 each, so the position in the shader's list is also
    // the position here.
    return found == properties.end() ? 0 : Values(number)[found - properties.begin()].x;
}

}  // namespace selvik
