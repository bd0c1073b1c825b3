/*
 * Turns the room's keyed parameters into typed values, with a default for each missing one. Read
 * takes a snapshot that does not follow later changes of the room, so it has to be called again
 * for each reading. RoomSeconds reads a single key directly.
 */
#include "live/greeting/greeting_room_param.h"

#include "realtime/protocol/room_data_extension.h"

namespace selvik {

GreetingRoomParam GreetingRoomParam::Read(const ZrkRoom* room) {
    using RoomDataExtension::GetCustomParameterValue;
    GreetingRoomParam param;
    param.TalkLengthSeconds = GetCustomParameterValue<int>(room, KEY_TALK_TIME, -1);
    param.IntervalSeconds = GetCustomParameterValue<int>(room, KEY_INTERVAL, -1);
    param.SerialNumber = GetCustomParameterValue<int>(room, KEY_CURRENT_PLAYER, -1);
    param.RoomState = GetCustomParameterValue<GreetingState>(room, KEY_ROOM_STATE, GreetingState::Waiting);
    param.IsPause = GetCustomParameterValue<bool>(room, KEY_PAUSING, false);
    param.IsKeepRemainingTime = GetCustomParameterValue<bool>(room, KEY_KEEP_REMAINING_TIME, false);
    param.OperatorAnnounce = GetCustomParameterValue<std::string>(room, KEY_OPERATOR_ANNOUNCE);
    return param;
}

float RoomSeconds(const ZrkRoom* room, const char* key, float defaultValue) {
    if (!room) return defaultValue;
    // Tried as a float first, then as an int: a stored whole number 90 is found by the second
    // reading and returned as 90.0. A value of neither type gives the default.
    if (const auto value = ReadParameter<float>(room->Parameter, key)) return *value;
    if (const auto value = ReadParameter<int>(room->Parameter, key)) return static_cast<float>(*value);
    return defaultValue;
}

}  // namespace selvik
