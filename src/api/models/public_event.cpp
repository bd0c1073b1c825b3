#include "api/models/public_event.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikPublicEvent::FIELDS = {
    Required<&Self::Id>(),
    Required<&Self::Title>(),
    Required<&Self::CoverImageUrl>(),
    Optional<&Self::Type>(),
    Required<&Self::HaveLottery>(),
    Required<&Self::Description>(),
    Optional<&Self::SalesStartTime>(),
    Optional<&Self::SalesEndTime>(),
    Optional<&Self::OpenTime>(),
    Optional<&Self::StartTime>(),
    Optional<&Self::LotteryTime>(),
    Optional<&Self::EndTime>(),
    Optional<&Self::Price>(),
};

constinit const FieldTable SelvikGetPublicEventRequest::FIELDS = {
    Required<&Self::EventId>(),
};

constinit const FieldTable SelvikListPublicEventsRequest::FIELDS = {
    Required<&Self::PageSize>(),
    Required<&Self::PageToken>(),
};

constinit const FieldTable ListPublicEventsResponseEventInfo::FIELDS = {
    Required<&Self::Id>(),
    Required<&Self::Title>(),
    Required<&Self::CoverImageUrl>(),
    Optional<&Self::StartTime>(),
};

constinit const FieldTable SelvikListPublicEventsResponse::FIELDS = {
    Required<&Self::Events>(),
    Required<&Self::NextPageToken>(),
};

}  // namespace selvik::api
