#pragma once

#include "platform/base/ref.h"

// What the layers below the shell may ask of it. The shell's persistent components implement these. Each `Instance`
// finds its component once; while there is none, it logs that and is empty.
namespace selvik {

namespace LiveSceneChanger {

class ILiveSceneChanger {
public:
    virtual ~ILiveSceneChanger() = default;

    /// With `clearOnLoad` the new scene replaces every loaded one, and not only the current one.
    virtual void GoToUserMainScene(bool clearOnLoad) = 0;
    virtual void GoToRegistrySelectScene(bool clearOnLoad) = 0;
    virtual void GoToSplashScene() = 0;
};

Ref<ILiveSceneChanger> Instance();

}  // namespace LiveSceneChanger

namespace LiveLocalNotificationManager {

class ILiveLocalNotificationManager {
public:
    virtual ~ILiveLocalNotificationManager() = default;

    /// Reserves the notice that the user's turn to talk is near.
    virtual void ReserveNotificationForWaitPersonalTalk(int remainSeconds) = 0;
};

Ref<ILiveLocalNotificationManager> Instance();

}  // namespace LiveLocalNotificationManager
}  // namespace selvik
