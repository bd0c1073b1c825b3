#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace selvik {

/// A fuzz target's entry, by the name of its source.
using FuzzTarget = int (*)(const std::uint8_t* data, std::size_t size);

extern const std::map<std::string, FuzzTarget> FUZZ_TARGETS;

}  // namespace selvik
