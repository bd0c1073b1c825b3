#include "api/models/point_history.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikListPointHistoriesRequest::FIELDS = {
    Optional<&Self::Store>(),
    Required<&Self::PageSize>(),
    Required<&Self::PageToken>(),
};

constinit const FieldTable SelvikPointHistory::FIELDS = {
    Required<&Self::Date>(),
    Required<&Self::Title>(),
    Required<&Self::Quantity>(),
};

constinit const FieldTable SelvikListPointHistoriesResponse::FIELDS = {
    Required<&Self::Histories>(),
    Required<&Self::NextPageToken>(),
};

}  // namespace selvik::api
