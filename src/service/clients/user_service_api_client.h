#pragma once

#include "api/model/json_value.h"
#include "api/models/account.h"
#include "api/models/latest_info.h"
#include "service/gateway/api_common.h"

namespace selvik::UserServiceApiClient {

// On success these two give the REST client the new access token. Storing the set is left to the caller.
Routine Login(ResponseHolder<api::SelvikSession> response, std::string email, std::string password);
Routine RefreshAccessToken(ResponseHolder<api::SelvikToken> response, std::string refreshToken);

Routine GetLatestInfo(ResponseHolder<api::SelvikLatestInfo> response);
Routine UpdateUserNickName(ResponseHolder<api::SelvikUser> response, std::string nickname, std::string nicknameKana);
/// Without an address it removes the image.
Routine UpdateUserImage(ResponseHolder<api::SelvikUser> response, std::optional<std::string> imageUrl);
// These two give no setting for a reply without a body. A setting without `Enabled` is one that is off.
Routine UpdateNotificationRegistrationToken(ResponseHolder<std::optional<api::SelvikNotificationSetting>> response,
                                            std::string token);
Routine SetNotificationEnabled(ResponseHolder<std::optional<api::SelvikNotificationSetting>> response, bool enabled);
Routine UpdatePassword(ResponseHolder<api::SelvikSession> response, std::string password, std::string confirmation);
Routine CheckAgreement(ResponseHolder<api::SelvikCheckAgreementResponse> response);
Routine Agree(ResponseHolder<api::JsonValue> response);

}  // namespace selvik::UserServiceApiClient
