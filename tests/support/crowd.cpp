/*
 * Seats an audience group on generated positions and gives each member its penlight colours.
 */
#include "support/crowd.h"

#include "app/registry.h"
#include "presentation/crowd/penlight.h"

namespace selvik {

std::unique_ptr<IAudienceGroup> SeatCrowd(AudienceType type, int seats) {
    constexpr int PER_ROW = 20;
    RegisterLayers();
    auto& hall = SceneObject::Create("Hall");
    for (int i = 0; i < seats; ++i) {
        const int row = i / PER_ROW;
        // Centres the row on x = 0: columns 0 and 19 are at -5.7 and 5.7. Seat 45 is column 5 of
        // row 2, at x = -2.7, z = -1.2.
        SceneObject::Create("Pose", &hall).transform.SetPosition(Vec3(i % PER_ROW - 9.5, 0, -row) * 0.6f);
    }
    // A copy, so that the new count does not change the loaded asset.
    auto setting = *AssetStore::BuiltIn().Load<AudienceSetting>(AudienceSetting::DEFAULT_ASSET_PATH);
    setting.audienceCountTotal = seats;
    auto group = setting.CreateGroup(type, seats / 6);
    group->Initialize(SceneObject::Create("Crowd"), hall.AddComponent<AudiencePositionReference>());

    const auto colors = AssetStore::BuiltIn().Load<PenlightColorSetting>(PenlightColorSetting::DEFAULT_ASSET_PATH);
    for (int i = 0; i < seats; ++i) {
        // Adding the row shifts the pattern: the first colour falls on column 0 in row 0, but on
        // column 3 in row 1.
        const auto& color = colors->colorTable[(i + i / PER_ROW) % 4 == 0 ? 0 : 1];
        group->Data().IsSwings[i] = 1;
        auto& seat = *group->GetModifier(i);
        seat.SetSwing(true);
        seat.SetMainColor(color.penlightColor);
        seat.SetSubColor(color.penlightEmissionColor);
        seat.Apply();
    }
    return group;
}

}  // namespace selvik
