#pragma once

#include "api/model/model.h"

namespace selvik::api {

struct SelvikCreateSpecialMessageRequest : Model<SelvikCreateSpecialMessageRequest> {
    Text Body;

    static const FieldTable FIELDS;
};

struct SelvikCreateSpecialMessageResponse : Model<SelvikCreateSpecialMessageResponse> {
    Text Body;

    static const FieldTable FIELDS;
};

struct SelvikGetSpecialMessageResponse : Model<SelvikGetSpecialMessageResponse> {
    Text Body;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
