#include "api/models/mail_flows.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikCreateRegistrationRequest::FIELDS = {
    Required<&Self::Email>(),
    Required<&Self::EmailConfirmation>(),
};

constinit const FieldTable SelvikGetRegistrationRequest::FIELDS = {
    Required<&Self::Token>().Masked(),
};

constinit const FieldTable SelvikGetRegistrationResponse::FIELDS = {
    Required<&Self::Email>(),
};

constinit const FieldTable SelvikVerifyRegistrationRequest::FIELDS = {
    Required<&Self::Token>().Masked(),
    Required<&Self::Password>().Masked(),
    Required<&Self::PasswordConfirmation>().Masked(),
    Required<&Self::Nickname>(),
    Required<&Self::NicknameKana>(),
};

constinit const FieldTable SelvikCreatePasswordResetRequest::FIELDS = {
    Required<&Self::Email>(),
};

constinit const FieldTable SelvikGetPasswordResetRequest::FIELDS = {
    Required<&Self::Token>().Masked(),
};

constinit const FieldTable SelvikGetPasswordResetResponse::FIELDS = {
    Required<&Self::Email>(),
};

constinit const FieldTable SelvikVerifyPasswordResetRequest::FIELDS = {
    Required<&Self::Token>().Masked(),
    Required<&Self::Password>().Masked(),
    Required<&Self::PasswordConfirmation>().Masked(),
};

constinit const FieldTable SelvikCreateEmailChangeRequest::FIELDS = {
    Required<&Self::Email>(),
};

constinit const FieldTable SelvikVerifyEmailChangeRequest::FIELDS = {
    Required<&Self::Token>().Masked(),
};

}  // namespace selvik::api
