#include "api/models/error_reply.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable ProtobufAny::FIELDS = {
    Optional<&Self::TypeUrl>("type_url"),
    Optional<&Self::Value>("value"),
};

constinit const FieldTable BadRequestFieldViolation::FIELDS = {
    Optional<&Self::Field>("field"),
    Optional<&Self::Description>("description"),
};

constinit const FieldTable RpcBadRequest::FIELDS = {
    Optional<&Self::FieldViolations>("field_violations"),
};

constinit const FieldTable RpcLocalizedMessage::FIELDS = {
    Optional<&Self::Locale>("locale"),
    Optional<&Self::Message>("message"),
};

constinit const FieldTable SelvikErrorResponse::FIELDS = {
    Required<&Self::Error>("error"),
    Required<&Self::Message>("message"),
    Required<&Self::Code>("code"),
    Optional<&Self::Details>("details"),
    Optional<&Self::BadRequest>("bad_request"),
    Optional<&Self::LocalizedMessage>("localized_message"),
};

constinit const FieldTable RuntimeError::FIELDS = {
    Optional<&Self::Error>("error"),
    Optional<&Self::Code>("code"),
    Optional<&Self::Message>("message"),
    Optional<&Self::Details>("details"),
};

}  // namespace selvik::api
