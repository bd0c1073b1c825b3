#pragma once

#include "core/log/live_debug.h"
#include "platform/base/type_name.h"
#include "platform/scene/scene_object.h"

namespace selvik {

struct LiveSceneSingletonData {};

/// The base of a component that holds one `T` for as long as its scene lives.
template <std::derived_from<LiveSceneSingletonData> T>
class LiveSceneSingletonBase : public Component {
public:
    /// Makes a holder in the active scene. It takes the place of an earlier one, which stays where it is.
    template <std::derived_from<LiveSceneSingletonBase> Holder>
    static Holder& Create(std::shared_ptr<T> held = std::make_shared<T>()) {
        auto& holder = SceneObject::Create(ShortTypeName(typeid(Holder))).template AddComponent<Holder>();
        holder.data = std::move(held);
        Instance = holder;
        return holder;
    }

    /// Without a holder it logs an error and gives nothing; ask `Instance` where that is expected.
    static T* Data() {
        if (Instance) return Instance->data.get();
        LiveDebug::LogError("シーン上にObjectがありません！生成してから参照するようにしてください");
        return nullptr;
    }

    static inline Ref<LiveSceneSingletonBase> Instance;
    std::shared_ptr<T> data;
};

}  // namespace selvik
