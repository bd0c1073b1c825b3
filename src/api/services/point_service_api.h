/*
 * Ties one operation, ListHistories, to its path and its request and response types, and offers it
 * through Service as PointServiceApi.
 */
#pragma once

#include "api/client/service.h"
#include "api/models/point_history.h"

namespace selvik::api {

/// The coin history.
class IPointServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "PointServiceApi";

    SELVIK_OPERATION(ListHistories, "/v1/point/histories", SelvikListPointHistoriesRequest,
                     SelvikListPointHistoriesResponse);
};

using PointServiceApi = Service<IPointServiceApi>;

}  // namespace selvik::api
