#include "realtime/connection/dravent_player_manager.h"

#include <algorithm>

#include "core/log/live_debug.h"
#include "platform/scene/scene_object.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"
#include "realtime/roles/role_manager.h"

namespace selvik {

void DraventPlayerManager::Create() {
    if (instance) return;
    SceneObject::Create("DraventPlayerManager").AddComponent<DraventPlayerManager>();
}

void DraventPlayerManager::OnCreate() {
    if (!instance) instance = *this;
}

void DraventPlayerManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void DraventPlayerManager::OnOtherJoinRoom(const ZrkNetworkPlayer& player) {
    for (auto* list : ListsOf(player)) list->push_back(player);
    submit();
}

void DraventPlayerManager::OnOtherLeaveRoom(const ZrkNetworkPlayer& player) {
    for (auto* list : ListsOf(player))
        if (const auto found = std::ranges::find(*list, player); found != list->end()) list->erase(found);
    submit();
}

std::vector<DraventPlayerManager::Players*> DraventPlayerManager::ListsOf(const ZrkNetworkPlayer& player) {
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
    if (!RoleManager::Instance().Contains(index)) return {};
    const auto& param = RoleManager::Instance().GetParam(index);
    std::vector<Players*> lists;
    if (param.Has<ISwitchCamera>()) lists.push_back(&receiveSwitcherPlayers);
    if (param.Has<IReceiveVoiceFromMobile>()) lists.push_back(&voiceChatFromMobilePlayers);
    if (param.Has<IReceiveVoiceFromOperator>()) lists.push_back(&voiceChatFromOperatorPlayers);
    lists.push_back(param.ClientType() == ClientType::Mobile ? &mobilePlayers : &operatorPlayers);
    return lists;
}

void DraventPlayerManager::Clear() {
    for (auto* list : {&receiveSwitcherPlayers, &voiceChatFromMobilePlayers, &voiceChatFromOperatorPlayers,
                       &mobilePlayers, &operatorPlayers})
        list->clear();
    submit();
}

void DraventPlayerManager::submit() {
    publishedSwitcher = receiveSwitcherPlayers;
    publishedMobile = mobilePlayers;
    publishedOperator = operatorPlayers;
    publishedVoiceFromMobile = voiceChatFromMobilePlayers;
    publishedVoiceFromOperator = voiceChatFromOperatorPlayers;
}

}  // namespace selvik
