#pragma once

#include "api/model/model.h"

namespace selvik::api {

struct SelvikDocument : Model<SelvikDocument> {
    Text Body;

    static const FieldTable FIELDS;
};

/// Request and reply of the echo operations.
struct SelvikStringMessage : Model<SelvikStringMessage> {
    Text Value;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
