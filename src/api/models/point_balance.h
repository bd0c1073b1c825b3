#pragma once

#include "api/model/model.h"

namespace selvik::api {

/// The coin balance; the service calls coins points. The user can spend `Paid` minus `Pending`.
struct SelvikPointBalance : Model<SelvikPointBalance> {
    Int32 Paid;
    Int32 Pending;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
