/*
 * Carries the account calls: signing in, renewing the access token, editing the profile and
 * notification settings, and the agreement. Most of them just pass a request to `AwaitReply`, but
 * `Login` and `RefreshAccessToken` go on after the reply to install the new access token through
 * `UseToken`. Profile and notification edits run through two helpers that send the changed values
 * along with a list of their field names.
 */
#include "service/clients/user_service_api_client.h"

#include "api/services/user_service_api.h"
#include "service/clients/selvik_platform_util.h"
#include "service/gateway/wrapper_step.h"

namespace selvik::UserServiceApiClient {
namespace {

using APICommon::AwaitReply;
using Paths = std::vector<std::string>;

// A missing token, one without an access token and an empty string all end the same way: the
// response is turned into a failure and the REST client's current token stays as it was. So a
// caller that sees success can rely on the new token being in place.
template <class T>
void UseToken(SelvikApiResponse<T>& response, std::optional<api::SelvikToken> token) {
    const auto accessToken = token ? token->AccessToken.value_or("") : "";
    if (accessToken.empty()) return response.Fail(SelvikException("The reply has no access token."));
    APICommon::SetAccessToken(accessToken);
}

// `paths` names the fields being set, and `values` holds their contents under the matching
// members. A new field needs both.
Routine UpdateUser(ResponseHolder<api::SelvikUser> response, Paths paths,
                   api::SelvikUpdateUserRequestUpdateParams values) {
    const api::SelvikUpdateUserRequest request{.UpdateMask = {{.Paths = paths}}, .UpdateParams = values};
    return AwaitReply(response, api::UserServiceApi().UpdateUserAsyncWithHttpInfo(request));
}

// The caller fills in just the member that `path` names. The platform is added here to both the
// values and the mask, so callers need not set it, and one that they did set is overwritten.
Routine UpdateNotificationSetting(ResponseHolder<std::optional<api::SelvikNotificationSetting>> response,
                                  const char* path, api::SelvikUpdateNotificationSettingRequestUpdateParams values) {
    values.Platform = SelvikPlatformUtil::GetAnnouncePlatform();
    const api::SelvikUpdateNotificationSettingRequest request{.UpdateMask = {{.Paths = Paths{path, "platform"}}},
                                                              .UpdateParams = values};
    return AwaitReply(response, api::UserServiceApi().UpdateNotificationSettingAsyncWithHttpInfo(request));
}

}  // namespace

Routine Login(ResponseHolder<api::SelvikSession> response, std::string email, std::string password) {
    const api::SelvikLoginRequest request{.Email = email, .Password = password};
    co_await AwaitReply(response, api::UserServiceApi().LoginAsyncWithHttpInfo(request));
    // Checked first because a failed reply has no session to read a token from.
    if (response->Success()) UseToken(*response, response->Content->Token);
}

Routine RefreshAccessToken(ResponseHolder<api::SelvikToken> response, std::string refreshToken) {
    // Taken before the wait, to be compared with the number after it.
    const auto session = APICommon::SessionNumber();
    const api::SelvikRefreshAccessTokenRequest request{.RefreshToken = refreshToken};
    co_await AwaitReply(response, api::UserServiceApi().RefreshAccessTokenAsyncWithHttpInfo(request));
    // This must come before `UseToken`: a reply that arrives after the session has changed is
    // marked as failed, so the old user's token is not installed over the new state.
    if (session != APICommon::SessionNumber()) response->Fail(SelvikException("The user signed out meanwhile."));
    if (response->Success()) UseToken(*response, response->Content);
}

Routine GetLatestInfo(ResponseHolder<api::SelvikLatestInfo> response) {
    const api::SelvikGetLatestInfoRequest request{.Store = SelvikPlatformUtil::GetDeviceStore(),
                                                  .Platform = SelvikPlatformUtil::GetAnnouncePlatform()};
    return AwaitReply(response, api::UserServiceApi().GetLatestInfoAsyncWithHttpInfo(request));
}

Routine UpdateUserNickName(ResponseHolder<api::SelvikUser> response, std::string nickname, std::string nicknameKana) {
    return UpdateUser(response, {"nickname", "nickname_kana"}, {.Nickname = nickname, .NicknameKana = nicknameKana});
}

// The mask names `icon_url` even when `imageUrl` is empty. That is what distinguishes removing the
// image from leaving it alone.
Routine UpdateUserImage(ResponseHolder<api::SelvikUser> response, std::optional<std::string> imageUrl) {
    return UpdateUser(response, {"icon_url"}, {.IconUrl = imageUrl});
}

Routine UpdateNotificationRegistrationToken(ResponseHolder<std::optional<api::SelvikNotificationSetting>> response,
                                            std::string token) {
    return UpdateNotificationSetting(response, "registration_token", {.RegistrationToken = token});
}

Routine SetNotificationEnabled(ResponseHolder<std::optional<api::SelvikNotificationSetting>> response, bool enabled) {
    return UpdateNotificationSetting(response, "enabled", {.Enabled = enabled});
}

// The session in the reply is only handed to the caller; unlike `Login`, this does not install its
// access token.
Routine UpdatePassword(ResponseHolder<api::SelvikSession> response, std::string password, std::string confirmation) {
    const api::SelvikUpdatePasswordRequest request{.Password = password, .PasswordConfirmation = confirmation};
    return AwaitReply(response, api::UserServiceApi().UpdatePasswordAsyncWithHttpInfo(request));
}

Routine CheckAgreement(ResponseHolder<api::SelvikCheckAgreementResponse> response) {
    return AwaitReply(response, api::UserServiceApi().CheckAgreementAsyncWithHttpInfo({}));
}

Routine Agree(ResponseHolder<api::JsonValue> response) {
    return AwaitReply(response, api::UserServiceApi().AgreeAsyncWithHttpInfo({}));
}

}  // namespace selvik::UserServiceApiClient
