#pragma once

#include <limits>
#include <optional>

#include "platform/timeline/director.h"

namespace selvik {

// The few ways in which the show's tracks mix their clips, each written once. A track names the one it uses.

/// Weights at or below this take no part in last-active-wins and the sums.
inline constexpr float ACTIVE_WEIGHT = 0.001f;

/// Zero within the float tolerance the mixers share: in effect, every weight that is not exactly zero counts.
inline bool IsApproximatelyZero(float weight) {
    return std::abs(weight) < std::numeric_limits<float>::denorm_min() * 8;
}

/// The first clip in clip order whose weight is not zero; nothing when none is, in which case a track writes
/// nothing and the last state it applied stays.
const ClipInput* FirstActive(std::span<const ClipInput> inputs);

/// Whether any clip weighs more than 0.
bool AnyActive(std::span<const ClipInput> inputs);

/// A flag that is written only when it changes.
class ChangedFlag {
public:
    /// True when `value` differs from the last one taken, or is the first.
    bool Take(bool value) {
        if (last == value) return false;
        last = value;
        return true;
    }

private:
    std::optional<bool> last;
};

/// Calls `apply` for each clip above `ACTIVE_WEIGHT` in clip order, so that a later clip overwrites an earlier one.
template <class Apply>
void ForEachLastActiveWins(std::span<const ClipInput> inputs, Apply&& apply) {
    for (const auto& input : inputs)
        if (input.weight > ACTIVE_WEIGHT) apply(input);
}

/// The sum of weight × `value(input)` over the clips above `ACTIVE_WEIGHT`, from `zero`.
template <class T, class Value>
T WeightedSumFromZero(std::span<const ClipInput> inputs, T zero, Value&& value) {
    for (const auto& input : inputs)
        if (input.weight > ACTIVE_WEIGHT) zero = zero + value(input) * input.weight;
    return zero;
}

/// The sum of weight × `value(input)` over all clips, plus what their weights leave of `fallback`.
template <class T, class Value>
T WeightedSumWithDefault(std::span<const ClipInput> inputs, const T& fallback, Value&& value) {
    float total = 0;
    std::optional<T> sum;
    for (const auto& input : inputs) {
        total += input.weight;
        const T part = value(input) * input.weight;
        sum = sum ? *sum + part : part;
    }
    const T rest = fallback * (1 - total);
    return sum ? *sum + rest : rest;
}

/// The default of a weighted sum: taken from the target on the first frame and given back when the graph stops.
template <class T>
class CapturedDefault {
public:
    template <class Read>
    const T& Capture(Read&& read) {
        if (!value) value = read();
        return *value;
    }

    /// Writes the captured value back, once, when one was taken.
    template <class Write>
    void Restore(Write&& write) {
        if (value) write(*value);
        value.reset();
    }

private:
    std::optional<T> value;
};

/// How far the track's time lies through the clip, 0 to 1.
double ClipProgress(const ClipInput& input, double time);
/// The clip's own time over its duration, 0 to 1, for tracks that go by the clip's local time.
double LocalClipProgress(const ClipInput& input);

namespace TimelineUtil {
/// The clip of `track` that ended last before the director's time; -1 when none has.
int GetPrevClipIndex(const Director& director, const TimelineTrack& track);
}  // namespace TimelineUtil

}  // namespace selvik
