#pragma once

#include <deque>

#include <gtest/gtest.h>

#include "core/app/application_manager.h"
#include "core/tasks/step_task.h"
#include "core/visit/in_game_option.h"
#include "platform/registry.h"
#include "platform/room/zrk_network.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/registry.h"
#include "support/frames.h"
#include "support/memory_room.h"

namespace selvik {

/// A running event visit with its connector, against a room server in memory that answers each join from a script
/// (by default it lets the player in).
class VisitInMemoryRoom : public testing::Test {
protected:
    enum class Answer { Join, Refuse, Nothing };
    using Result = StepResult<NoContent>;

    VisitInMemoryRoom() {
        RegisterPlatform();
        RegisterRealtime();
        // Taking the clock over moves it on to a whole second, which must not eat into a time-out.
        StepFrames(1);
        ApplicationManager::Instance();
        InGameOptionObject::Create<InGameOptionObject>();
        RealTimeServerConnector::Create();
        StepFrames(1);
        connector = RealTimeServerConnector::Instance();
        server.onReceive = [this](const wire::Message& message) {
            if (!std::holds_alternative<wire::Join>(message)) return;
            ++joins;
            const auto answer = answers.empty() ? Answer::Join : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (answer == Answer::Join) server.Send(wire::Joined{.room = {.Id = 42}, .playerId = 7});
            if (answer == Answer::Refuse) server.Send(wire::JoinRefused{RoomErrorCode::ROOM_NOT_FOUND});
        };
    }
    ~VisitInMemoryRoom() override {
        // Through the connector, so that its listeners, which may be gone, hear nothing.
        if (connector) connector->DisconnectServer();
        ZrkNetwork::DisconnectServer();
    }

    Result Run(Task<Result> task) {
        const auto step = RunStepTask(*connector, std::move(task));
        EXPECT_TRUE(StepUntil([&] { return step.Wait().IsDone(); }, 12));
        return step.Value();
    }
    Result Connect() { return Run(connector->ConnectServer("memory", 7000, true)); }
    Result Join() { return Run(connector->JoinRoom(42, {.m_playerId = 7, .m_parameters = {{"rl", 0}}})); }
    void Enter() {
        ASSERT_TRUE(Connect().Success());
        ASSERT_TRUE(Join().Success());
    }

    MemoryRoom server;
    Ref<RealTimeServerConnector> connector;
    std::deque<Answer> answers;
    int joins = 0;
};

}  // namespace selvik
