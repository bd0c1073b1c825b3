#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// The play clock that every client of a room shares with the room's host. The room server keeps it; a client learns
/// its offset from the replies to its own pings. Timestamps of calls and sound (`ReceiveOption::TIME`) are on it.
///
/// A host plays at the clock's present. A receiver plays `PLAY_DELAY` behind it, so that it always has a sample on
/// either side of the moment it shows, through a loss or a late packet.
class SyncTimeManager : public Component {
public:
    static constexpr double PLAY_DELAY = 0.2;
    /// How far behind the play time samples may still be wanted.
    static constexpr double ALLOWED_LAG = 1.0;

    /// Makes the clock's component unless there is one. Unless kept, it goes with the active scene.
    static void Initialize(bool isDontDestroy);
    /// None before `Initialize`.
    static SyncTimeManager* Instance();

    // Each of these reads the instance, and gives false or 0 without one.

    /// Whether this client keeps the clock's present as its play time.
    static bool HostClient();
    static void SetHostClient(bool value);
    /// Whether this client plays relayed motion on the clock.
    static bool IsEnableSyncReceiver();
    static void SetIsEnableSyncReceiver(bool value);
    /// Whether the offset to the room's clock is known.
    static bool IsSync();
    /// Seconds on the shared clock, now.
    static double Now();
    /// The moment that this client shows, in seconds on the shared clock. `useMasterVoice` is accepted for the calls
    /// that pass it; the music stream plays on the same time, so it changes nothing.
    static double GetSyncPlayTime(bool useMasterVoice);
    /// Samples older than this may be released.
    static double GetAllowLag();

private:
    void OnDestroy() override;

    bool hostClient = false;
    bool enableSyncReceiver = false;
};

}  // namespace selvik
