#pragma once

#include <atomic>

#include "platform/audio/sound_filter.h"

namespace selvik {

template <>
struct FieldCodec<std::atomic<float>> {
    static void Read(std::atomic<float>& value, const DataNode& node, const ReadContext&) {
        value = static_cast<float>(detail::ReadNumber(node));
    }
    static void Copy(std::atomic<float>& to, const std::atomic<float>& from, const CopyMap&) { to = from.load(); }
};

/// Scales what its object plays. Unlike a source's volume, it can also amplify.
class VolumeChanger final : public SoundFilter {
public:
    void Filter(std::span<float> samples, int /*channels*/) override {
        const float ratio = volumeRatio;
        for (float& sample : samples) sample *= ratio;
    }

    std::atomic<float> volumeRatio = 1;

    SELVIK_FIELDS(VolumeChanger, Component, volumeRatio)
};

}  // namespace selvik
