/*
 * Defines the field tables for the account models, which the shared code in model.cpp walks to
 * read, write, print and check them. `Required` matters to `Create` alone: `ReadModel` accepts a
 * reply that lacks such a member. `constinit` has the tables built at compile time, so static
 * objects elsewhere can use a model during start-up.
 */
#include "api/models/account.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikUser::FIELDS = {
    Required<&Self::SelvikId>(),     Required<&Self::Email>(),       Required<&Self::Nickname>(),
    Required<&Self::NicknameKana>(), Optional<&Self::SnsUsername>(), Optional<&Self::IconUrlLarge>(),
    Optional<&Self::IconUrlSmall>(),
};

// Both tokens are masked in `ToString`, while `ToJson` still carries them in full.
constinit const FieldTable SelvikToken::FIELDS = {
    Required<&Self::AccessToken>().Masked(),
    Required<&Self::ValidDuration>(),
    Required<&Self::RefreshToken>().Masked(),
};

// `CheckRequired` walks this table and not those of the nested models, so build the token and user
// with their own `Create` if they need checking.
constinit const FieldTable SelvikSession::FIELDS = {
    Required<&Self::Token>(),
    Required<&Self::User>(),
};

// Both are optional, so `Create` accepts a login with neither.
constinit const FieldTable SelvikLoginRequest::FIELDS = {
    Optional<&Self::Email>(),
    Optional<&Self::Password>().Masked(),
};

constinit const FieldTable SelvikRefreshAccessTokenRequest::FIELDS = {
    Required<&Self::RefreshToken>().Masked(),
};

constinit const FieldTable SelvikCheckAgreementResponse::FIELDS = {
    Required<&Self::NeedAgreement>(),
    Required<&Self::ChangeTime>(),
};

constinit const FieldTable SelvikDeleteUserRequest::FIELDS = {
    Required<&Self::Email>(),
    Required<&Self::Password>().Masked(),
};

constinit const FieldTable SelvikUpdatePasswordRequest::FIELDS = {
    Required<&Self::Password>().Masked(),
    Required<&Self::PasswordConfirmation>().Masked(),
};

constinit const FieldTable ProtobufFieldMask::FIELDS = {
    Optional<&Self::Paths>(),
};

constinit const FieldTable SelvikUpdateUserRequestUpdateParams::FIELDS = {
    Optional<&Self::Nickname>(),
    Optional<&Self::NicknameKana>(),
    Optional<&Self::SnsUsername>(),
    Optional<&Self::IconUrl>(),
};

// Parameters with no member set still count as present here, since the members of that model are
// all optional.
constinit const FieldTable SelvikUpdateUserRequest::FIELDS = {
    Required<&Self::UpdateMask>(),
    Required<&Self::UpdateParams>(),
};

}  // namespace selvik::api
