/*
 * Drives a connector against an in-memory room server and checks the status it ends in, the events
 * it raises and how many joins it tried. The fixture turns three callbacks into strings in one
 * list, so a test can assert their content and order together. The tests script the replies to
 * joins through `answers`, read the attempts from `joins`, and step frames or seconds to let
 * losses and retries happen. Whether a loss is retried depends on when reconnecting was allowed
 * relative to it.
 */
#include <gmock/gmock.h>

#include "realtime/connection/real_time_server_connector.h"
#include "support/room_visit.h"

namespace selvik {
namespace {

using namespace testing;

class Connector : public VisitInMemoryRoom {
protected:
    Connector() {
        // The reason is appended only when there is one: a refused join reads "error
        // JoinRoomFailed ROOM_NOT_FOUND", a lost server just "error DisconnectedFromServer".
        connector->ErrorCallback.Add([this](ConnectionStatus status, std::optional<RoomErrorStatus> reason) {
            events.push_back("error " + NameOf(status) + (reason ? " " + NameOf(*reason) : ""));
        });
        connector->ErrorClearRequest.Add([this] { events.emplace_back("cleared"); });
        connector->ReconnectFailedCallback.Add([this] { events.emplace_back("gave up"); });
    }

    std::vector<std::string> events;
};

TEST_F(Connector, KeepsARefusedJoinFromBlockingTheNext) {
    ASSERT_TRUE(Connect().Success());
    // A single scripted refusal: the second join finds the list used up and is let in, so `joins`
    // ends at 2.
    answers = {Answer::Refuse};
    EXPECT_EQ(Join().error, "JoinRoomFailed");
    EXPECT_THAT(events, ElementsAre("error JoinRoomFailed ROOM_NOT_FOUND"));
    EXPECT_TRUE(Join().Success());
    EXPECT_EQ(connector->Status(), ConnectionStatus::AfterRoomJoin);
    EXPECT_EQ(joins, 2);
}

TEST_F(Connector, EndsJoinsThatCannotSucceed) {
    EXPECT_EQ(Join().error, "BeforeServerConnect");

    ASSERT_TRUE(Connect().Success());
    // The server stays silent here, so the join has to end by itself, with FAILURE as its reason.
    answers = {Answer::Nothing};
    events.clear();
    EXPECT_EQ(Join().error, "JoinRoomFailed");
    EXPECT_THAT(events, ElementsAre("error JoinRoomFailed FAILURE"));
}

TEST_F(Connector, ReportsAConnectWithoutAnswer) {
    server.answerHello = false;
    EXPECT_EQ(Connect().error, "DisconnectedFromServer");
    EXPECT_THAT(events, ElementsAre("error DisconnectedFromServer"));
}

TEST_F(Connector, RaisesNothingForADisconnectOfItsOwn) {
    // Allowed beforehand, so that the silence below shows a deliberate disconnect is not mistaken
    // for a loss to retry.
    connector->SetEnableAutoReconnect(true);
    Enter();
    connector->DisconnectServer();
    StepSeconds(2);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(connector->Status(), ConnectionStatus::BeforeServerConnect);
    EXPECT_EQ(connector->ServerHost(), "");
    EXPECT_EQ(connector->ServerPort(), 0);
    EXPECT_FALSE(connector->IsReConnecting());
    EXPECT_EQ(joins, 1);
}

TEST_F(Connector, ReconnectsOnceForSeveralLossesAndClearsTheErrorWhenBackIn) {
    Enter();
    connector->SetEnableAutoReconnect(true);
    // With the join made by Enter these three answers bring `joins` to 4: two refused retries and
    // one that gets in.
    answers = {Answer::Refuse, Answer::Refuse, Answer::Join};
    server.Close();
    StepFrames(2);
    // The room goes first, then the server: one error, one routine.
    EXPECT_THAT(events, ElementsAre("error DisconnectedFromRoom"));
    EXPECT_TRUE(connector->IsReConnecting());
    ASSERT_TRUE(StepUntil([&] { return !connector->IsReConnecting(); }, 10));
    EXPECT_THAT(events, ElementsAre("error DisconnectedFromRoom", "cleared"));
    EXPECT_EQ(joins, 4);
    EXPECT_TRUE(connector->EnableAutoReconnect());
    EXPECT_EQ(connector->Status(), ConnectionStatus::AfterRoomJoin);
    EXPECT_EQ(connector->ServerHost(), "memory");
}

TEST_F(Connector, GivesUpAfterThirtySeconds) {
    Enter();
    connector->SetEnableAutoReconnect(true);
    // More refusals than the retries can use up, so only the time limit can end the routine.
    answers.assign(100, Answer::Refuse);
    server.Close();
    StepSeconds(29.5);
    EXPECT_THAT(events, ElementsAre("error DisconnectedFromRoom"));
    EXPECT_GT(joins, 20);
    StepSeconds(2);
    EXPECT_THAT(events, ElementsAre("error DisconnectedFromRoom", "gave up"));
    EXPECT_FALSE(connector->EnableAutoReconnect());
    EXPECT_FALSE(connector->IsReConnecting());
    EXPECT_EQ(connector->ServerHost(), "");
    EXPECT_EQ(connector->ServerPort(), 0);
    // Giving up is final: the count must stand still afterwards.
    const int attempts = joins;
    StepSeconds(3);
    EXPECT_EQ(joins, attempts);
}

TEST_F(Connector, RetriesALossDuringTheRoleStartOnceReconnectingIsAllowed) {
    Enter();
    server.Close();
    StepSeconds(2);
    // Shown as they come, since nothing is retried yet.
    EXPECT_THAT(events, ElementsAre("error DisconnectedFromRoom", "error DisconnectedFromServer"));
    EXPECT_FALSE(connector->IsReConnecting());
    EXPECT_EQ(connector->Status(), ConnectionStatus::DisconnectedFromServer);

    // This call itself repeats the last error and starts the retry; no frame is stepped before the
    // checks.
    connector->SetEnableAutoReconnect(true);
    // Told again, now with a retry under way, so that the dialog can say so.
    EXPECT_THAT(events, ElementsAre(_, _, "error DisconnectedFromServer"));
    EXPECT_TRUE(connector->IsReConnecting());
    ASSERT_TRUE(StepUntil([&] { return connector->Status() == ConnectionStatus::AfterRoomJoin; }, 3));
    EXPECT_THAT(events, ElementsAre(_, _, _, "cleared"));
}

}  // namespace
}  // namespace selvik
