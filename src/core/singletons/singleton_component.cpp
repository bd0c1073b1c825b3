/*
 * Holds the parts of `SingletonComponent` that do not depend on its type parameter: making the
 * persistent object and removing a duplicate.
 */
#include "core/singletons/singleton_component.h"

#include <fmt/format.h>

#include "core/log/live_debug.h"
#include "platform/base/type_name.h"

namespace selvik {

SceneObject& detail::CreateSingletonObject(const std::type_info& type) {
    auto& object = SceneObject::Create(FullTypeName(type));
    object.MakePersistent();
    return object;
}

// The first instance stays in use, and the log names the object that carries it.
void detail::RemoveSecondSingleton(Component& second, const Component& first, const std::type_info& type) {
    second.Destroy();
    LiveDebug::LogError(fmt::format("{} は既に他のオブジェクトにあるため破棄しました. アタッチ先は {} です.",
                                    FullTypeName(type), first.Owner().Name()));
}

}  // namespace selvik
