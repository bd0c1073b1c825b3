#pragma once

#include "api/model/model.h"
#include "api/models/enumerations.h"

namespace selvik::api {

/// What anyone may know of an event.
struct SelvikPublicEvent : Model<SelvikPublicEvent> {
    Int32 Id;
    Text Title;
    Text CoverImageUrl;
    SelvikEventType Type{};
    Boolean HaveLottery;
    Text Description;
    Instant SalesStartTime;
    Instant SalesEndTime;
    Instant OpenTime;
    Instant StartTime;
    Instant LotteryTime;
    Instant EndTime;
    Int32 Price;

    static const FieldTable FIELDS;
};

struct SelvikGetPublicEventRequest : Model<SelvikGetPublicEventRequest> {
    Int32 EventId;

    static const FieldTable FIELDS;
};

struct SelvikListPublicEventsRequest : Model<SelvikListPublicEventsRequest> {
    Int32 PageSize;
    Text PageToken;

    static const FieldTable FIELDS;
};

struct ListPublicEventsResponseEventInfo : Model<ListPublicEventsResponseEventInfo> {
    Int32 Id;
    Text Title;
    Text CoverImageUrl;
    Instant StartTime;

    static const FieldTable FIELDS;
};

struct SelvikListPublicEventsResponse : Model<SelvikListPublicEventsResponse> {
    List<ListPublicEventsResponseEventInfo> Events;
    Text NextPageToken;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
