/*
 * Reads a pair of integers from the owning player's parameters and applies the matching texture
 * preset. It runs once on instantiation and again on every parameter change of that player, which
 * also serves as the retry while the performer is not yet found.
 */
#include "realtime/receivers/avatar_texture_receiver.h"

#include "platform/room/zrk_network.h"
#include "realtime/avatars/avatar_pool.h"
#include "realtime/protocol/network_constants.h"

namespace selvik {

void AvatarTextureReceiver::OnInstantiate() {
    const auto* identity = Identity();
    if (const auto* player = identity ? ZrkNetworkCore::FindPlayer(identity->Owner()) : nullptr)
        Apply(player->Parameters);
}

void AvatarTextureReceiver::OnPlayerParameterChanged(const ZrkNetworkPlayer& player,
                                                     const std::vector<std::string>& /*changedKeys*/) {
    const auto* identity = Identity();
    if (identity && player.Id == identity->Owner()) Apply(player.Parameters);
}

void AvatarTextureReceiver::Apply(const RoomParameters& parameters) {
    const auto found = parameters.find(CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_TEXTURE);
    if (found == parameters.end()) return;
    const auto* values = found->second.Get<std::vector<std::int32_t>>();
    if (!values || values->size() < 2) return;

    if (!initialized) {
        // Until the performer and its presets are there, every change looks again.
        const auto* pool = AvatarPool::Instance();
        const auto* avatar = pool ? pool->FindAvatar((*values)[0]) : nullptr;
        if (!avatar) return;
        changer = avatar->Owner().GetComponentInChildren<AvatarTextureChanger>();
        data = avatar->Owner().GetComponentInChildren<AvatarTextureData>();
        // Set only when both components are found. From then on the first value is no longer
        // looked at: after [7, 2] has bound performer 7, [9, 1] applies preset 1 to performer 7.
        initialized = changer && data;
    }
    if (!changer || !data) return;
    if (auto* preset = data->Find((*values)[1])) changer->ChangeTexture(preset->Settings());
}

}  // namespace selvik
