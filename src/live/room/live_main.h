#pragma once

#include <string>

#include "core/content/path_define.h"

namespace selvik {

/// The event's content carries this empty asset when its room is reached over TCP; without it the room is reached
/// over the reliable-UDP transport. Only its presence counts: it is never loaded.
struct UseTCPConnection {
    static inline const std::string ASSET_PATH = PathDefine::ScriptableObjectsConnectionSettings + "/UseTCPConnection";
};

/// Names the live client, whose role initializers the role manager pairs with the roles.
class LiveMainApplicationInitializer {};

/// The scenes of the live client.
namespace LiveMainSceneDefine::Name {
inline constexpr const char* WelcomeLive = "WelcomeLive";
inline constexpr const char* ViewingMethod = "ViewingMethod";
inline constexpr const char* RemoveHMD = "RemoveHMD";
inline constexpr const char* InGameMobile = "InGameMobile";
inline constexpr const char* InGameKicked2d = "InGameKicked2d";
inline constexpr const char* WaitingForTalkOrder = "WaitingForTalkOrder";
}  // namespace LiveMainSceneDefine::Name

}  // namespace selvik
