#pragma once

#include "presentation/avatar/late_order.h"
#include "presentation/avatar/shadows/foot.h"
#include "presentation/materials/material_property_wrapper.h"

namespace selvik {

/// On an avatar's root: one soft blob on the floor, which flows around the hips and both feet.
class MetaBallShadow : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::FOLLOWERS;

    /// Nothing before the first frame, which makes the blob.
    void SetVisible(bool visible);

    Color color = Color::Black();
    float darkness = 1;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    bool HasBones() const { return hips && feet[0].HasBones() && feet[1].HasBones(); }

    float scale = 0.01f;
    float cutoff = 0.01f;
    float clamp = 3;
    Ref<SceneObject> shadow;
    Ref<SceneObject> hips;
    std::array<Foot, 2> feet;
    Ref<Renderer> meshRenderer;
    MaterialPropertyWrapper wrapper;

    SELVIK_FIELDS(MetaBallShadow, Component, color, scale, cutoff, clamp, darkness)
};

}  // namespace selvik
