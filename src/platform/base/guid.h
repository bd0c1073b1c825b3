#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace selvik {

/// A 128-bit identifier. All zeros stand for none.
struct Guid {
    static Guid Random();

    bool IsEmpty() const { return *this == Guid(); }
    /// Groups of 8, 4, 4, 4 and 12 lower-case hexadecimal digits.
    std::string ToString() const;

    bool operator==(const Guid&) const = default;

    std::array<std::uint8_t, 16> bytes{};
};

}  // namespace selvik
