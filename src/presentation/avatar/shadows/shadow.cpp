/*
 * Places a sprite shadow under each foot. Creation collects the child objects and sprites, start
 * finds the feet and the floor's height, and each late update sets opacity, size and position.
 * Index 0 is the left side in both `sides` and `feet`, so their orders must agree.
 */
#include "presentation/avatar/shadows/shadow.h"

#include "core/content/core_share_asset_loader.h"
#include "core/master/venue_records.h"
#include "platform/scene/scenes.h"

namespace selvik {
namespace {

constexpr float ALPHA_FADE_START_H = 0.1f;
constexpr float ALPHA_FADE_H = 0.5f;
constexpr float FAR_GROUND_SCALE = 0.5f;
constexpr float ABOVE_FLOOR = 0.01f;

// Takes the height from the first point with this label in the venue whose file name is the active
// scene's. No such venue or point gives 0. The records are loaded first if there are none.
float StageHeight() {
    if (Scene::Records().empty()) CoreShareAssetLoader::LoadModel();
    for (const auto& venue : Scene::Records()) {
        if (venue->fileName != Scenes::Active().Name()) continue;
        for (const auto& point : venue->AvatarPoints())
            if (point->label == "演者") return point->Position.y;
        break;
    }
    return 0;
}

}  // namespace

void Shadow::OnCreate() {
    const std::array<std::string, 2> names{"ShadowL", "ShadowR"};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        sides[i].object = Owner().Find(names[i]);
        for (const char* suffix : {"_Spr0", "_Spr1"})
            if (const auto* sprite = Owner().Find(names[i] + "/" + names[i] + suffix))
                sides[i].sprites.emplace_back(sprite->GetComponent<SpriteRenderer>());
    }
}

void Shadow::OnStart() {
    const auto* avatar = Owner().GetComponentInParent<AvatarSettings>();
    if (!avatar) return;
    feet = Foot::BothOf(*avatar);
    // Takes the parent's local rotation out of each side. This must happen only once, as each
    // further pass would turn the shadow again.
    for (const auto& side : sides)
        if (side.object && Owner().Parent())
            side.object->transform.SetLocalRotation(inverse(Owner().Parent()->transform.LocalRotation()) *
                                                    side.object->transform.LocalRotation());
    // Read once, so a floor that moves later is not followed.
    cachedY = ABOVE_FLOOR + StageHeight();
}

void Shadow::OnLateUpdate() {
    color.a = OpacityOfLights();
    for (std::size_t i = 0; i < sides.size(); ++i)
        if (sides[i].object && feet[i].HasBones()) Place(sides[i], feet[i]);
}

float Shadow::OpacityOfLights() const {
    for (const auto& light : lightList) {
        // An empty entry ends the search and keeps the alpha in use, which the last frame may have
        // set.
        if (!light) return color.a;
        if (light->Owner().IsActive()) return light->color.a;
    }
    // With no active light the shadows are fully transparent.
    return 0;
}

void Shadow::Place(const Side& side, const Foot& foot) const {
    const Vec3 local = GetTransform().InverseTransformPoint(foot.Middle());
    // Height is measured from this object. Up to 0.1 the result is 1, at 0.35 it is 1 - 0.25 / 0.5
    // = 0.5, and from 0.6 on it is 0.
    const float nearness = Clamp01(1 - (local.y - ALPHA_FADE_START_H) / ALPHA_FADE_H);
    for (const auto& sprite : side.sprites)
        if (sprite) sprite->color = color.WithAlpha(nearness * color.a);

    // A nearness of 0.5 gives a size of 0.75; it never falls below 0.5.
    const float size = Lerp(FAR_GROUND_SCALE, 1.0f, nearness);
    const Vec3 below = GetTransform().TransformPoint({local.x, 0, local.z});
    side.object->transform.SetLocalScale({size, size, 1});
    side.object->transform.SetPosition({below.x, cachedY, below.z});
}

}  // namespace selvik
