/*
 * Defines the field tables for the two forms of error body and the details nested in them.
 * Required rows do not make reading stricter, so an error reply that lacks its code or message can
 * still be read.
 */
#include "api/models/error_reply.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable ProtobufAny::FIELDS = {
    Optional<&Self::TypeUrl>(),
    Optional<&Self::Value>(),
};

constinit const FieldTable BadRequestFieldViolation::FIELDS = {
    Optional<&Self::Field>(),
    Optional<&Self::Description>(),
};

constinit const FieldTable RpcBadRequest::FIELDS = {
    Optional<&Self::FieldViolations>(),
};

constinit const FieldTable RpcLocalizedMessage::FIELDS = {
    Optional<&Self::Locale>(),
    Optional<&Self::Message>(),
};

constinit const FieldTable SelvikErrorResponse::FIELDS = {
    Required<&Self::Error>(),   Required<&Self::Message>(),    Required<&Self::Code>(),
    Optional<&Self::Details>(), Optional<&Self::BadRequest>(), Optional<&Self::LocalizedMessage>(),
};

// With no required row, `Create` never throws `InvalidDataError` for this form.
constinit const FieldTable RuntimeError::FIELDS = {
    Optional<&Self::Error>(),
    Optional<&Self::Code>(),
    Optional<&Self::Message>(),
    Optional<&Self::Details>(),
};

}  // namespace selvik::api
