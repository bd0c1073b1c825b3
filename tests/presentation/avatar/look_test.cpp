/*
 * Checks that changes to an avatar's look are drawn and can be taken back: material overrides,
 * tweened values, rim colours, swapped materials and shadows. The tests spawn a small avatar from
 * YAML, drive a component and read the renderers afterwards. The AvatarMaterials tests run twice,
 * with the Batcher on and off, and read through DrawnValue, so they do not depend on where an
 * override is kept. Tweens and shadows need frames to be stepped before they can be read.
 */
#include "platform/render/renderers/sprite_renderer.h"
#include "presentation/avatar/look/avatar_colors.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "support/frames.h"
#include "support/near.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

Renderer& RendererAt(SceneObject& avatar, std::string_view path) {
    return *avatar.Find(path)->GetComponent<Renderer>();
}

// Searches the block of slot 0, then the block without a slot, then the shared material. A value
// in a block hides the ones behind it, so a leftover override shows up here even when the material
// is right.
Vec4 DrawnValue(const Renderer& renderer, std::string_view name) {
    const auto id = PropertyIdOf(name);
    for (const auto* block : {&renderer.GetPropertyBlock(0), &renderer.GetPropertyBlock()})
        if (const auto* value = block->FindVector(id)) return *value;
    return renderer.SharedMaterial()->GetVector(id);
}

