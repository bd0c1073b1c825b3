#include "api/models/point_balance.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikPointBalance::FIELDS = {
    Optional<&Self::Paid>(),
    Optional<&Self::Pending>(),
};

}  // namespace selvik::api
