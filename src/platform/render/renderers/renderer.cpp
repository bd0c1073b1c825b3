/*
 * Keeps a renderer's materials and, beside them, per-slot extras that are created only when
 * something needs them. The list of extras may therefore be shorter than that of the materials,
 * and reading must allow for it.
 */
#include "platform/render/renderers/renderer.h"

namespace selvik {

std::shared_ptr<Material> Renderer::SharedMaterial(int slot) const { return HasSlot(slot) ? materials[slot] : nullptr; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot >= MaterialCount()) materials.resize(slot + 1);
    materials.at(slot) = std::move(material);
}

std::shared_ptr<Material> Renderer::OwnMaterial(int slot) {
    if (!HasSlot(slot) || !materials[slot]) return nullptr;
    auto& copy = SlotAt(slot).copy;
    // Copies again when the slot was given another material since the last copy.
    if (copy != materials[slot]) materials[slot] = copy = std::make_shared<Material>(*materials[slot]);
    return copy;
}

const PropertyBlock& Renderer::GetPropertyBlock(int slot) const {
    static const PropertyBlock NONE;
    return slot >= 0 && slot < std::ssize(slots) ? slots[slot].block : NONE;
}

void Renderer::SetPropertyBlock(const PropertyBlock& value, int slot) {
    if (HasSlot(slot)) SlotAt(slot).block = value;
}

Renderer::Slot& Renderer::SlotAt(int slot) {
    // The slot must exist among the materials. Growing the list invalidates references to earlier
    // slots.
    if (slot >= std::ssize(slots)) slots.resize(materials.size());
    return slots[slot];
}

}  // namespace selvik
