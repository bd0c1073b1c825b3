#pragma once

#include <stop_token>
#include <string>

#include "platform/audio/internal/ffmpeg.h"

namespace selvik {

/// An http(s) address, fetched piece by piece as it is read, or else a regular file. Every wait fails soon after
/// `stop`.
std::unique_ptr<MediaBytes> OpenVideoBytes(const std::string& url, std::stop_token stop);

}  // namespace selvik
