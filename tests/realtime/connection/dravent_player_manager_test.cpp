/*
 * Checks how players reported by the room are sorted into lists by the role in their "rl"
 * parameter, and how those lists empty again. The fixture connects to an in-memory server and asks
 * to join, but leaves the answer to each test, which can therefore report players before or after
 * the join is confirmed. Messages sent by the server take effect only once frames are stepped.
 */
#include "realtime/connection/dravent_player_manager.h"

#include <gmock/gmock.h>

#include "platform/room/zrk_network.h"
#include "realtime/registry.h"
#include "realtime/roles/role_manager.h"
#include "support/frames.h"
#include "support/memory_room.h"

namespace selvik {
namespace {

using namespace testing;

// Keeps the order of the list, so the checks cover order and duplicates as well as membership.
std::vector<std::uint32_t> Ids(const DraventPlayerManager::Players& players) {
    std::vector<std::uint32_t> ids;
    for (const auto& player : players) ids.push_back(player.Id);
    return ids;
}

wire::PlayerJoined Player(std::uint32_t id, RoomParameters parameters) {
    return {ZrkNetworkPlayer{.Id = id, .Parameters = std::move(parameters)}};
}

class RoomPlayers : public Test {
protected:
    RoomPlayers() {
        RegisterRealtime();
        RoleManager::Instance().Initialize({});
        StepFrames(1);
        // Created before connecting, so that it is already there when the first player is
        // reported.
        DraventPlayerManager::Create();
        ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TCP, "memory", 1, 1000);
        // JoinRoom is called only once the connection stands, which takes some frames.
        EXPECT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
        ZrkNetwork::JoinRoom(42, {.m_playerId = 1});
        StepFrames(1);
    }
    // The body runs before the members are destroyed, so the disconnect happens while `server`
    // still exists.
    ~RoomPlayers() override { ZrkNetwork::DisconnectServer(); }

    static DraventPlayerManager& Manager() { return *DraventPlayerManager::Instance(); }

    MemoryRoom server;
};

TEST_F(RoomPlayers, AreSortedByWhatTheirRoleCanDo) {
    // Those who were there first come before the join.
    server.Send(Player(10, {{"rl", std::int32_t{10}}}));
    // No role parameter at all means an audience member: 11 ends up among the mobile players.
    server.Send(Player(11, {}));
    server.Send(wire::Joined{.room = {.Id = 42}, .playerId = 1});
    server.Send(Player(12, {{"rl", std::int32_t{12}}}));
    // Roles that this app cannot read are left out, rather than taken for an audience member.
    server.Send(Player(13, {{"rl", std::int32_t{22}}}));
    server.Send(Player(14, {{"rl", std::int32_t{-1}}}));
    // The type must match too: the text "10" and the float 10 are not the integer role 10, so 15
    // and 16 appear in no list.
    server.Send(Player(15, {{"rl", "10"}}));
    server.Send(Player(16, {{"rl", 10.0f}}));
    StepFrames(2);

    // A player can be in several lists at once: role 10 puts player 10 in three, role 12 puts
    // player 12 in two.
    EXPECT_THAT(Ids(Manager().VoiceChatFromMobilePlayers()), ElementsAre(10));
    EXPECT_THAT(Ids(Manager().VoiceChatFromOperatorPlayers()), ElementsAre(10));
    EXPECT_THAT(Ids(Manager().OperatorPlayers()), ElementsAre(10, 12));
    EXPECT_THAT(Ids(Manager().MobilePlayers()), ElementsAre(11));
    EXPECT_THAT(Ids(Manager().ReceiveSwitcherPlayers()), ElementsAre(12));

    server.Send(wire::PlayerLeft{10});
    StepFrames(1);
    EXPECT_THAT(Manager().VoiceChatFromMobilePlayers(), IsEmpty());
    EXPECT_THAT(Manager().VoiceChatFromOperatorPlayers(), IsEmpty());
    EXPECT_THAT(Ids(Manager().OperatorPlayers()), ElementsAre(12));
}

TEST_F(RoomPlayers, AreForgottenWhenTheRoomIsLeft) {
    server.Send(Player(10, {{"rl", std::int32_t{10}}}));
    server.Send(wire::Joined{.room = {.Id = 42}, .playerId = 1});
    StepFrames(2);
    ASSERT_THAT(Ids(Manager().OperatorPlayers()), ElementsAre(10));

    // No PlayerLeft is sent for player 10, so the loss of the room has to empty the lists by
    // itself.
    server.Close();
    StepFrames(2);
    EXPECT_THAT(Manager().OperatorPlayers(), IsEmpty());
    EXPECT_THAT(Manager().VoiceChatFromMobilePlayers(), IsEmpty());

    // A rejoin reports them anew, and lists each once.
    ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TCP, "memory", 1, 1000);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    ZrkNetwork::JoinRoom(42, {.m_playerId = 1});
    StepFrames(1);
    // The same id as before the loss; an entry left over from then would show up as a second 10.
    server.Send(Player(10, {{"rl", std::int32_t{10}}}));
    server.Send(wire::Joined{.room = {.Id = 42}, .playerId = 1});
    StepFrames(2);
    EXPECT_THAT(Ids(Manager().OperatorPlayers()), ElementsAre(10));
}

}  // namespace
}  // namespace selvik
