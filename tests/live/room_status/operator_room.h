#pragma once

#include <gtest/gtest.h>

#include "app/registry.h"
#include "platform/room/zrk_network.h"
#include "support/frames.h"
#include "support/memory_room.h"

namespace selvik {

/// The client seated in a room in memory, whose parameters the test sets as the operators would.
class OperatorRoom : public testing::Test {
protected:
    OperatorRoom() {
        RegisterLayers();
        // Taking the clock over moves it on to a whole second, which must not eat into the connection's time-out.
        StepFrames(1);
    }
    ~OperatorRoom() override { ZrkNetwork::DisconnectServer(); }

    void Enter(RoomParameters parameters = {}) { ASSERT_TRUE(server.Admit(1, std::move(parameters))); }
    void Change(RoomParameters changes) {
        server.Send(wire::RoomParametersChanged{std::move(changes)});
        StepFrames(1);
    }

    MemoryRoom server;
};

}  // namespace selvik
