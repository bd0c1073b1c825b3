#pragma once

namespace selvik {

/// Uniform dice for looks, never for secrets. Safe on any thread.
namespace Random {

float Between(float low, float high);
/// From 0 to `count` - 1; 0 when there is no such number.
int Index(int count);

}  // namespace Random

}  // namespace selvik
