/*
 * Defines the field tables for events, their schedules and the calls that list, fetch and redeem
 * them. The rows give member pointers and flags but spell out no JSON names. Apart from rows
 * marked `WrittenFirst`, their order is also the order in the JSON.
 */
#include "api/models/event.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

// `SalesStatus` is fourth here and in `ToString`, but `WrittenFirst` puts it ahead of `Id` in the
// JSON. Reading does not depend on the order.
constinit const FieldTable EventSchedule::FIELDS = {
    Required<&Self::Id>(),
    Required<&Self::ScheduledStartTime>(),
    Required<&Self::ScheduledEndTime>(),
    Optional<&Self::SalesStatus>().WrittenFirst(),
    Optional<&Self::EndTime>(),
};

// The enumerations and most of the times are optional, so `Create` accepts an event without them;
// code that reads one must expect the same.
constinit const FieldTable SelvikEvent::FIELDS = {
    Required<&Self::Id>(),
    Required<&Self::Title>(),
    Required<&Self::CoverImageUrl>(),
    Required<&Self::Price>(),
    Optional<&Self::Type>(),
    Required<&Self::HaveLottery>(),
    Required<&Self::Description>(),
    Optional<&Self::Place>(),
    Required<&Self::AssetCode>(),
    Optional<&Self::SalesStartTime>(),
    Optional<&Self::SalesEndTime>(),
    Optional<&Self::OpenTime>(),
    Optional<&Self::StartTime>(),
    Optional<&Self::EndTime>(),
    Optional<&Self::SendoffStartTime>(),
    Optional<&Self::EntryStatus>(),
    Optional<&Self::EntryStatusUpdateTime>(),
    Required<&Self::HaveSendoff>(),
    Optional<&Self::LotteryTime>(),
    Required<&Self::Accepting>(),
    Optional<&Self::Schedules>(),
    Optional<&Self::ContentCode>(),
    Optional<&Self::PurcahseNote>(),
};

constinit const FieldTable SelvikGetEventRequest::FIELDS = {
    Required<&Self::EventId>(),
};

// `CheckRequired` reports a field whose JSON name is "event" as "_event".
constinit const FieldTable SelvikGetEventsResponse::FIELDS = {
    Required<&Self::Event>(),
};

// `PageToken` must be set even for the first page: pass an empty text, as an absent one makes
// `Create` throw.
constinit const FieldTable SelvikListEventsRequest::FIELDS = {
    Optional<&Self::ListEventsType>(),
    Required<&Self::PageSize>(),
    Required<&Self::PageToken>(),
};

constinit const FieldTable SelvikListEventsResponse::FIELDS = {
    Required<&Self::Events>(),
    Required<&Self::NextPageToken>(),
};

constinit const FieldTable SelvikGetEventBySerialCodeRequest::FIELDS = {
    Required<&Self::SerialCode>(),
};

constinit const FieldTable SelvikGetEventsBySerialCodeResponse::FIELDS = {
    Required<&Self::Event>(),
};

constinit const FieldTable SelvikRedeemSerialCodeRequest::FIELDS = {
    Required<&Self::SerialCode>(),
};

constinit const FieldTable SelvikRedeemSerialCodeResponse::FIELDS = {
    Required<&Self::Event>(),
};

}  // namespace selvik::api
