#pragma once

#include "api/model/model.h"
#include "api/models/enumerations.h"
#include "api/models/event.h"
#include "api/models/point_balance.h"

namespace selvik::api {

/// A ticket that the user holds, for one time slot of one event.
struct SelvikTicket : Model<SelvikTicket> {
    Int32 EventId;
    Text Title;
    Text CoverImageUrl;
    Int32 Price;
    SelvikEventType Type{};
    Boolean HaveLottery;
    Text Description;
    SelvikEventPlace Place{};
    Int32 EventScheduleId;
    Instant OpenTime;
    Instant StartTime;
    Instant ScheduledEndTime;
    Instant EndTime;
    Instant SalesStartTime;
    Instant SalesEndTime;
    SelvikEventEntryStatus EntryStatus{};
    Int32 ContentCode;
    Boolean HaveSendoff;
    Text AssetCode;

    static const FieldTable FIELDS;
};

struct SelvikListTicketsRequest : Model<SelvikListTicketsRequest> {
    Int32 PageSize;
    Text PageToken;

    static const FieldTable FIELDS;
};

struct SelvikListTicketsResponse : Model<SelvikListTicketsResponse> {
    List<SelvikTicket> Tickets;
    Text NextPageToken;

    static const FieldTable FIELDS;
};

/// Applies for a ticket, paying with coins.
struct SelvikEntryEventRequest : Model<SelvikEntryEventRequest> {
    Int32 EventId;
    SelvikStore Store{};
    Int32 EventScheduleId;

    static const FieldTable FIELDS;
};

struct SelvikEntryEventResponse : Model<SelvikEntryEventResponse> {
    std::optional<SelvikEvent> Event;
    std::optional<SelvikPointBalance> PointBalance;

    static const FieldTable FIELDS;
};

/// Sent on going into the venue.
struct SelvikEnterEventRequest : Model<SelvikEnterEventRequest> {
    Int32 EventId;

    static const FieldTable FIELDS;
};

struct SelvikEnterEventResponse : Model<SelvikEnterEventResponse> {
    /// The gift ranking, paired by position with `Uuids`.
    List<std::string> IconUrls;
    Int32 Heart;
    List<std::string> Uuids;
    List<Int32> GiftPrices;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
