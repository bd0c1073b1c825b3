#pragma once

#include <string>

/// The developer's switch and address of a local room server. Both are stored, but the readers always answer off and
/// empty, so the live client never connects to a local server by itself.
namespace selvik::LocalServerSettingCacheForMobile {

bool IsEnableLocalServer();
void SetEnableLocalServer(bool enabled);
std::string GetHostIP();
void SetHostIP(const std::string& address);

}  // namespace selvik::LocalServerSettingCacheForMobile
