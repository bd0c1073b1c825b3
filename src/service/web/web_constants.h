#pragma once

#include <string>

#include "platform/device/settings.h"

/// The service's addresses. The hosts are settings.
namespace selvik::WebConstants {

inline std::string API_BASE_URL() { return Settings::Current().apiBaseUrl; }
inline std::string API_PARAMS_URL() { return Settings::Current().startupParametersUrl; }
inline std::string CONTACT_MAIL_ADDRESS() { return Settings::Current().supportMail; }

inline std::string WEB_BASE_URL() {
    const auto& url = Settings::Current().webBaseUrl;
    return url.substr(0, url.find_last_not_of('/') + 1);
}

inline std::string PRIVACY_POLICY() { return WEB_BASE_URL() + "/pages/privacy"; }
inline std::string TERMS() { return WEB_BASE_URL() + "/pages/terms"; }
inline std::string LICENSE() { return WEB_BASE_URL() + "/pages/license"; }
/// The notice that the law requires for online sales.
inline std::string COMMERCE() { return WEB_BASE_URL() + "/pages/legal"; }
/// The notice on prepaid coins.
inline std::string SETTLEMENT() { return WEB_BASE_URL() + "/pages/settlement"; }
inline std::string ANNOUNCES() { return WEB_BASE_URL() + "/announces?platform=android"; }
inline std::string HELP() { return WEB_BASE_URL() + "/pages/help"; }

}  // namespace selvik::WebConstants
