/*
 * Holds the server's room constants against the app's own enums, keys and role table, so that a
 * value changed on one side alone fails a test. The first test pairs up parameter keys, in-live
 * states and event codes; the second has no app constant to read, so it asks the role manager
 * which index a role type gets. No room or connection is opened. A constant without a row in these
 * tables is not compared, so a new one needs its own.
 */
#include "devserver/room_constants.h"

#include <gmock/gmock.h>

#include "devserver/greeting_host.h"
#include "devserver/show_host.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"

namespace selvik {
namespace {

namespace room = devserver::room;

/// The server writes its own copy of what the app reads, so each is held against the app's here.
TEST(RoomConstants, AreWhatTheAppReads) {
    // As string views the pairs compare by their characters, not by the address of a literal.
    const std::pair<std::string_view, std::string_view> keys[] = {
        {room::ROLE_KEY, CommonConstants::PLAYER_CUSTOM_PROPERTY_ROLE},
        {room::PROPS_KEY, CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_PROP},
        {room::IN_LIVE_KEY, NetworkConstants::CUSTOM_KEY_INFORMATION_IN_LIVE_INDEX},
        {room::PLAY_VIDEO_KEY, NetworkConstants::CUSTOM_KEY_PLAY_PROMOTIONAL_VIDEO},
        {room::MUSIC_KEY, NetworkConstants::CUSTOM_KEY_PLAYING_BGM},
        {room::DISABLE_UI_KEY, NetworkConstants::CUSTOM_KEY_DISABLE_USER_COMMENT_UI},
    };
    for (const auto& [server, app] : keys) EXPECT_EQ(server, app);

    EXPECT_EQ(room::IN_LIVE_NONE, static_cast<std::int32_t>(InLiveStatus::None));
    EXPECT_EQ(room::IN_LIVE_ENDED, static_cast<std::int32_t>(InLiveStatus::Ended));

    using Code = NetworkConstants::RoomEventCode;
    const std::pair<std::uint8_t, Code> events[] = {
        {room::SHOW_TV_SCREEN, Code::ShowTvScreen},
        {room::PLAY_MOVIE, Code::PlayMovie},
        {room::STOP_MOVIE, Code::StopMovie},
        {room::READY_SLOT_IMAGE_LIST, Code::ReadySlotImageList},
        {room::START_IMAGE_SLOT, Code::StartImageSlot},
        {room::SHOW_DEFAULT_TV_SCREEN, Code::ShowDefaultTvScreen},
        {room::MOVIE_PLAY_VOLUME_CHANGE, Code::MoviePlayVolumeChange},
        {room::SET_EYE_TARGET_IS_EXPERIENCER, Code::SetEyeTargetIsExperiencer},
        {room::EYE_TARGET_POSITION, Code::EyeTargetPosition},
        {room::KICK_EVENT, Code::Kick},
        {room::GREETING_MESSAGE_EVENT, Code::GreetingMessage},
    };
    // The cast to int makes a failure print the code as a number; a uint8_t would be streamed as a
    // character.
    for (const auto& [server, app] : events) EXPECT_EQ(server, static_cast<std::uint8_t>(app)) << int(server);
}

TEST(RoomConstants, NumberTheRolesAsTheAppDoes) {
    RegisterRoles();
    auto& roles = RoleManager::Instance();
    roles.Initialize({});
    // Finds a role's number by making the role current and reading the index that results.
    // std::exchange returns that index and restores the earlier one in the same step, so one row
    // does not affect the next.
    const auto indexOf = [&](const std::type_info& role) {
        const int current = roles.CurrentIndex;
        roles.SetCurrentRole(role);
        return std::exchange(roles.CurrentIndex, current);
    };
    // A type_info lives as long as the program, so its address can be kept in the table.
    const std::pair<std::int32_t, const std::type_info*> rows[] = {
        {room::AUDIENCE_ROLE, &typeid(RoleAudience)},
        {room::GREETING_AUDIENCE_ROLE, &typeid(RoleGreetingAudience)},
        {room::GREETING_AVATAR_ROLE, &typeid(RoleGreetingAvatar)},
        {room::GREETING_MONITOR_ROLE, &typeid(RoleGreetingMonitor)},
        {room::ROOM_MANAGER_ROLE, &typeid(RoleRoomManager)},
        {devserver::ShowHost::ROLE, &typeid(RoleRoomManager)},
        {devserver::GreetingHost::ROLE, &typeid(RoleGreetingAvatar)},
    };
    for (const auto& [server, app] : rows) EXPECT_EQ(server, indexOf(*app)) << app->name();
}

}  // namespace
}  // namespace selvik
