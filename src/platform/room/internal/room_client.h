#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/room/sync_action.h"
#include "platform/room/wire.h"
#include "platform/room/zrk_behaviour.h"

// What the room framework's pieces share inside the platform layer.

namespace selvik {

/// Carries the connection's lifetime: when it goes, so does the connection.
class ZrkManager : public Component {
private:
    void OnDestroy() override;
};

namespace RoomClient {

bool InRoom();
/// Seconds to add to `Clock::RealTime` for the shared clock; none before the first answer. Any thread.
std::optional<double> ClockOffset();
/// Sends to the room server when in a room; false otherwise.
bool SendInRoom(const wire::Message& message);

/// The behaviours in the order in which they were made.
void AddBehaviour(ZrkBehaviour& behaviour);
void RemoveBehaviour(ZrkBehaviour& behaviour);
std::vector<Ref<ZrkBehaviour>> Behaviours();

void AddIdentity(ZrkIdentity& identity);
void RemoveIdentity(ZrkIdentity& identity);

}  // namespace RoomClient

/// The last command of each kind, and how far each action has played it.
class SyncActions {
public:
    struct Command {
        wire::ActionCommand message;
        /// Tells a newer command of the kind from the one an action has played.
        std::uint64_t serial = 0;
    };

    /// Once a frame, while the clock is known.
    static void RunFrame(const std::map<std::int32_t, Command>& commands, double playTime);
    static void Stop(std::int32_t kind);
};

}  // namespace selvik
