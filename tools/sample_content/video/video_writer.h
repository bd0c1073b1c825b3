#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "sample_content/sound/sound.h"

namespace sample_content {

struct Video {
    /// Both even.
    int width = 64;
    int height = 48;
    int framesPerSecond = 10;
    double seconds = 1;
    /// Fills one picture: red, green, blue and an ignored byte for each pixel, top row first.
    std::function<void(double time, std::span<std::uint8_t> pixels)> paint;
    /// Without samples the file has no sound track.
    Sound sound;
};

/// An MP4 file with its index in front, so that it can play while it downloads. Throws when it cannot write.
void SaveVideo(const std::filesystem::path& file, const Video& video);

}  // namespace sample_content
