/*
 * Declares the records for signing in, refreshing a token, and reading, changing or deleting an
 * account. Each is a plain aggregate that gets its behaviour from `Model` and its field table from
 * account.cpp. A member added here must also get a row there, or it is neither read, written,
 * printed nor compared.
 */
#pragma once

#include "api/model/model.h"

namespace selvik::api {

/// The account's profile.
struct SelvikUser : Model<SelvikUser> {
    /// The user's public id.
    Text SelvikId;
    Text Email;
    Text Nickname;
    Text NicknameKana;
    Text SnsUsername;
    Text IconUrlLarge;
    Text IconUrlSmall;

    static const FieldTable FIELDS;
};

/// The token pair of a session.
struct SelvikToken : Model<SelvikToken> {
    Text AccessToken;
    // Kept as the text that the service sends; nothing here turns it into a number.
    Text ValidDuration;
    Text RefreshToken;

    static const FieldTable FIELDS;
};

// Either half may be missing from a reply, so test both before use.
struct SelvikSession : Model<SelvikSession> {
    std::optional<SelvikToken> Token;
    std::optional<SelvikUser> User;

    static const FieldTable FIELDS;
};

struct SelvikLoginRequest : Model<SelvikLoginRequest> {
    Text Email;
    Text Password;

    static const FieldTable FIELDS;
};

struct SelvikRefreshAccessTokenRequest : Model<SelvikRefreshAccessTokenRequest> {
    Text RefreshToken;

    static const FieldTable FIELDS;
};

struct SelvikCheckAgreementResponse : Model<SelvikCheckAgreementResponse> {
    Boolean NeedAgreement;
    Instant ChangeTime;

    static const FieldTable FIELDS;
};

struct SelvikDeleteUserRequest : Model<SelvikDeleteUserRequest> {
    Text Email;
    Text Password;

    static const FieldTable FIELDS;
};

struct SelvikUpdatePasswordRequest : Model<SelvikUpdatePasswordRequest> {
    Text Password;
    // Nothing here compares it with `Password`; `Validate` reports no broken rules.
    Text PasswordConfirmation;

    static const FieldTable FIELDS;
};

/// The members that an update changes, by their JSON names.
struct ProtobufFieldMask : Model<ProtobufFieldMask> {
    List<std::string> Paths;

    static const FieldTable FIELDS;
};

// New values for the members that `ProtobufFieldMask` lists. The picture is a single `IconUrl`
// here, whereas `SelvikUser` has a large and a small one.
struct SelvikUpdateUserRequestUpdateParams : Model<SelvikUpdateUserRequestUpdateParams> {
    Text Nickname;
    Text NicknameKana;
    Text SnsUsername;
    Text IconUrl;

    static const FieldTable FIELDS;
};

struct SelvikUpdateUserRequest : Model<SelvikUpdateUserRequest> {
    std::optional<ProtobufFieldMask> UpdateMask;
    std::optional<SelvikUpdateUserRequestUpdateParams> UpdateParams;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
