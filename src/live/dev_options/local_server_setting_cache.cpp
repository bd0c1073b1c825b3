// PLACEHOLDER: the owner of this file replaces it.
#include "live/dev_options/local_server_setting_cache.h"

namespace selvik {

bool LocalServerSettingCacheForMobile::IsEnableLocalServer() { return false; }
void LocalServerSettingCacheForMobile::SetEnableLocalServer(bool) {}
std::string LocalServerSettingCacheForMobile::GetHostIP() { return {}; }
void LocalServerSettingCacheForMobile::SetHostIP(const std::string&) {}

}  // namespace selvik
