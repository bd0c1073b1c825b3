/*
 * Creates a blob from a template beside the hips and keeps it on the floor below them. Each late
 * update turns the positions of the hips and both feet into UV points and hands them to the
 * material with the look's settings.
 */
#include "presentation/avatar/shadows/meta_ball_shadow.h"

#include "core/util/resources_util.h"

namespace selvik {
namespace {

constexpr float CENTER_OF_UV = 0.5f;
constexpr float HEIGHT = 0.01f;
constexpr int UV_COUNT = 3;

const PropertyId UV_LENGTH = PropertyIdOf("_UVLength");
const PropertyId UVS = PropertyIdOf("_UVs");
const PropertyId MAIN_COLOR = PropertyIdOf("_MainColor");
const PropertyId SCALE = PropertyIdOf("_Scale");
const PropertyId CUTOFF = PropertyIdOf("_Cutoff");
const PropertyId DARKNESS = PropertyIdOf("_Darkness");
const PropertyId CLAMP = PropertyIdOf("_Clamp");

}  // namespace

void MetaBallShadow::SetVisible(bool visible) {
    if (meshRenderer) meshRenderer->SetEnabled(visible);
}

void MetaBallShadow::OnStart() {
    const auto* avatar = Owner().GetComponent<AvatarSettings>();
    if (!avatar) return;
    hips = avatar->GetBoneTransform(HumanBone::Hips);
    feet = Foot::BothOf(*avatar);
    // Without all five bones no blob is made, and the later calls find null and do nothing.
    if (!HasBones()) return;

    const auto blob = ResourcesUtil::RequireTemplate("Prefabs/MetaBallShadow");
    shadow = blob->Instantiate(hips->Parent());
    shadow->SetName(blob->Root().Name());
    meshRenderer = shadow->GetComponentInChildren<Renderer>();
    // Read, change and write back, so that the block's other values survive; the count set here is
    // not set again per frame.
    MaterialPropertyUtil::GetPropertyBlock(meshRenderer, wrapper);
    wrapper.SetInt(UV_LENGTH, UV_COUNT);
    MaterialPropertyUtil::SetPropertyBlock(meshRenderer, wrapper);
}

void MetaBallShadow::OnLateUpdate() {
    if (!shadow || !HasBones()) return;
    const Vec3 center = hips->transform.Position();
    // The height is absolute in the world, whatever the hips' height.
    shadow->transform.SetPosition({center.x, HEIGHT, center.z});
    // Undoes any turn of the parent, since the UVs below are measured along the world's x and z.
    shadow->transform.SetRotation({1, 0, 0, 0});

    const auto uvOf = [&](Vec3 point) {
        // The hips are always at (0.5, 0.5), and UV 0 to 1 spans two units. A foot 0.2 to the side
        // in x gets 0.5 + 0.2 * 0.5 = 0.6.
        return Vec4(Vec2(point.x - center.x, point.z - center.z) * 0.5f + CENTER_OF_UV, 0, 0);
    };
    const std::array<Vec4, UV_COUNT> uvs{uvOf(center), uvOf(feet[0].Middle()), uvOf(feet[1].Middle())};
    MaterialPropertyUtil::GetPropertyBlock(meshRenderer, wrapper);
    wrapper.SetVectorArray(UVS, uvs);
    wrapper.SetColor(MAIN_COLOR, color);
    wrapper.SetFloat(SCALE, scale);
    wrapper.SetFloat(CUTOFF, cutoff);
    wrapper.SetFloat(DARKNESS, darkness);
    wrapper.SetFloat(CLAMP, clamp);
    MaterialPropertyUtil::SetPropertyBlock(meshRenderer, wrapper);
}

}  // namespace selvik
