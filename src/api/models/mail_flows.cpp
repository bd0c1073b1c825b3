#include "api/models/mail_flows.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikCreateRegistrationRequest::FIELDS = {
    Required<&Self::Email>("email"),
    Required<&Self::EmailConfirmation>("email_confirmation"),
};

constinit const FieldTable SelvikGetRegistrationRequest::FIELDS = {
    Required<&Self::Token>("token").Masked(),
};

constinit const FieldTable SelvikGetRegistrationResponse::FIELDS = {
    Required<&Self::Email>("email"),
};

constinit const FieldTable SelvikVerifyRegistrationRequest::FIELDS = {
    Required<&Self::Token>("token").Masked(),
    Required<&Self::Password>("password").Masked(),
    Required<&Self::PasswordConfirmation>("password_confirmation").Masked(),
    Required<&Self::Nickname>("nickname"),
    Required<&Self::NicknameKana>("nickname_kana"),
};

constinit const FieldTable SelvikCreatePasswordResetRequest::FIELDS = {
    Required<&Self::Email>("email"),
};

constinit const FieldTable SelvikGetPasswordResetRequest::FIELDS = {
    Required<&Self::Token>("token").Masked(),
};

constinit const FieldTable SelvikGetPasswordResetResponse::FIELDS = {
    Required<&Self::Email>("email"),
};

constinit const FieldTable SelvikVerifyPasswordResetRequest::FIELDS = {
    Required<&Self::Token>("token").Masked(),
    Required<&Self::Password>("password").Masked(),
    Required<&Self::PasswordConfirmation>("password_confirmation").Masked(),
};

constinit const FieldTable SelvikCreateEmailChangeRequest::FIELDS = {
    Required<&Self::Email>("email"),
};

constinit const FieldTable SelvikVerifyEmailChangeRequest::FIELDS = {
    Required<&Self::Token>("token").Masked(),
};

}  // namespace selvik::api
