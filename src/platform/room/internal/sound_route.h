#pragma once

#include <functional>

#include "platform/room/wire.h"

// The short way for encoded sound between the room connection and the voice objects, past the frame loop.

namespace selvik::SoundRoute {

/// Sends one frame to the room; nothing while not in a room. Any thread.
void Send(wire::Sound sound);

using Receiver = std::function<void(const wire::Sound&)>;
/// Runs on the connection's thread for every frame that arrives, at once. One at a time; empty stops it.
void SetReceiver(Receiver receiver);

/// Seconds on the shared play clock, as `SyncTimeManager::Now`, from any thread; 0 before the clock is known.
double SharedClockNow();

}  // namespace selvik::SoundRoute
