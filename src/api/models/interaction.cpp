#include "api/models/interaction.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikComment::FIELDS = {
    Optional<&Self::Id>("id"),
    Required<&Self::Body>("body"),
    Required<&Self::Nickname>("nickname"),
    Required<&Self::IconUrl>("icon_url"),
    Required<&Self::Price>("price"),
    Required<&Self::SelvikId>("selvik_id"),
};

constinit const FieldTable SelvikCreateCommentRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Required<&Self::Body>("body"),
};

constinit const FieldTable SelvikCreateCommentResponse::FIELDS = {
    Required<&Self::Comment>("comment"),
};

constinit const FieldTable SelvikCreateGiftCommentRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Required<&Self::Body>("body"),
    Required<&Self::Price>("price"),
    Optional<&Self::Token>("token"),
};

constinit const FieldTable SelvikCreateGiftCommentResponse::FIELDS = {
    Required<&Self::Comment>("comment"),
    Required<&Self::Balance>("balance"),
};

constinit const FieldTable SelvikCreateHeartRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Required<&Self::Quantity>("quantity"),
};

constinit const FieldTable SelvikCreateHeartResponse::FIELDS = {
    Required<&Self::Received>("received"),
};

constinit const FieldTable SelvikCreateStampRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Required<&Self::StampCode>("stamp_code"),
};

constinit const FieldTable SelvikCreateStampResponse::FIELDS = {
    Required<&Self::StampCode>("stamp_code"),
    Required<&Self::UserUuid>("user_uuid"),
    Required<&Self::Nickname>("nickname"),
};

}  // namespace selvik::api
