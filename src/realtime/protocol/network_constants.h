#pragma once

#include <cstdint>
#include <string>

// The keys and codes of the room protocol. They are shared with the operator, performer and studio programs of the
// same room, so none of them may change.

namespace selvik {

/// What the room's operator shows over the venue.
enum class InLiveStatus : std::int32_t { None = 0, Ended = 1, Pause = 2, Stop = 3, FlexibleMessage = 4 };

namespace NetworkConstants {

// Room parameters, which operator clients set and this app only reads.
inline constexpr char CUSTOM_KEY_INFORMATION_IN_LIVE_INDEX[] = "iil";
inline constexpr char CUSTOM_KEY_INFORMATION_FLEXIBLE_MESSAGE[] = "ifm";
inline constexpr char CUSTOM_KEY_DARK_MODE_INDEX[] = "dm";
inline constexpr char CUSTOM_KEY_PLAYING_BGM[] = "bgm";
inline constexpr char CUSTOM_KEY_SOUND_EFFECTS_VOLUME[] = "sevolume";
inline constexpr char CUSTOM_KEY_PLAY_PROMOTIONAL_VIDEO[] = "playpv";
inline constexpr char CUSTOM_KEY_LEAVE_USERS[] = "leave_user";
inline constexpr char CUSTOM_KEY_DISABLE_USER_COMMENT_UI[] = "disable_user_ui";
inline constexpr char CUSTOM_KEY_CREATOR_NAME[] = "creatorName";
inline constexpr char COSTOM_KEY_SCNED_ID[] = "backgroundNumber";
inline constexpr char CUSTOM_KEY_COVER_IMAGE[] = "coverImage";
inline constexpr char CUSTOM_KEY_ENDROLL_IMAGE[] = "endrollImage";
inline constexpr char CUSTOM_KEY_MOTION_RATE_INDEX[] = "mr";

/// Seconds; the same as the performers' own guard against repeated expression changes.
inline constexpr float EXPRESSION_CHANGE_INTERVAL = 0.4f;

/// The byte that says what a room event is; its content is one value whose shape depends on it.
enum class RoomEventCode : std::uint8_t {
    ShowTvScreen = 1,
    ShowCoverScreen = 2,
    PlayMovie = 3,
    StopMovie = 4,
    SetEyeTargetIsExperiencer = 5,
    LoopCameraParam = 6,
    LoopCameraSyncTiming = 7,
    SwitcherSelectingCamera = 8,
    SwitcherTimelineEnabled = 9,
    DepthOfFieldApperture = 10,
    DepthOfFieldTarget = 11,
    TargetCameraParam = 12,
    EyeTargetPosition = 13,
    ExperiencerTransform = 14,
    ReadySlotImageList = 15,
    StartImageSlot = 16,
    ImageWipe = 17,
    BroadcasterVRWipeEnable = 18,
    ShowDefaultTvScreen = 19,
    ShowOekakiTvScreen = 20,
    MoviePlayVolumeChange = 21,
    ChangeSkyWayVolume = 22,
    PlayRecodeing = 23,
    Credit = 24,
    CreditCallback = 25,
    Clapperboard = 26,
    BackgroundColorChange = 27,
    SetEndrollImage = 28,
    PlayEndroll = 29,
    StopEndroll = 30,
    AvatarDecibel = 31,
    Kick = 32,
    GreetingMessage = 33,
};

}  // namespace NetworkConstants

namespace ProductNetworkConstans {

enum class ProductRoomEventCode : std::uint8_t { FirstProductCode = 100, GreetingNGUser = 101 };

}  // namespace ProductNetworkConstans

namespace CommonConstants {

// Player parameters: each client writes its own, the others read them.
inline constexpr char PLAYER_CUSTOM_PROPERTY_ROLE[] = "rl";
inline constexpr char PLAYER_CUSTOM_PROPERTY_AVATAR_JOINT[] = "aj";
inline constexpr char PLAYER_CUSTOM_PROPERTY_AVATAR_PROP[] = "ap";
inline constexpr char PLAYER_CUSTOM_PROPERTY_AVATAR_TEXTURE[] = "at";
/// Followed by the avatar's id in decimal; see `StareTypeKey`.
inline constexpr char PLAYER_CUSTOM_PROPERTY_STARE_TYPE[] = "stareType";

inline std::string StareTypeKey(int avatarId) { return PLAYER_CUSTOM_PROPERTY_STARE_TYPE + std::to_string(avatarId); }

inline constexpr char GREETING_PARAM_SUFFIX[] = "GreetingParam";
inline constexpr int DEFAULT_CONTENT_CODE = 1;
inline constexpr float PREVENT_PENETRATE_THRESHOLD = 0.3f;

}  // namespace CommonConstants
}  // namespace selvik
