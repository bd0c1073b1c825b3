#pragma once

#include <cstdint>

namespace selvik {

/// Uniform dice for looks, never for secrets. Safe on any thread.
namespace Random {

float Between(float low, float high);
/// From 0 to `count` - 1; 0 when there is no such number.
int Index(int count);
std::int64_t Index(std::int64_t count);

/// Starts this thread's dice again from `seed`, so that a draw can be repeated.
void Seed(std::uint32_t seed);

}  // namespace Random

}  // namespace selvik
