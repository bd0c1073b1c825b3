/*
 * Keeps shader values in small unsorted tables that are searched by id, with ids handed out per
 * name in order of first use. A setter returns early when the same value is already stored;
 * otherwise it stores the value and stamps the block with the next number of a counter that all
 * blocks share. Reads look in the block's own tables, and only those of vectors go on to the block
 * given to `SetDefaults`.
 */
#include "platform/render/materials/property_block.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/base/immortal.h"

namespace selvik {
namespace {

struct Names {
    // With the empty name seeded as 0, the map's size is the next free id: the first real name
    // gets 1, the next 2. Removing an entry would give an id out twice.
    std::map<std::string, PropertyId, std::less<>> ids{{"", 0}};
};

// Shared by all blocks, so that two blocks changed separately never get the same number. 0 is left
// for blocks that were never changed.
std::uint64_t latestRevision = 0;

template <class Table>
auto* Find(Table& table, PropertyId id) {
    const auto entry = std::ranges::find_if(table, [id](const auto& candidate) { return candidate.first == id; });
    return entry == table.end() ? nullptr : &entry->second;
}

}  // namespace

PropertyId PropertyIdOf(std::string_view name) {
    auto& ids = Immortal<Names>().ids;
    if (const auto found = ids.find(name); found != ids.end()) return found->second;
    return ids.emplace(name, static_cast<PropertyId>(ids.size())).first->second;
}

void PropertyBlock::SetVector(PropertyId id, Vec4 value) {
    Vec4* stored = Find(vectors, id);
    if (stored && *stored == value) return;
    (stored ? *stored : vectors.emplace_back(id, value).second) = value;
    revision = ++latestRevision;
}

void PropertyBlock::SetVectorArray(PropertyId id, std::span<const Vec4> value) {
    auto* stored = Find(arrays, id);
    if (stored && std::ranges::equal(*stored, value)) return;
    if (!stored) stored = &arrays.emplace_back(id, std::vector<Vec4>()).second;
    stored->assign(value.begin(), value.end());
    revision = ++latestRevision;
}

void PropertyBlock::SetTexture(PropertyId id, std::shared_ptr<Texture> value) {
    auto* stored = Find(textures, id);
    if (stored && *stored == value) return;
    (stored ? *stored : textures.emplace_back(id, nullptr).second) = std::move(value);
    revision = ++latestRevision;
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vec4 value = GetVector(id);
    return {value.r, value.g, value.b, value.a};
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    if (const Vec4* value = FindVector(id)) return *value;
    return defaults ? defaults->GetVector(id) : Vec4(0);
}

std::span<const Vec4> PropertyBlock::GetVectorArray(PropertyId id) const {
    // Unlike `GetVector`, this does not ask the defaults. The span points into the stored list, so
    // it holds only until the block changes.
    const auto* value = FindVectorArray(id);
    return value ? *value : std::span<const Vec4>();
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const auto* value = FindTexture(id);
    return value ? *value : nullptr;
}

const Vec4* PropertyBlock::FindVector(PropertyId id) const { return Find(vectors, id); }

const std::vector<Vec4>* PropertyBlock::FindVectorArray(PropertyId id) const { return Find(arrays, id); }

const std::shared_ptr<Texture>* PropertyBlock::FindTexture(PropertyId id) const { return Find(textures, id); }

void PropertyBlock::Clear() {
    vectors.clear();
    arrays.clear();
    textures.clear();
    revision = ++latestRevision;
}

void PropertyBlock::SetDefaults(const PropertyBlock* block) {
    // Only the pointer is kept: the other block must outlive this one, and changing it later does
    // not alter this block's revision.
    defaults = block;
    revision = ++latestRevision;
}

PropertyBlock& GlobalProperties() { return Immortal<PropertyBlock>(); }

}  // namespace selvik
