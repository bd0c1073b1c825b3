/*
 * Draws uniform numbers from one generator per thread, so threads share no state and seeding
 * affects the calling thread alone.
 */
#include "platform/math/random.h"

#include <random>

namespace selvik {
namespace {

std::mt19937& Generator() {
    thread_local std::mt19937 generator{std::random_device()()};
    return generator;
}

}  // namespace

float Random::Between(float low, float high) {
    return std::lerp(low, high, std::uniform_real_distribution<float>()(Generator()));
}

// The distribution includes both bounds and requires them in order, so a count of 0 can't reach
// it.
int Random::Index(int count) { return count > 0 ? std::uniform_int_distribution(0, count - 1)(Generator()) : 0; }

std::int64_t Random::Index(std::int64_t count) {
    return count > 0 ? std::uniform_int_distribution<std::int64_t>(0, count - 1)(Generator()) : 0;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace selvik
