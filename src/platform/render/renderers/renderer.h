#pragma once

#include "platform/render/listed.h"
#include "platform/render/materials/material.h"

namespace selvik {

class DrawQueue;

/// Anything that cameras draw. `SetEnabled` shows and hides it.
///
/// A property takes the first value that is set among: the slot's block, the renderer's block, the material, the
/// global values and the shader's defaults.
class Renderer : public Listed<Renderer> {
public:
    int MaterialCount() const { return static_cast<int>(materials.size()); }
    const Materials& SharedMaterials() const { return materials; }
    void SetSharedMaterials(Materials value) { materials = std::move(value); }
    /// Nothing for a slot that it does not have.
    std::shared_ptr<Material> SharedMaterial(int slot = 0) const;
    /// Adds empty slots up to that one.
    void SetSharedMaterial(std::shared_ptr<Material> material, int slot = 0);

    /// A material that only this renderer uses: the first call replaces the slot's material with a copy. Nothing for
    /// an empty slot.
    std::shared_ptr<Material> OwnMaterial(int slot = 0);

    // Setting copies the block. An empty block is the same as none, and a slot that it does not have is ignored.
    const PropertyBlock& GetPropertyBlock() const { return block; }
    const PropertyBlock& GetPropertyBlock(int slot) const;
    void SetPropertyBlock(const PropertyBlock& value) { block = value; }
    void SetPropertyBlock(const PropertyBlock& value, int slot);
    void ClearPropertyBlock() { block.Clear(); }
    void ClearPropertyBlock(int slot) { SetPropertyBlock({}, slot); }

    // Both matter only under a light with shadows.
    bool castsShadows = false;
    bool receivesShadows = false;

private:
    friend class DrawQueue;

    struct Slot {
        PropertyBlock block;
        std::shared_ptr<Material> copy;
    };

    virtual void Submit(DrawQueue& queue) = 0;
    bool HasSlot(int slot) const { return slot >= 0 && slot < MaterialCount(); }
    Slot& SlotAt(int slot);

    Materials materials;
    PropertyBlock block;
    std::vector<Slot> slots;

    SELVIK_FIELDS(Renderer, Component, materials, castsShadows, receivesShadows)
};

}  // namespace selvik
