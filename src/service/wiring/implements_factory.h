#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

/// Builds a use case with its repositories by name: `IThing` is implemented by the `Thing` of the same namespace.
/// Main thread only.
namespace selvik::ImplementsFactory {
namespace detail {

using Object = std::shared_ptr<void>;

struct Wanted {
    template <class T>
    static Wanted Of() {
        return {&typeid(T), std::is_abstract_v<T>};
    }

    const std::type_info* type;
    bool isInterface;
};

struct Constructor {
    const std::type_info* type;
    const std::type_info* implemented;
    std::vector<Wanted> parameters;
    Object (*make)(const std::vector<Object>& arguments);
    Object (*asImplemented)(const Object& made);
};

void Add(Constructor constructor);
Object Create(Wanted wanted, std::string_view inNamespace);

template <class Class, class... Parameters>
Object Make(const std::vector<Object>& arguments) {
    return [&]<std::size_t... index>(std::index_sequence<index...>) {
        return std::make_shared<Class>(std::static_pointer_cast<Parameters>(arguments[index])...);
    }(std::index_sequence_for<Parameters...>());
}

}  // namespace detail

/// Enters a class with its interface and a constructor that takes a `std::shared_ptr` to each of `Parameters`. Of
/// several that are entered for one class, the first with the most parameters is used.
template <class Class, class Interface = Class, class... Parameters>
void Add() {
    const auto asImplemented = [](const detail::Object& made) -> detail::Object {
        return std::shared_ptr<Interface>(std::static_pointer_cast<Class>(made));
    };
    detail::Add({&typeid(Class),
                 &typeid(Interface),
                 {detail::Wanted::Of<Parameters>()...},
                 detail::Make<Class, Parameters...>,
                 asImplemented});
}

/// A new `T` on new parts. A failure is a `std::logic_error` with its cause nested inside.
template <class T>
std::shared_ptr<T> Create(std::string_view inNamespace = {}) {
    return std::static_pointer_cast<T>(detail::Create(detail::Wanted::Of<T>(), inNamespace));
}

}  // namespace selvik::ImplementsFactory
