/*
 * Files each other player under the lists that fit the abilities of their role. Joining and
 * leaving both go through `ListsOf`, which reads the role from the player's parameters and picks
 * the lists, so that one rule decides where a player is added and where they are looked for. The
 * lists are emptied together when the client leaves the room or loses the server.
 */
#include "realtime/connection/dravent_player_manager.h"

#include <algorithm>

#include "core/log/live_debug.h"
#include "platform/scene/scene_object.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"
#include "realtime/roles/role_manager.h"

namespace selvik {

void DraventPlayerManager::Create() {
    // `instance` is not set here but in `OnCreate`, so a component that was added in another way
    // registers itself as well.
    if (instance) return;
    SceneObject::Create("DraventPlayerManager").AddComponent<DraventPlayerManager>();
}

void DraventPlayerManager::OnCreate() {
    // The first one stays registered; a later one does not replace it.
    if (!instance) instance = *this;
}

void DraventPlayerManager::OnDestroy() {
    // Only the registered one withdraws, so the end of a duplicate leaves the instance in place.
    if (instance.Get() == this) instance = nullptr;
}

void DraventPlayerManager::OnOtherJoinRoom(const ZrkNetworkPlayer& player) {
    std::array<Players*, 4> lists{};
    for (auto* list : ListsOf(player, lists)) list->push_back(player);
}

void DraventPlayerManager::OnOtherLeaveRoom(const ZrkNetworkPlayer& player) {
    std::array<Players*, 4> lists{};
    // Players are matched by id alone, and a list that does not hold the player is left as it is.
    // Erasing keeps the others in the order in which they came.
    for (auto* list : ListsOf(player, lists))
        if (const auto found = std::ranges::find(*list, player.Id, &ZrkNetworkPlayer::Id); found != list->end())
            list->erase(found);
}

// The result is a view into the caller's `lists`, so that array must outlive it. The pointers lead
// to this object's own vectors, which the callers then change.
std::span<DraventPlayerManager::Players* const> DraventPlayerManager::ListsOf(const ZrkNetworkPlayer& player,
                                                                              std::array<Players*, 4>& lists) {
    const auto& key = CommonConstants::PLAYER_CUSTOM_PROPERTY_ROLE;
    // A player without a role is an audience member; one whose role is of another kind or unknown to this app is
    // left out rather than taken for one.
    int index = 0;
    if (player.Parameters.contains(key)) {
        const auto read = ReadParameter<std::int32_t>(player.Parameters, key);
        if (!read || !RoleManager::Instance().Contains(*read)) {
            LiveDebug::LogError("DraventPlayerManager", "役割が読めないプレイヤーです: " + std::to_string(player.Id));
            return {};
        }
        index = *read;
    }
    // The default role 0 has not been checked yet, and it may be missing from the role table too;
    // the player then goes into no list.
    if (!RoleManager::Instance().Contains(index)) return {};
    const auto& param = RoleManager::Instance().GetParam(index);
    std::size_t count = 0;
    if (param.Has<ISwitchCamera>()) lists[count++] = &receiveSwitcherPlayers;
    if (param.Has<IReceiveVoiceFromMobile>()) lists[count++] = &voiceChatFromMobilePlayers;
    if (param.Has<IReceiveVoiceFromOperator>()) lists[count++] = &voiceChatFromOperatorPlayers;
    // Every known role lands in exactly one of these two, whatever else it can do. A mobile role
    // that can switch cameras but receives no voice gives a count of 2: the switcher list and the
    // mobile list.
    lists[count++] = param.ClientType() == ClientType::Mobile ? &mobilePlayers : &operatorPlayers;
    return {lists.data(), count};
}

void DraventPlayerManager::Clear() {
    for (auto* list : {&receiveSwitcherPlayers, &voiceChatFromMobilePlayers, &voiceChatFromOperatorPlayers,
                       &mobilePlayers, &operatorPlayers})
        list->clear();
}

}  // namespace selvik
