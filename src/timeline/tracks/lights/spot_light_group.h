#pragma once

#include <optional>

#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "presentation/materials/material_property_wrapper.h"

namespace selvik {

/// The light cones that one spot-light track drives, found by their guid.
class SpotLightGroup {
public:
    const std::string& Name() const { return name; }
    const std::string& Guid() const { return guid; }
    const std::vector<Ref<SkinnedMeshRenderer>>& Renderers() const { return renderers; }

    std::string name;
    std::string guid;
    std::vector<Ref<SkinnedMeshRenderer>> renderers;

    SELVIK_DATA(SpotLightGroup, name, guid, renderers)
};

/// The venue's spot-light groups.
class SpotLightGroupCollection : public Component {
public:
    /// The first group of that guid.
    const SpotLightGroup* FindSpotLightGroup(std::string_view guid) const;

    std::vector<SpotLightGroup> spotLightGroups;

    SELVIK_FIELDS(SpotLightGroupCollection, Component, spotLightGroups)
};

/// Colours and sizes the cones of one group, and gives them back their own colour and size, switched off.
class SpotLightSetter {
public:
    void Initialize(const SpotLightGroup& group);
    void SetData(Color color, float size);
    /// Only after `Initialize`.
    void ResetData();

private:
    // A copy, whose renderers are weak, so that a collection that goes leaves nothing dangling here.
    std::optional<SpotLightGroup> spotLightGroup;
    std::vector<Color> defaultColors;
    std::vector<float> defaultWeights;
    PropertyId colorProperty = PropertyIdOf("_Color");
    MaterialPropertyWrapper mp;
};

}  // namespace selvik
