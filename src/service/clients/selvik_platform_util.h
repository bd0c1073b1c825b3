#pragma once

#include "api/models/enumerations.h"

/// What this build tells the service that it is.
namespace selvik::SelvikPlatformUtil {

constexpr api::SelvikStore GetDeviceStore() { return api::SelvikStore::GOOGLEPLAY; }
constexpr api::SelvikAnnouncePlatform GetAnnouncePlatform() { return api::SelvikAnnouncePlatform::ANDROID; }

}  // namespace selvik::SelvikPlatformUtil
