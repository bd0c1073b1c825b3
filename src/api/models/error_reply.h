/*
 * Declares the bodies that a failed call may return, along with the typed details, field
 * violations and localized messages they carry. Any member may be missing, so read each with a
 * fallback.
 */
#pragma once

#include "api/model/model.h"

namespace selvik::api {

/// A typed detail of an error.
struct ProtobufAny : Model<ProtobufAny> {
    Text TypeUrl;
    // Bytes are equal only when they are the same object, so two details read separately from the
    // same JSON differ once this is set.
    Bytes Value;

    static const FieldTable FIELDS;
};

struct BadRequestFieldViolation : Model<BadRequestFieldViolation> {
    Text Field;
    Text Description;

    static const FieldTable FIELDS;
};

struct RpcBadRequest : Model<RpcBadRequest> {
    List<BadRequestFieldViolation> FieldViolations;

    static const FieldTable FIELDS;
};

struct RpcLocalizedMessage : Model<RpcLocalizedMessage> {
    Text Locale;
    Text Message;

    static const FieldTable FIELDS;
};

/// The body of a failed call.
struct SelvikErrorResponse : Model<SelvikErrorResponse> {
    Text Error;
    Text Message;
    Int32 Code;
    List<ProtobufAny> Details;
    // A list, although its name is singular; each element has a list of violations of its own.
    List<RpcBadRequest> BadRequest;
    List<RpcLocalizedMessage> LocalizedMessage;

    static const FieldTable FIELDS;
};

/// A second form of error body.
struct RuntimeError : Model<RuntimeError> {
    Text Error;
    Int32 Code;
    Text Message;
    List<ProtobufAny> Details;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
