#pragma once

#include <cstdint>

namespace selvik::devserver {

/// A room of the venue as the service hands it out: `slot × 10 + kind`, or the connection test's room 1, which
/// belongs to no slot.
class RoomId {
public:
    enum class Kind : std::uint8_t { Live = 1, SendOff = 2 };

    static constexpr RoomId Check() { return RoomId(CHECK); }
    static constexpr RoomId Of(std::int64_t slotId, Kind kind) {
        return RoomId(static_cast<std::uint64_t>(slotId) * 10 + static_cast<std::uint64_t>(kind));
    }
    constexpr explicit RoomId(std::uint64_t value) : value(value) {}

    constexpr std::uint64_t Value() const { return value; }
    /// Of a live or send-off room. A tenth of any 64-bit number is a slot id.
    constexpr std::int64_t Slot() const { return static_cast<std::int64_t>(value / 10); }
    constexpr bool IsCheck() const { return value == CHECK; }
    constexpr bool IsLive() const { return !IsCheck() && value % 10 == static_cast<std::uint64_t>(Kind::Live); }
    constexpr bool IsSendOff() const { return value % 10 == static_cast<std::uint64_t>(Kind::SendOff); }
    /// Whether it has one of the forms above; its slot may still not exist.
    constexpr bool IsWellFormed() const { return IsCheck() || IsLive() || IsSendOff(); }

private:
    static constexpr std::uint64_t CHECK = 1;

    std::uint64_t value;
};

}  // namespace selvik::devserver
