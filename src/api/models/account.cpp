#include "api/models/account.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikUser::FIELDS = {
    Required<&Self::SelvikId>("selvik_id"),          Required<&Self::Email>("email"),
    Required<&Self::Nickname>("nickname"),           Required<&Self::NicknameKana>("nickname_kana"),
    Optional<&Self::SnsUsername>("sns_username"),    Optional<&Self::IconUrlLarge>("icon_url_large"),
    Optional<&Self::IconUrlSmall>("icon_url_small"),
};

constinit const FieldTable SelvikToken::FIELDS = {
    Required<&Self::AccessToken>("access_token").Masked(),
    Required<&Self::ValidDuration>("valid_duration"),
    Required<&Self::RefreshToken>("refresh_token").Masked(),
};

constinit const FieldTable SelvikSession::FIELDS = {
    Required<&Self::Token>("token"),
    Required<&Self::User>("user"),
};

constinit const FieldTable SelvikLoginRequest::FIELDS = {
    Optional<&Self::Email>("email"),
    Optional<&Self::Password>("password").Masked(),
};

constinit const FieldTable SelvikRefreshAccessTokenRequest::FIELDS = {
    Required<&Self::RefreshToken>("refresh_token").Masked(),
};

constinit const FieldTable SelvikCheckAgreementResponse::FIELDS = {
    Required<&Self::NeedAgreement>("need_agreement"),
    Required<&Self::ChangeTime>("change_time"),
};

constinit const FieldTable SelvikDeleteUserRequest::FIELDS = {
    Required<&Self::Email>("email"),
    Required<&Self::Password>("password").Masked(),
};

constinit const FieldTable SelvikUpdatePasswordRequest::FIELDS = {
    Required<&Self::Password>("password").Masked(),
    Required<&Self::PasswordConfirmation>("password_confirmation").Masked(),
};

constinit const FieldTable ProtobufFieldMask::FIELDS = {
    Optional<&Self::Paths>("paths"),
};

constinit const FieldTable SelvikUpdateUserRequestUpdateParams::FIELDS = {
    Optional<&Self::Nickname>("nickname"),
    Optional<&Self::NicknameKana>("nickname_kana"),
    Optional<&Self::SnsUsername>("sns_username"),
    Optional<&Self::IconUrl>("icon_url"),
};

constinit const FieldTable SelvikUpdateUserRequest::FIELDS = {
    Required<&Self::UpdateMask>("update_mask"),
    Required<&Self::UpdateParams>("update_params"),
};

}  // namespace selvik::api
