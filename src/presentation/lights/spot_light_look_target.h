#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// Aims spot-light rigs at its object. A rig pans its child "spjunctionY", and tilts that one's child "splightlensX",
/// which shines down its y axis.
class SpotLightLookTarget : public Component {
public:
    std::vector<Ref<SceneObject>> spotLights;

private:
    void OnUpdate() override;

    SELVIK_FIELDS(SpotLightLookTarget, Component, spotLights)
};

}  // namespace selvik
