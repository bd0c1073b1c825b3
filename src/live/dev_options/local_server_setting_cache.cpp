#include "live/dev_options/local_server_setting_cache.h"

#include "core/app/application_util.h"
#include "platform/device/preferences.h"

namespace selvik {
namespace {

std::string Key(const char* suffix) { return std::string(CommonCacheConstants::KEY_PREFIX) + "Mobile" + suffix; }

}  // namespace

// The stored values are not read back on purpose: the live client has no local-server behaviour of its own.
bool LocalServerSettingCacheForMobile::IsEnableLocalServer() { return false; }

void LocalServerSettingCacheForMobile::SetEnableLocalServer(bool enabled) {
    Preferences::SetBool(Key(ENABLE_KEY_SUFFIX), enabled);
}

std::string LocalServerSettingCacheForMobile::GetHostIP() { return {}; }

void LocalServerSettingCacheForMobile::SetHostIP(const std::string& address) {
    Preferences::SetString(Key(ADDRESS_KEY_SUFFIX), address);
}

}  // namespace selvik
