#pragma once

namespace selvik {

/// The value of a stream that only says that something happened, and the input of an operation that needs none.
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace selvik
