/*
 * Picks clips by weight and turns times into clip progress for the track mixers; nothing here
 * keeps state between calls.
 */
#include "timeline/tracks/mixing.h"

#include <algorithm>

namespace selvik {

const ClipInput* FirstActive(std::span<const ClipInput> inputs) {
    for (const auto& input : inputs)
        if (!IsApproximatelyZero(input.weight)) return &input;
    return nullptr;
}

bool AnyActive(std::span<const ClipInput> inputs) {
    return std::ranges::any_of(inputs, [](const ClipInput& input) { return input.weight > 0; });
}

double ClipProgress(const ClipInput& input, double time) {
    const auto& clip = *input.clip;
    // Without a duration there is nothing to divide by, so progress jumps from 0 to 1 at the
    // start.
    if (clip.duration <= 0) return time >= clip.start ? 1 : 0;
    // A clip at 10 lasting 4 gives 0.5 at time 12.
    return std::clamp((time - clip.start) / clip.duration, 0.0, 1.0);
}

double LocalClipProgress(const ClipInput& input) {
    const auto duration = input.clip->duration;
    return duration <= 0 ? 1 : std::clamp(input.localTime / duration, 0.0, 1.0);
}

int TimelineUtil::GetPrevClipIndex(const Director& director, const TimelineTrack& track) {
    return track.LastEndedBefore(director.Time());
}

}  // namespace selvik
