/*
 * Turns a list of prop ids in the owning player's parameters into objects on a performer's bones.
 * The receiver reads the list at start and again when its key changes, then hands it to the
 * renderer. The renderer first binds to the performer through the avatar pool, then walks its prop
 * records and creates, shows or hides one object for each. An update that comes before binding
 * succeeds is dropped, not queued.
 */
#include "realtime/receivers/avatar_props.h"

#include <algorithm>

#include "core/content/asset_load_manager.h"
#include "core/util/scene_object_util.h"
#include "platform/room/zrk_network.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "realtime/avatars/avatar_pool.h"
#include "realtime/protocol/network_constants.h"

namespace selvik {

using CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_PROP;

void AvatarPropReceiver::OnStart() {
    const auto* identity = Identity();
    // Picks up a list that was set before this object started; with no player found, the empty
    // parameters hide everything.
    if (const auto* player = identity ? ZrkNetworkCore::FindPlayer(identity->Owner()) : nullptr)
        Show(player->Parameters);
    else
        Show({});
}

void AvatarPropReceiver::OnPlayerParameterChanged(const ZrkNetworkPlayer& player,
                                                  const std::vector<std::string>& changedKeys) {
    const auto* identity = Identity();
    if (!identity || player.Id != identity->Owner() ||
        std::ranges::find(changedKeys, PLAYER_CUSTOM_PROPERTY_AVATAR_PROP) == changedKeys.end())
        return;
    Show(player.Parameters);
}

void AvatarPropReceiver::Show(const RoomParameters& parameters) {
    if (!propRenderer) return;
    const auto found = parameters.find(PLAYER_CUSTOM_PROPERTY_AVATAR_PROP);
    // A missing key means no props, whereas a value of another type leaves the current props as
    // they are.
    if (found == parameters.end()) return propRenderer->UpdateProps({});
    if (const auto* ids = found->second.Get<std::vector<std::int32_t>>()) propRenderer->UpdateProps(*ids);
}

void AvatarPropRenderer::UpdateProps(std::span<const std::int32_t> ids) {
    if (!Bind()) return;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // With records 3, 5 and 8 and the ids {5, 9}, prop 5 is shown, 3 and 8 are hidden if they
        // were ever made, and 9 matches nothing.
        const bool shown = std::ranges::find(ids, records[i]->id) != ids.end();
        if (props[i]) {
            props[i]->SetActive(shown);
        } else if (shown) {
            // A failed creation leaves the slot null, so the next update that lists this id tries
            // again.
            props[i] = Create(*records[i]);
        }
    }
}

bool AvatarPropRenderer::Bind() {
    if (avatar) return true;
    // Until the performer is found, every update looks again.
    const auto* identity = Owner().GetComponentInParent<ZrkIdentity>();
    const auto* pool = AvatarPool::Instance();
    const auto& data = identity ? identity->InstantiationData() : std::vector<RoomValue>();
    const auto* id = data.empty() ? nullptr : data[0].Get<std::int32_t>();
    auto* found = id && pool ? pool->FindAvatar(*id) : nullptr;
    const auto record = found ? found->AvatarCostume()->Avatar() : nullptr;
    if (!record) return false;
    avatarId = *id;
    avatar = found->Owner();
    records = record->AvatarProps();
    // Sized together with the records, because UpdateProps uses one index for both.
    props.assign(records.size(), nullptr);
    return true;
}

// Needs a successful Bind, since it searches below the bound avatar for the bone.
SceneObject* AvatarPropRenderer::Create(const AvatarProp& prop) const {
    const auto path = prop.GetModelPath();
    const auto original = AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(path);
    if (!original) {
        LiveDebug::LogError(path + " is null");
        return nullptr;
    }
    const auto* settings = avatar->GetComponentInChildren<AvatarSettings>();
    auto* bone = settings ? settings->GetBoneTransform(prop.BoneEnum()) : nullptr;
    if (!bone) return nullptr;
    auto& instance = SceneObjectUtil::Instantiate(
        *original, {.parent = bone, .position = prop.Position, .rotation = prop.Rotation, .resetScale = false});
    instance.SetName(prop.fileName);
    instance.transform.SetLocalScale(prop.Scale);
    return &instance;
}

}  // namespace selvik
