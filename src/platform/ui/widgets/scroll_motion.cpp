/*
 * Moves an offset between 0 and a range in one of three ways: a finger pulls it, a glide eases it
 * over a set distance, or it coasts and springs back from the ends. `Hold` and `GlideBy` first
 * cancel what was going on, and `Step` then carries on with one of the three. Small remainders are
 * cut to exact zeros there, which `IsAtRest` relies on.
 */
#include "platform/ui/widgets/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace selvik {
namespace {

// Rates of exponential decay, per second.
constexpr float FRICTION = 2.6f;
constexpr float BRAKE_BEYOND_END = 30;
constexpr float SPRING = 14;
constexpr float GLIDE = 18;
constexpr float VELOCITY_MEMORY = 25;

constexpr float RESTING_SPEED = 40;
constexpr float RESTING_DISTANCE = 0.5f;
/// The share of the view by which the content can be pulled past an end.
constexpr float STRETCH = 0.3f;

float Remainder(float rate, float seconds) { return std::exp(-rate * seconds); }

}  // namespace

bool ScrollMotion::IsAtRest() const { return !isHeld && velocity == 0 && glideLeft == 0 && offset == Clamped(offset); }

float ScrollMotion::Clamped(float value) const { return std::clamp(value, 0.0f, range); }

void ScrollMotion::Resize(float viewLength, float contentLength) {
    // Asked before the range changes: afterwards, an offset past a shorter end would no longer
    // count as at rest and would spring back instead of being cut.
    const bool wasAtRest = IsAtRest();
    view = viewLength;
    range = std::max(0.0f, contentLength - viewLength);
    if (wasAtRest) offset = Clamped(offset);
}

void ScrollMotion::JumpTo(float value) {
    pulledTo = offset = Clamped(value);
    Stop();
}

void ScrollMotion::Shift(float distance) {
    offset += distance;
    // Moved along, or the next `Pull` would undo the shift.
    pulledTo += distance;
}

void ScrollMotion::GlideBy(float distance) {
    if (isHeld) return;
    velocity = 0;
    glideLeft = Clamped(offset + glideLeft + distance) - offset;
}

void ScrollMotion::Hold() {
    isHeld = true;
    pulledTo = offset;
    pulledThisStep = 0;
    Stop();
}

void ScrollMotion::Pull(float distance) {
    pulledTo += distance;
    pulledThisStep += distance;
    const float beyond = pulledTo - Clamped(pulledTo);
    const float limit = std::max(1.0f, view * STRETCH);
    // Resistance grows with the distance: with a view of 1000 the limit is 300, so 300 pulled past
    // an end shows as 150, and the limit is never reached.
    offset = Clamped(pulledTo) + beyond * limit / (std::abs(beyond) + limit);
}

void ScrollMotion::Release() {
    isHeld = false;
    if (offset != Clamped(offset)) velocity = 0;
}

void ScrollMotion::Step(float seconds) {
    if (seconds <= 0) return;
    if (isHeld) {
        // The old velocity keeps a share of e^(-25 * seconds), about 0.66 at 60 frames a second. A
        // finger that rests before it lets go thus flings nothing.
        velocity = std::lerp(pulledThisStep / seconds, velocity, Remainder(VELOCITY_MEMORY, seconds));
        pulledThisStep = 0;
    } else if (glideLeft != 0) {
        const float left = std::abs(glideLeft) < RESTING_DISTANCE ? 0 : glideLeft * Remainder(GLIDE, seconds);
        offset += glideLeft - left;
        glideLeft = left;
    } else {
        Coast(seconds);
    }
}

void ScrollMotion::Coast(float seconds) {
    const float beyond = offset - Clamped(offset);
    const float rate = beyond == 0 ? FRICTION : BRAKE_BEYOND_END;
    const float slowed = velocity * Remainder(rate, seconds);
    // The exact distance covered under exponential decay, so that it hardly depends on the frame
    // rate.
    offset += (velocity - slowed) / rate;
    velocity = std::abs(slowed) < RESTING_SPEED ? 0 : slowed;

    // One long frame must not fling the content out of sight.
    const float end = Clamped(offset);
    const float left = std::clamp(offset - end, -view * STRETCH, view * STRETCH) * Remainder(SPRING, seconds);
    offset = std::abs(left) < RESTING_DISTANCE ? end : end + left;
}

}  // namespace selvik
