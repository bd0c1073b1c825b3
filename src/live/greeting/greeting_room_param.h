#pragma once

#include <cstdint>
#include <string>

#include "platform/room/room_types.h"

namespace selvik {

/// The phase of a greeting's queue, as the operator keeps it in the room's "room_state".
enum class GreetingState : std::int32_t { Waiting = 0, Started = 1, Interval = 2, End = 3 };

/// One reading of the room parameters through which the operator drives a greeting's queue. A value: each state gets
/// its own copy.
struct GreetingRoomParam {
    static constexpr char KEY_TALK_TIME[] = "talktime";
    static constexpr char KEY_INTERVAL[] = "interval";
    static constexpr char KEY_CURRENT_PLAYER[] = "current_player";
    static constexpr char KEY_ROOM_STATE[] = "room_state";
    static constexpr char KEY_PAUSING[] = "pausing";
    static constexpr char KEY_KEEP_REMAINING_TIME[] = "keep_remaining_time";
    static constexpr char KEY_OPERATOR_ANNOUNCE[] = "operator_announce";
    static constexpr char KEY_TALK_REMAINING_TIME[] = "talk_remaining_time";

    /// The joined room's parameters now; every missing key (or no room at all) gives its default.
    static GreetingRoomParam Read(const ZrkRoom* room);

    /// How many are ahead of that number.
    int GetRemainHeadCounts(int mySerialNumber) const { return mySerialNumber - SerialNumber; }
    /// Until the turn of that number, with a talk and a pause for each one ahead.
    int GetRemainSeconds(int mySerialNumber) const {
        return (mySerialNumber - SerialNumber) * (IntervalSeconds + TalkLengthSeconds);
    }
    bool IsEnabledOperatorAnnounce() const { return !OperatorAnnounce.empty(); }

    int TalkLengthSeconds = -1;
    int IntervalSeconds = -1;
    /// Of the member whose turn it is; below 0 until the queue starts.
    int SerialNumber = -1;
    GreetingState RoomState = GreetingState::Waiting;
    /// The operator has stopped the talk clock.
    bool IsPause = false;
    /// On resuming, the clock goes on from where it stopped rather than from the full talk.
    bool IsKeepRemainingTime = false;
    /// Empty when there is none.
    std::string OperatorAnnounce;
};

/// Seconds that the operator's tool may store as a whole number or not.
float RoomSeconds(const ZrkRoom* room, const char* key, float defaultValue);

}  // namespace selvik
