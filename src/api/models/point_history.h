#pragma once

#include "api/model/model.h"
#include "api/models/enumerations.h"

namespace selvik::api {

struct SelvikListPointHistoriesRequest : Model<SelvikListPointHistoriesRequest> {
    SelvikStore Store{};
    Int32 PageSize;
    Text PageToken;

    static const FieldTable FIELDS;
};

/// One line of the coin history.
struct SelvikPointHistory : Model<SelvikPointHistory> {
    /// Ready for display.
    Text Date;
    Text Title;
    Int32 Quantity;

    static const FieldTable FIELDS;
};

struct SelvikListPointHistoriesResponse : Model<SelvikListPointHistoriesResponse> {
    List<SelvikPointHistory> Histories;
    Text NextPageToken;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
