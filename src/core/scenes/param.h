#pragma once

#include <memory>

#include "platform/base/ref.h"

namespace selvik {

/// What a scene, a page or a popup is opened with: any struct, or nothing. Copies share it.
class IParam {
public:
    IParam() = default;
    IParam(std::nullptr_t) {}
    template <class T>
        requires std::is_class_v<T>
    IParam(T value) : IParam(std::make_shared<T>(std::move(value))) {}
    template <class T>
    IParam(std::shared_ptr<T> shared) : type(&typeid(T)), value(std::move(shared)) {}

    /// Nothing unless it is exactly a `T`.
    template <class T>
    T* As() const {
        return value && *type == typeid(T) ? static_cast<T*>(value.get()) : nullptr;
    }
    /// Throws `MissingObjectError` unless it is exactly a `T`.
    template <class T>
    T& Get() const {
        if (T* found = As<T>()) return *found;
        throw MissingObjectError(typeid(T*));
    }

private:
    const std::type_info* type = nullptr;
    std::shared_ptr<void> value;
};

}  // namespace selvik
