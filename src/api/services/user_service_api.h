/*
 * Declares the operations on the user's own account and offers them through Service as
 * UserServiceApi. Where an operation has no model for its request or its answer, JsonValue stands
 * in that place, as on both sides of Agree and Logout.
 */
#pragma once

#include "api/client/service.h"
#include "api/models/account.h"
#include "api/models/latest_info.h"

namespace selvik::api {

/// The account: sessions, consent, profile, password and notifications.
class IUserServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "UserServiceApi";

    SELVIK_OPERATION(Agree, "/v1/user/agree", JsonValue, JsonValue);
    SELVIK_OPERATION(CheckAgreement, "/v1/user/check_agreement", JsonValue, SelvikCheckAgreementResponse);
    SELVIK_OPERATION(DeleteUser, "/v1/user/delete", SelvikDeleteUserRequest, JsonValue);
    SELVIK_OPERATION(GetLatestInfo, "/v1/user/get_latest_info", SelvikGetLatestInfoRequest, SelvikLatestInfo);
    SELVIK_OPERATION(GetUser, "/v1/user/get", JsonValue, SelvikUser);
    SELVIK_OPERATION(Login, "/v1/user/login", SelvikLoginRequest, SelvikSession);
    SELVIK_OPERATION(Logout, "/v1/user/logout", JsonValue, JsonValue);
    SELVIK_OPERATION(RefreshAccessToken, "/v1/user/refresh_access_token", SelvikRefreshAccessTokenRequest, SelvikToken);
    // Gives the same SelvikToken as RefreshAccessToken, but has no typed request to carry anything
    // in.
    SELVIK_OPERATION(RefreshAccessTokenForWeb, "/v1/user/refresh_access_token_for_web", JsonValue, SelvikToken);
    SELVIK_OPERATION(UpdateNotificationSetting, "/v1/user/update_notification_setting",
                     SelvikUpdateNotificationSettingRequest, SelvikNotificationSetting);
    // Answers with a SelvikSession, the same type as Login, whereas UpdateUser answers with the
    // user.
    SELVIK_OPERATION(UpdatePassword, "/v1/user/update_password", SelvikUpdatePasswordRequest, SelvikSession);
    SELVIK_OPERATION(UpdateUser, "/v1/user/update", SelvikUpdateUserRequest, SelvikUser);
};

using UserServiceApi = Service<IUserServiceApi>;

}  // namespace selvik::api
