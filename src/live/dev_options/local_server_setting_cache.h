#pragma once

#include <string>

/// The developer's switch and address of a local room server. Both are stored, but the readers always answer off and
/// empty, so the live client never connects to a local server by itself.
namespace selvik::LocalServerSettingCacheForMobile {

// Each key is the app's key prefix, "Mobile" and one of these.
constexpr char ADDRESS_KEY_SUFFIX[] = "PrefsLocalServerIpAddress";
constexpr char ENABLE_KEY_SUFFIX[] = "PrefsEnableLocalServer";
/// Kept with the others, though nothing stores it.
constexpr char USE_TQD_PROTOCOL_KEY_SUFFIX[] = "PrefsUseTqdProtocal";

bool IsEnableLocalServer();
void SetEnableLocalServer(bool enabled);
std::string GetHostIP();
void SetHostIP(const std::string& address);

}  // namespace selvik::LocalServerSettingCacheForMobile
