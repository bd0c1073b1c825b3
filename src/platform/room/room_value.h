#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/math.h"

namespace selvik {

class RoomValue;

/// An array whose items may each be of another kind, as the room's "object arrays" are.
struct RoomArray {
    bool operator==(const RoomArray&) const = default;
    std::vector<RoomValue> items;
};

/// One value as the room carries it between clients: a call's argument, a parameter, an event's content.
///
/// The kinds are fixed, so that a handler's parameter types can be compared with what arrives. A quaternion travels as
/// a four-float vector in the order x, y, z, w.
class RoomValue {
public:
    enum class Kind : std::uint8_t {
        Null,
        Byte,
        Bool,
        Int,
        UInt,
        Float,
        Text,
        Vector3,
        Vector4,
        Bytes,
        Ints,
        Floats,
        Texts,
        Vector3s,
        Vector4s,
        Boxed,
    };

    /// What one value may hold when it comes from outside; `wire.h` refuses anything larger or deeper.
    static constexpr std::size_t MAX_DEPTH = 8;
    static constexpr std::size_t MAX_ITEMS = 1 << 16;
    static constexpr std::size_t MAX_TEXT_BYTES = 1 << 16;

    using Storage = std::variant<std::monostate, std::uint8_t, bool, std::int32_t, std::uint32_t, float, std::string,
                                 Vec3, Quat, std::vector<std::uint8_t>, std::vector<std::int32_t>, std::vector<float>,
                                 std::vector<std::string>, std::vector<Vec3>, std::vector<Quat>, RoomArray>;

    RoomValue() = default;
    template <class T>
        requires std::constructible_from<Storage, T&&>
    RoomValue(T&& value) : storage(std::forward<T>(value)) {}    // NOLINT(google-explicit-constructor)
    RoomValue(const char* text) : storage(std::string(text)) {}  // NOLINT(google-explicit-constructor)
    RoomValue(std::vector<RoomValue> items) : storage(RoomArray{std::move(items)}) {}  // NOLINT

    bool operator==(const RoomValue&) const = default;

    Kind GetKind() const { return static_cast<Kind>(storage.index()); }

    /// None when it holds another kind: there is no conversion, not even from `Int` to `UInt`.
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&storage);
    }
    /// The items of a boxed array; none for any other kind.
    const std::vector<RoomValue>* Items() const {
        const auto* array = std::get_if<RoomArray>(&storage);
        return array ? &array->items : nullptr;
    }

    const Storage& Value() const { return storage; }

private:
    Storage storage;
};

namespace detail {

template <class T, class Variant>
struct AlternativeIndex;

template <class T, class... Types>
struct AlternativeIndex<T, std::variant<Types...>> {
    static constexpr std::size_t value = [] {
        constexpr bool matches[] = {std::is_same_v<T, Types>...};
        for (std::size_t i = 0; i < sizeof...(Types); ++i)
            if (matches[i]) return i;
        return sizeof...(Types);
    }();
};

}  // namespace detail

/// Whether a handler may take a parameter of type `T`: one of the kinds, or `RoomValue` itself for any value.
template <class T>
concept RoomParameter = std::same_as<std::remove_cvref_t<T>, RoomValue> ||
                        detail::AlternativeIndex<std::remove_cvref_t<T>, RoomValue::Storage>::value <
                            std::variant_size_v<RoomValue::Storage>;

/// The kind that a handler's parameter of type `T` expects. `RoomValue` itself takes any kind and gives `Null` here.
template <RoomParameter T>
constexpr RoomValue::Kind KindOf() {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::same_as<Plain, RoomValue>) {
        return RoomValue::Kind::Null;
    } else {
        return static_cast<RoomValue::Kind>(detail::AlternativeIndex<Plain, RoomValue::Storage>::value);
    }
}

}  // namespace selvik
