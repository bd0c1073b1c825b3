#include "api/models/operator_message.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikCreateSpecialMessageRequest::FIELDS = {
    Required<&Self::Body>(),
};

constinit const FieldTable SelvikCreateSpecialMessageResponse::FIELDS = {
    Required<&Self::Body>(),
};

constinit const FieldTable SelvikGetSpecialMessageResponse::FIELDS = {
    Required<&Self::Body>(),
};

}  // namespace selvik::api