struct AvatarMaterials : testing::TestWithParam<bool> {
    void SetUp() override { Batcher::SetOn(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Batcher, AvatarMaterials, testing::Bool());

TEST_P(AvatarMaterials, AWrapperSparesTheSharedMaterialAndGivesTheRendererBack) {
    auto& face = RendererAt(SpawnSmallAvatar(""), "Face");
    const auto shared = face.SharedMaterial();
    MaterialPropertyWrapper wrapper;
    MaterialPropertyUtil::GetPropertyBlock(face, wrapper, 0);
    wrapper.SetFloat(PropertyIdOf("_Alpha"), 0.25f);
    for (const int slot : {-1, 0, 1}) MaterialPropertyUtil::SetPropertyBlock(face, wrapper, slot);
    EXPECT_EQ(DrawnValue(face, "_Alpha").x, 0.25f);
    EXPECT_EQ(shared->GetFloat(PropertyIdOf("_Alpha")), 1);
    // Slot 0 alone is cleared, yet the drawn value must go back to 1, so the write to -1 may leave
    // nothing in either block that DrawnValue reads.
    MaterialPropertyUtil::ClearPropertyBlock(face, wrapper, 0);
    EXPECT_EQ(DrawnValue(face, "_Alpha").x, 1);
    EXPECT_EQ(face.SharedMaterial(), shared);
}

TEST_P(AvatarMaterials, AColourPresetTweensThereAndBack) {
    auto& avatar = SpawnSmallAvatar(
        "AvatarShaderColorChanger: {colors: [{setting: {renderer: Face, propertyName: _Alpha, duration: 1}}]}");
    auto& changer = *avatar.GetComponent<AvatarShaderColorChanger>();
    EXPECT_THROW(changer.ChangeColor(1), std::out_of_range);
    changer.ChangeColor(0);
    StepSeconds(0.25);
    // The setting names no target value and _Alpha heads for 0, so a quarter of the 1 second takes
    // it from 1 to 0.75.
    EXPECT_NEAR(DrawnValue(RendererAt(avatar, "Face"), "_Alpha").x, 0.75, 0.03);
    StepSeconds(1);
    // The tween has ended by now, so the way back starts at 0 and a quarter of a second brings it
    // to 0.25.
    changer.colors[0].setting.ResetValue();
    StepSeconds(0.25);
    EXPECT_NEAR(DrawnValue(RendererAt(avatar, "Face"), "_Alpha").x, 0.25, 0.03);
}

TEST_P(AvatarMaterials, EachRendererGetsItsOwnRimColourBack) {
    auto& avatar = SpawnSmallAvatar("");
    auto& setter = avatar.AddComponent<AvatarShaderSetter>();
    setter.Initialize();
    setter.SetRimColor(Color::White());
    EXPECT_EQ(DrawnValue(RendererAt(avatar, "Body"), "_RimColor"), Vec4(1));
    setter.ResetRimColor();
    // Face had a red rim and Body a blue one, so the setter has to remember a colour per renderer.
    EXPECT_EQ(DrawnValue(RendererAt(avatar, "Face"), "_RimColor"), Vec4(1, 0, 0, 1));
    EXPECT_EQ(DrawnValue(RendererAt(avatar, "Body"), "_RimColor"), Vec4(0, 0, 1, 1));
}

TEST(AvatarTextures, APresetSwapsMaterialsUntilReset) {
    // Nowhere matches no mesh and must be passed over. Face lists no materials and must keep the
    // one it has.
    AssetStore::BuiltIn().Mount(FilesInMemory(
        {{"Gold.yaml",
          "settings: [{meshName: Nowhere}, {meshName: Body, materials: [{shader: Lit}]}, {meshName: Face}]"}}));
    auto& avatar =
        SpawnSmallAvatar("AvatarTextureChanger: {}\nAvatarTextureData: {avatarTextures: [{settingsPath: Gold}]}");
    auto& changer = *avatar.GetComponent<AvatarTextureChanger>();
    auto& presets = *avatar.GetComponent<AvatarTextureData>();
    EXPECT_EQ(presets.Find(1), nullptr);
    changer.ChangeTexture(presets.Find(0)->Settings());
    EXPECT_EQ(RendererAt(avatar, "Body").SharedMaterial()->GetShader().name, "Lit");
    EXPECT_EQ(RendererAt(avatar, "Face").MaterialCount(), 1);
    changer.ResetAllTextures();
    EXPECT_EQ(RendererAt(avatar, "Body").SharedMaterial()->GetShader().name, "Toon");
}

TEST(AvatarShadows, FollowTheFeetAndHideTogether) {
    auto& avatar = SpawnSmallAvatar("AvatarStatusPresenter: {}\nMetaBallShadow: {}", R"(
  - {name: Lamp, Light: {color: [1, 1, 1, 0.8]}}
  - name: Feet
    Shadow: {lightList: [Lamp]}
    children: [{name: ShadowL, children: [{name: ShadowL_Spr0, SpriteRenderer: {}}]}])");
    StepFrames();
    const auto& sprite = *avatar.GetComponentInChildren<SpriteRenderer>();
    // Half of the lamp's alpha of 0.8.
    EXPECT_NEAR(sprite.color.a, 0.4, 1e-4);
    EXPECT_THAT(sprite.GetTransform().Position(), IsNear(Vec3(-0.4f, 0.01f, 0)));
    EXPECT_THAT(sprite.GetTransform().Scale(), IsNear(Vec3(0.75f, 0.75f, 1)));
    const auto& blob = RendererAt(avatar, "MetaBallShadow/Blob");
    EXPECT_THAT(blob.GetPropertyBlock().GetVectorArray(PropertyIdOf("_UVs"))[2], IsNear(Vec4(0.7f, 0.5f, 0, 0)));

    auto& status = *avatar.GetComponent<AvatarStatusPresenter>();
    // Hiding the avatar leaves the shadows alone. They have their own switch, which disables the
    // blob's renderer but deactivates the sprite's whole object.
    status.SetAvatarVisible(false);
    EXPECT_FALSE(RendererAt(avatar, "Face").IsEnabled());
    EXPECT_TRUE(blob.IsEnabled());
    status.SetShadowVisible(false);
    EXPECT_FALSE(blob.IsEnabled());
    EXPECT_FALSE(sprite.Owner().IsActive());
}

}  // namespace

}  // namespace selvik
