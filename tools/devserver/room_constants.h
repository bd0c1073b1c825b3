#pragma once

#include <cstdint>

/// What the room's parameters, roles and events are called on the wire, as the app reads them. The server writes these
/// facts down itself rather than taking the app's headers, so that a slip in one cannot cancel itself out;
/// tests/devserver/room_constants_test.cpp holds each against the app's.
namespace selvik::devserver::room {

/// Player parameters: the role, and the props that a performer shows.
inline constexpr const char *ROLE_KEY = "rl", *PROPS_KEY = "ap";
/// Room parameters of the show, and the values of the first.
inline constexpr const char *IN_LIVE_KEY = "iil", *PLAY_VIDEO_KEY = "playpv", *MUSIC_KEY = "bgm",
                            *DISABLE_UI_KEY = "disable_user_ui";
inline constexpr std::int32_t IN_LIVE_NONE = 0, IN_LIVE_ENDED = 1;

// Role indices: each role's place among them all, ordered by name.
inline constexpr std::int32_t AUDIENCE_ROLE = 0, GREETING_AUDIENCE_ROLE = 8, GREETING_AVATAR_ROLE = 9,
                              GREETING_MONITOR_ROLE = 10, ROOM_MANAGER_ROLE = 16;
inline constexpr std::int32_t AUDIENCE_ROLES[] = {AUDIENCE_ROLE, GREETING_AUDIENCE_ROLE};
/// Of the roles that receive the fans' voices.
inline constexpr std::int32_t VOICE_RECEIVING_ROLES[] = {GREETING_AVATAR_ROLE, GREETING_MONITOR_ROLE};

// Room event codes.
inline constexpr std::uint8_t SHOW_TV_SCREEN = 1, PLAY_MOVIE = 3, STOP_MOVIE = 4, READY_SLOT_IMAGE_LIST = 15,
                              START_IMAGE_SLOT = 16, SHOW_DEFAULT_TV_SCREEN = 19, MOVIE_PLAY_VOLUME_CHANGE = 21,
                              SET_EYE_TARGET_IS_EXPERIENCER = 5, EYE_TARGET_POSITION = 13, KICK_EVENT = 32,
                              GREETING_MESSAGE_EVENT = 33;
inline constexpr std::uint8_t EXPERIENCER_TRANSFORM = 14;

}  // namespace selvik::devserver::room
