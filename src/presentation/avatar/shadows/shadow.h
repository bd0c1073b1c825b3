#pragma once

#include "platform/render/renderers/sprite_renderer.h"
#include "platform/render/view/light.h"
#include "presentation/avatar/late_order.h"
#include "presentation/avatar/shadows/foot.h"

namespace selvik {

/// A shadow under each foot, which fades and shrinks as the foot rises. Its children are "ShadowL" and "ShadowR", each
/// with two sprites such as "ShadowL_Spr0" and "ShadowL_Spr1".
class Shadow : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::FOLLOWERS;

private:
    struct Side {
        Ref<SceneObject> object;
        std::vector<Ref<SpriteRenderer>> sprites;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    float OpacityOfLights() const;
    void Place(const Side& side, const Foot& foot) const;

    Color color{0, 0, 0, 0.5f};
    /// The first whose object is active gives its alpha to the shadows.
    std::vector<Ref<Light>> lightList;
    std::array<Side, 2> sides;
    std::array<Foot, 2> feet;
    /// The height of the floor, in the world.
    float cachedY = 0;

    SELVIK_FIELDS(Shadow, Component, color, lightList)
};

}  // namespace selvik
