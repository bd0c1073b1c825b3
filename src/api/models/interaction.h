#pragma once

#include "api/model/model.h"
#include "api/models/point_balance.h"

namespace selvik::api {

/// A comment or a gift comment.
struct SelvikComment : Model<SelvikComment> {
    Text Id;
    Text Body;
    Text Nickname;
    Text IconUrl;
    Int32 Price;
    Text SelvikId;

    static const FieldTable FIELDS;
};

struct SelvikCreateCommentRequest : Model<SelvikCreateCommentRequest> {
    Int32 EventId;
    Text Body;

    static const FieldTable FIELDS;
};

struct SelvikCreateCommentResponse : Model<SelvikCreateCommentResponse> {
    std::optional<SelvikComment> Comment;

    static const FieldTable FIELDS;
};

struct SelvikCreateGiftCommentRequest : Model<SelvikCreateGiftCommentRequest> {
    Int32 EventId;
    Text Body;
    Int32 Price;
    /// The same on every attempt at one gift, so that it is charged once.
    Text Token;

    static const FieldTable FIELDS;
};

struct SelvikCreateGiftCommentResponse : Model<SelvikCreateGiftCommentResponse> {
    std::optional<SelvikComment> Comment;
    std::optional<SelvikPointBalance> Balance;

    static const FieldTable FIELDS;
};

struct SelvikCreateHeartRequest : Model<SelvikCreateHeartRequest> {
    Int32 EventId;
    /// Taps not yet reported.
    Int64 Quantity;

    static const FieldTable FIELDS;
};

struct SelvikCreateHeartResponse : Model<SelvikCreateHeartResponse> {
    Int64 Received;

    static const FieldTable FIELDS;
};

struct SelvikCreateStampRequest : Model<SelvikCreateStampRequest> {
    Int32 EventId;
    Int32 StampCode;

    static const FieldTable FIELDS;
};

struct SelvikCreateStampResponse : Model<SelvikCreateStampResponse> {
    Int32 StampCode;
    Text UserUuid;
    Text Nickname;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
