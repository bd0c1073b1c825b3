#pragma once

// What a model's source file needs to write its table. The rows are in the order of the members, and a member is
// named as its JSON name in PascalCase, so that a row derives the JSON name from the member.

#include <array>
#include <string_view>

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

/// How the compiler spells a member pointer's member, for `JsonNameOf`.
template <auto member>
consteval std::string_view MemberSpelling() {
    // "... [member = &selvik::api::SelvikPointHistory::Date]"
    const std::string_view function = __PRETTY_FUNCTION__;
    const auto end = function.rfind(']');
    const auto start = function.rfind("::", end) + 2;
    return function.substr(start, end - start);
}

/// A member's JSON name is its own name in snake case: `PageSize` is "page_size". A row names it only where the wire
/// differs.
template <auto member>
struct JsonNameOf {
    static constexpr std::string_view SPELLING = MemberSpelling<member>();
    static constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
    static constexpr std::size_t SIZE = [] {
        std::size_t size = SPELLING.size();
        for (std::size_t i = 1; i < SPELLING.size(); ++i) size += IsUpper(SPELLING[i]);
        return size;
    }();
    static constexpr std::array<char, SIZE> TEXT = [] {
        std::array<char, SIZE> text{};
        std::size_t at = 0;
        for (std::size_t i = 0; i < SPELLING.size(); ++i) {
            const char c = SPELLING[i];
            if (i > 0 && IsUpper(c)) text[at++] = '_';
            text[at++] = IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return text;
    }();
    static constexpr std::string_view VALUE{TEXT.data(), TEXT.size()};
};

template <auto member, class Owner, class T>
constexpr ModelField FieldOf(T Owner::*, std::string_view jsonName, bool isRequired) {
    return {jsonName, [](void* model) -> void* { return &(static_cast<Owner*>(model)->*member); }, &KIND_OF<T>,
            isRequired};
}

template <auto member>
constexpr ModelField Required(std::string_view jsonName = JsonNameOf<member>::VALUE) {
    return FieldOf<member>(member, jsonName, true);
}

template <auto member>
constexpr ModelField Optional(std::string_view jsonName = JsonNameOf<member>::VALUE) {
    return FieldOf<member>(member, jsonName, false);
}

}  // namespace selvik::api
