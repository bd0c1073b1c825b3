#pragma once

#include "platform/scene/search.h"

namespace selvik {

namespace detail {
SceneObject& CreateSingletonObject(const std::type_info& type);
void RemoveSecondSingleton(Component& second, const Component& first, const std::type_info& type);
}  // namespace detail

/// The base of a manager that exists once; `T` is the manager itself. An override of either hook calls the base first.
template <class T>
class SingletonComponent : public Component {
public:
    /// One that a scene carries lives as long as its object. When there is none, a persistent one is made.
    static T& Instance() {
        if (!instance) instance = FindComponent<T>();
        if (!instance) instance = detail::CreateSingletonObject(typeid(T)).template AddComponent<T>();
        return *instance;
    }

protected:
    void OnCreate() override {
        if (!instance) instance = static_cast<T*>(this);
        if (instance.Get() != this) detail::RemoveSecondSingleton(*this, *instance, typeid(T));
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

private:
    static inline Ref<T> instance;
};

}  // namespace selvik
