#include "api/models/public_event.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikPublicEvent::FIELDS = {
    Required<&Self::Id>("id"),
    Required<&Self::Title>("title"),
    Required<&Self::CoverImageUrl>("cover_image_url"),
    Optional<&Self::Type>("type"),
    Required<&Self::HaveLottery>("have_lottery"),
    Required<&Self::Description>("description"),
    Optional<&Self::SalesStartTime>("sales_start_time"),
    Optional<&Self::SalesEndTime>("sales_end_time"),
    Optional<&Self::OpenTime>("open_time"),
    Optional<&Self::StartTime>("start_time"),
    Optional<&Self::LotteryTime>("lottery_time"),
    Optional<&Self::EndTime>("end_time"),
    Optional<&Self::Price>("price"),
};

constinit const FieldTable SelvikGetPublicEventRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
};

constinit const FieldTable SelvikListPublicEventsRequest::FIELDS = {
    Required<&Self::PageSize>("page_size"),
    Required<&Self::PageToken>("page_token"),
};

constinit const FieldTable ListPublicEventsResponseEventInfo::FIELDS = {
    Required<&Self::Id>("id"),
    Required<&Self::Title>("title"),
    Required<&Self::CoverImageUrl>("cover_image_url"),
    Optional<&Self::StartTime>("start_time"),
};

constinit const FieldTable SelvikListPublicEventsResponse::FIELDS = {
    Required<&Self::Events>("events"),
    Required<&Self::NextPageToken>("next_page_token"),
};

}  // namespace selvik::api
