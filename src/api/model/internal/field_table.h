#pragma once

// What a model's source file needs to write its table. The rows are in the order of the members, and a member is
// named as its JSON name in PascalCase.

#include "api/model/internal/kind.h"
#include "api/models/enumerations.h"

namespace selvik::api {

template <class T>
inline constexpr auto KIND_OF = ScalarKind<T>();

template <class T>
    requires std::is_enum_v<T>
inline constexpr auto KIND_OF<T> = EnumKind([] { return WireStrings(T()); });

template <IsModel T>
inline constexpr auto KIND_OF<T> = ModelKind(T::FIELDS, typeid(T));

template <class T>
inline constexpr auto KIND_OF<std::optional<T>> = OptionalKind({
    KIND_OF<T>,
    [](const void* holder) -> std::size_t { return static_cast<const std::optional<T>*>(holder)->has_value(); },
    [](const void* holder, std::size_t) -> const void* { return &**static_cast<const std::optional<T>*>(holder); },
    [](void* holder) -> void* { return &static_cast<std::optional<T>*>(holder)->emplace(); },
});

template <class T>
inline constexpr auto KIND_OF<std::vector<T>> = ListKind({
    KIND_OF<T>,
    [](const void* list) { return static_cast<const std::vector<T>*>(list)->size(); },
    [](const void* list, std::size_t i) -> const void* { return &(*static_cast<const std::vector<T>*>(list))[i]; },
    [](void* list) -> void* { return &static_cast<std::vector<T>*>(list)->emplace_back(); },
});

template <auto member, class Owner, class T>
constexpr ModelField FieldOf(T Owner::*, std::string_view jsonName, bool isRequired) {
    return {jsonName, [](void* model) -> void* { return &(static_cast<Owner*>(model)->*member); }, &KIND_OF<T>,
            isRequired};
}

template <auto member>
constexpr ModelField Required(std::string_view jsonName) {
    return FieldOf<member>(member, jsonName, true);
}

template <auto member>
constexpr ModelField Optional(std::string_view jsonName) {
    return FieldOf<member>(member, jsonName, false);
}

}  // namespace selvik::api
