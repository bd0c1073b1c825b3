#include "api/models/interaction.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikComment::FIELDS = {
    Optional<&Self::Id>(),      Required<&Self::Body>(),  Required<&Self::Nickname>(),
    Required<&Self::IconUrl>(), Required<&Self::Price>(), Required<&Self::SelvikId>(),
};

constinit const FieldTable SelvikCreateCommentRequest::FIELDS = {
    Required<&Self::EventId>(),
    Required<&Self::Body>(),
};

constinit const FieldTable SelvikCreateCommentResponse::FIELDS = {
    Required<&Self::Comment>(),
};

constinit const FieldTable SelvikCreateGiftCommentRequest::FIELDS = {
    Required<&Self::EventId>(),
    Required<&Self::Body>(),
    Required<&Self::Price>(),
    Optional<&Self::Token>(),
};

constinit const FieldTable SelvikCreateGiftCommentResponse::FIELDS = {
    Required<&Self::Comment>(),
    Required<&Self::Balance>(),
};

constinit const FieldTable SelvikCreateHeartRequest::FIELDS = {
    Required<&Self::EventId>(),
    Required<&Self::Quantity>(),
};

constinit const FieldTable SelvikCreateHeartResponse::FIELDS = {
    Required<&Self::Received>(),
};

constinit const FieldTable SelvikCreateStampRequest::FIELDS = {
    Required<&Self::EventId>(),
    Required<&Self::StampCode>(),
};

constinit const FieldTable SelvikCreateStampResponse::FIELDS = {
    Required<&Self::StampCode>(),
    Required<&Self::UserUuid>(),
    Required<&Self::Nickname>(),
};

}  // namespace selvik::api
