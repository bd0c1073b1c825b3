/*
 * Finds the shell's components by interface in the scene and keeps them, so that lower layers can
 * call the shell without naming its classes.
 */
#include "service/shell/shell_interfaces.h"

#include "core/log/live_debug.h"
#include "platform/base/type_name.h"
#include "platform/scene/search.h"

namespace selvik {
namespace {

// Each interface has its own static. A failed search is not remembered, so the next call searches
// again.
template <class Interface>
Ref<Interface> Locate() {
    static Ref<Interface> instance;
    if (!instance) instance = FindComponent<Interface>();
    if (!instance) LiveDebug::LogError(ShortTypeName(typeid(Interface)) + " を実装したクラスが見つかりません");
    return instance;
}

}  // namespace

Ref<LiveSceneChanger::ILiveSceneChanger> LiveSceneChanger::Instance() { return Locate<ILiveSceneChanger>(); }

Ref<LiveLocalNotificationManager::ILiveLocalNotificationManager> LiveLocalNotificationManager::Instance() {
    return Locate<ILiveLocalNotificationManager>();
}

}  // namespace selvik
