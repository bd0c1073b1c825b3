#include "api/models/point_history.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikListPointHistoriesRequest::FIELDS = {
    Optional<&Self::Store>("store"),
    Required<&Self::PageSize>("page_size"),
    Required<&Self::PageToken>("page_token"),
};

constinit const FieldTable SelvikPointHistory::FIELDS = {
    Required<&Self::Date>("date"),
    Required<&Self::Title>("title"),
    Required<&Self::Quantity>("quantity"),
};

constinit const FieldTable SelvikListPointHistoriesResponse::FIELDS = {
    Required<&Self::Histories>("histories"),
    Required<&Self::NextPageToken>("next_page_token"),
};

}  // namespace selvik::api
