/*
 * Declares events, their time slots and the requests and replies about them. To list, pass each
 * reply's `NextPageToken` as the next `PageToken` until it comes back empty. Fetching by serial
 * code and redeeming one have separate types of the same shape, so the compiler keeps the two
 * calls apart.
 */
#pragma once

#include "api/model/model.h"
#include "api/models/enumerations.h"

namespace selvik::api {

/// One time slot of an event.
struct EventSchedule : Model<EventSchedule> {
    Int32 Id;
    Instant ScheduledStartTime;
    Instant ScheduledEndTime;
    // Optional, unlike the enumerations in `SelvikEvent`: here an unset status is an empty
    // optional, so test for a value before comparing.
    std::optional<ScheduleSalesStatus> SalesStatus;
    Instant EndTime;

    static const FieldTable FIELDS;
};

/// An event as the signed-in user sees it.
struct SelvikEvent : Model<SelvikEvent> {
    Int32 Id;
    Text Title;
    Text CoverImageUrl;
    /// In coins.
    Int32 Price;
    // Starts at 0, meaning unset; without the braces a default-created event would hold an
    // indeterminate value.
    SelvikEventType Type{};
    Boolean HaveLottery;
    Text Description;
    SelvikEventPlace Place{};
    /// Names the downloadable content.
    Text AssetCode;
    Instant SalesStartTime;
    Instant SalesEndTime;
    Instant OpenTime;
    Instant StartTime;
    Instant EndTime;
    Instant SendoffStartTime;
    // 0 means that no status was given, while `NONE` is a status the service states. Code that
    // looks for "not applied" may meet either.
    SelvikEventEntryStatus EntryStatus{};
    Instant EntryStatusUpdateTime;
    Boolean HaveSendoff;
    Instant LotteryTime;
    Boolean Accepting;
    List<EventSchedule> Schedules;
    Int32 ContentCode;
    /// The service spells it this way.
    Text PurcahseNote;

    static const FieldTable FIELDS;
};

struct SelvikGetEventRequest : Model<SelvikGetEventRequest> {
    Int32 EventId;

    static const FieldTable FIELDS;
};

// The event itself may be missing even after a successful read, so check it before use.
struct SelvikGetEventsResponse : Model<SelvikGetEventsResponse> {
    std::optional<SelvikEvent> Event;

    static const FieldTable FIELDS;
};

struct SelvikListEventsRequest : Model<SelvikListEventsRequest> {
    // When left at 0 it is not sent, and the request names no kind of list.
    ListEventsRequestListEventsType ListEventsType{};
    Int32 PageSize;
    /// Empty for the first page.
    Text PageToken;

    static const FieldTable FIELDS;
};

struct SelvikListEventsResponse : Model<SelvikListEventsResponse> {
    List<SelvikEvent> Events;
    /// Empty after the last page.
    Text NextPageToken;

    static const FieldTable FIELDS;
};

struct SelvikGetEventBySerialCodeRequest : Model<SelvikGetEventBySerialCodeRequest> {
    Text SerialCode;

    static const FieldTable FIELDS;
};

struct SelvikGetEventsBySerialCodeResponse : Model<SelvikGetEventsBySerialCodeResponse> {
    std::optional<SelvikEvent> Event;

    static const FieldTable FIELDS;
};

struct SelvikRedeemSerialCodeRequest : Model<SelvikRedeemSerialCodeRequest> {
    Text SerialCode;

    static const FieldTable FIELDS;
};

struct SelvikRedeemSerialCodeResponse : Model<SelvikRedeemSerialCodeResponse> {
    std::optional<SelvikEvent> Event;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
