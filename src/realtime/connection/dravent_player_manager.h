#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Sorts the other players of the joined room by what their role ("rl") can do, into lists in the order in which the
/// players came. A list changes only in the room's callbacks, so one read during a frame hook stays as it is for the
/// length of the hook; copy what must last longer. It must exist before the join: the players who were there first
/// are reported then.
class DraventPlayerManager final : public ZrkBehaviour {
public:
    using Players = std::vector<ZrkNetworkPlayer>;

    /// Makes one on a new object in the active scene, unless there is one.
    static void Create();
    static DraventPlayerManager* Instance() { return instance.Get(); }

    const Players& ReceiveSwitcherPlayers() const { return receiveSwitcherPlayers; }
    /// The players that a greeting's voice chat sends the user's voice to.
    const Players& VoiceChatFromMobilePlayers() const { return voiceChatFromMobilePlayers; }
    const Players& VoiceChatFromOperatorPlayers() const { return voiceChatFromOperatorPlayers; }
    const Players& MobilePlayers() const { return mobilePlayers; }
    const Players& OperatorPlayers() const { return operatorPlayers; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnOtherJoinRoom(const ZrkNetworkPlayer& player) override;
    void OnOtherLeaveRoom(const ZrkNetworkPlayer& player) override;
    // The players of a room that this client has left are no longer there; a rejoin reports them anew.
    void OnLeftRoom() override { Clear(); }
    void OnDisconnectedFromServer() override { Clear(); }

    /// The lists that the player belongs in, at most four; none for a player whose role cannot be read.
    std::span<Players* const> ListsOf(const ZrkNetworkPlayer& player, std::array<Players*, 4>& lists);
    void Clear();

    static inline Ref<DraventPlayerManager> instance;

    Players receiveSwitcherPlayers, voiceChatFromMobilePlayers, voiceChatFromOperatorPlayers, mobilePlayers,
        operatorPlayers;
};

}  // namespace selvik
