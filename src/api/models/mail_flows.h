#pragma once

#include "api/model/model.h"

namespace selvik::api {

struct SelvikCreateRegistrationRequest : Model<SelvikCreateRegistrationRequest> {
    Text Email;
    Text EmailConfirmation;

    static const FieldTable FIELDS;
};

struct SelvikGetRegistrationRequest : Model<SelvikGetRegistrationRequest> {
    Text Token;

    static const FieldTable FIELDS;
};

struct SelvikGetRegistrationResponse : Model<SelvikGetRegistrationResponse> {
    Text Email;

    static const FieldTable FIELDS;
};

struct SelvikVerifyRegistrationRequest : Model<SelvikVerifyRegistrationRequest> {
    Text Token;
    Text Password;
    Text PasswordConfirmation;
    Text Nickname;
    Text NicknameKana;

    static const FieldTable FIELDS;
};

struct SelvikCreatePasswordResetRequest : Model<SelvikCreatePasswordResetRequest> {
    Text Email;

    static const FieldTable FIELDS;
};

struct SelvikGetPasswordResetRequest : Model<SelvikGetPasswordResetRequest> {
    Text Token;

    static const FieldTable FIELDS;
};

struct SelvikGetPasswordResetResponse : Model<SelvikGetPasswordResetResponse> {
    Text Email;

    static const FieldTable FIELDS;
};

struct SelvikVerifyPasswordResetRequest : Model<SelvikVerifyPasswordResetRequest> {
    Text Token;
    Text Password;
    Text PasswordConfirmation;

    static const FieldTable FIELDS;
};

struct SelvikCreateEmailChangeRequest : Model<SelvikCreateEmailChangeRequest> {
    Text Email;

    static const FieldTable FIELDS;
};

struct SelvikVerifyEmailChangeRequest : Model<SelvikVerifyEmailChangeRequest> {
    Text Token;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
