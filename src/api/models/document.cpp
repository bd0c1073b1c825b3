/*
 * Defines the one-row field tables of two models that each hold a single required text.
 */
#include "api/models/document.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikDocument::FIELDS = {
    Required<&Self::Body>(),
};

constinit const FieldTable SelvikStringMessage::FIELDS = {
    Required<&Self::Value>(),
};

}  // namespace selvik::api
