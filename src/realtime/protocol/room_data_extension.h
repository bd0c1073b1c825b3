#pragma once

#include <optional>
#include <string_view>

#include "platform/room/room_types.h"

// Typed reads of the parameters that other clients set in the room and on their players. The other programs are
// trusted to store the documented kinds, but a value of another kind is treated as absent rather than misread.

namespace selvik {

/// The stored value when it is of the kind that `T` stands for: `bool`, `int` (or an enumeration of 32 bits), `float`,
/// `std::string`, or one of the array kinds of `RoomValue`.
template <class T>
std::optional<T> ReadParameter(const RoomParameters& parameters, std::string_view key) {
    const auto found = parameters.find(key);
    if (found == parameters.end()) return std::nullopt;
    if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == sizeof(std::int32_t));
        if (const auto* value = found->second.Get<std::int32_t>()) return static_cast<T>(*value);
    } else if (const auto* value = found->second.Get<T>()) {
        return *value;
    }
    return std::nullopt;
}

namespace RoomDataExtension {

/// `defaultValue` when there is no room, no such key, or a value of another kind.
template <class T>
T GetCustomParameterValue(const ZrkRoom* room, std::string_view key, T defaultValue = T()) {
    if (!room) return defaultValue;
    return ReadParameter<T>(room->Parameter, key).value_or(std::move(defaultValue));
}

}  // namespace RoomDataExtension

namespace DraventPlayerExtension {

/// `defaultValue` when there is no such key, or a value of another kind.
template <class T>
T GetCustomParameterValue(const ZrkNetworkPlayer& player, std::string_view key, T defaultValue = T()) {
    return ReadParameter<T>(player.Parameters, key).value_or(std::move(defaultValue));
}

}  // namespace DraventPlayerExtension
}  // namespace selvik
