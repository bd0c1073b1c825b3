/*
 * Checks typed reads of custom parameters, first from a room and then from a player. A value of
 * the kind asked for comes back as stored. A missing key, an empty value or a value of another
 * kind gives the caller's default, or the type's own empty value when no default is passed. The
 * room and player are built in place, so no server or frame stepping is involved.
 */
#include "realtime/protocol/room_data_extension.h"

#include <gmock/gmock.h>

#include "realtime/protocol/network_constants.h"

namespace selvik {
namespace {

using namespace NetworkConstants;

TEST(RoomData, ReadsTheDocumentedKindsAndFallsBackOnAbsentOrMistypedValues) {
    const ZrkRoom room{1,
                       {{CUSTOM_KEY_DARK_MODE_INDEX, true},
                        {CUSTOM_KEY_INFORMATION_IN_LIVE_INDEX, std::int32_t(2)},
                        {CUSTOM_KEY_SOUND_EFFECTS_VOLUME, 0.5f},
                        {CUSTOM_KEY_PLAYING_BGM, "night"},
                        {CUSTOM_KEY_INFORMATION_FLEXIBLE_MESSAGE, ""},
                        // Another client's mistakes: a text for a bool, a count for a volume.
                        {CUSTOM_KEY_LEAVE_USERS, "yes"},
                        {CUSTOM_KEY_PLAY_PROMOTIONAL_VIDEO, std::int32_t(1)},
                        {CUSTOM_KEY_DISABLE_USER_COMMENT_UI, RoomValue()}}};
    using RoomDataExtension::GetCustomParameterValue;
    EXPECT_TRUE(GetCustomParameterValue<bool>(&room, CUSTOM_KEY_DARK_MODE_INDEX));
    // The status travels as a plain 32-bit integer and is turned into the enum on reading: the
    // stored 2 comes out as Pause.
    EXPECT_EQ(GetCustomParameterValue<InLiveStatus>(&room, CUSTOM_KEY_INFORMATION_IN_LIVE_INDEX), InLiveStatus::Pause);
    EXPECT_EQ(GetCustomParameterValue<float>(&room, CUSTOM_KEY_SOUND_EFFECTS_VOLUME), 0.5f);
    EXPECT_EQ(GetCustomParameterValue<std::string>(&room, CUSTOM_KEY_PLAYING_BGM, "none"), "night");
    EXPECT_EQ(GetCustomParameterValue<std::string>(&room, CUSTOM_KEY_INFORMATION_FLEXIBLE_MESSAGE, "none"), "");
    // Text is not converted to a bool, and with no default passed the result is false.
    EXPECT_FALSE(GetCustomParameterValue<bool>(&room, CUSTOM_KEY_LEAVE_USERS));
    EXPECT_TRUE(GetCustomParameterValue<bool>(&room, CUSTOM_KEY_PLAY_PROMOTIONAL_VIDEO, true));
    // The key is present but holds an empty RoomValue, which counts as absent. The default is true
    // here because false could not be told apart from the type's own fallback.
    EXPECT_TRUE(GetCustomParameterValue<bool>(&room, CUSTOM_KEY_DISABLE_USER_COMMENT_UI, true));

    const ZrkRoom empty;
    EXPECT_EQ(GetCustomParameterValue<float>(&empty, CUSTOM_KEY_SOUND_EFFECTS_VOLUME), 0);
    EXPECT_EQ(GetCustomParameterValue<InLiveStatus>(&empty, CUSTOM_KEY_INFORMATION_IN_LIVE_INDEX), InLiveStatus::None);
    // The room is passed by pointer, and null is a legal argument that gives the default, here 3.
    EXPECT_EQ(GetCustomParameterValue<int>(nullptr, CUSTOM_KEY_MOTION_RATE_INDEX, 3), 3);
}

TEST(RoomData, ReadsPlayerParameters) {
    const ZrkNetworkPlayer player{
        7,
        {{CommonConstants::PLAYER_CUSTOM_PROPERTY_ROLE, std::int32_t(10)},
         {CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_PROP, std::vector<std::int32_t>{3, 4}},
         {CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_JOINT, std::vector<float>{1}}}};
    using DraventPlayerExtension::GetCustomParameterValue;
    EXPECT_EQ(GetCustomParameterValue<int>(player, CommonConstants::PLAYER_CUSTOM_PROPERTY_ROLE), 10);
    EXPECT_EQ(
        GetCustomParameterValue<std::vector<std::int32_t>>(player, CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_PROP),
        (std::vector<std::int32_t>{3, 4}));
    // List elements are not converted either: the stored list of one float gives an empty integer
    // list, not {1}.
    EXPECT_TRUE(
        GetCustomParameterValue<std::vector<std::int32_t>>(player, CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_JOINT)
            .empty());
    EXPECT_EQ(GetCustomParameterValue<int>(player, CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_TEXTURE), 0);
    EXPECT_EQ(CommonConstants::StareTypeKey(7), "stareType7");
}

}  // namespace
}  // namespace selvik
