#pragma once

#include <vector>

#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Sorts the other players of the joined room by what their role ("rl") can do, into lists that are replaced by a
/// fresh copy after every change. It must exist before the join: the players who were there first are reported then.
class DraventPlayerManager final : public ZrkBehaviour {
public:
    using Players = std::vector<ZrkNetworkPlayer>;

    /// Makes one on a new object in the active scene, unless there is one.
    static void Create();
    static DraventPlayerManager* Instance() { return instance.Get(); }

    const Players& ReceiveSwitcherPlayers() const { return publishedSwitcher; }
    /// The players that a greeting's voice chat sends the user's voice to.
    const Players& VoiceChatFromMobilePlayers() const { return publishedVoiceFromMobile; }
    const Players& VoiceChatFromOperatorPlayers() const { return publishedVoiceFromOperator; }
    const Players& MobilePlayers() const { return publishedMobile; }
    const Players& OperatorPlayers() const { return publishedOperator; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnOtherJoinRoom(const ZrkNetworkPlayer& player) override;
    void OnOtherLeaveRoom(const ZrkNetworkPlayer& player) override;
    // The players of a room that this client has left are no longer there; a rejoin reports them anew.
    void OnLeftRoom() override { Clear(); }
    void OnDisconnectedFromServer() override { Clear(); }

    /// The lists that the player belongs in; none for a player whose role cannot be read.
    std::vector<Players*> ListsOf(const ZrkNetworkPlayer& player);
    void Clear();
    void submit();

    static inline Ref<DraventPlayerManager> instance;

    Players receiveSwitcherPlayers, voiceChatFromMobilePlayers, voiceChatFromOperatorPlayers, mobilePlayers,
        operatorPlayers;
    Players publishedSwitcher, publishedVoiceFromMobile, publishedVoiceFromOperator, publishedMobile, publishedOperator;
};

}  // namespace selvik
