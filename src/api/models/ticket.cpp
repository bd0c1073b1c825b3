#include "api/models/ticket.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikTicket::FIELDS = {
    Required<&Self::EventId>(),     Required<&Self::Title>(),          Required<&Self::CoverImageUrl>(),
    Required<&Self::Price>(),       Optional<&Self::Type>(),           Required<&Self::HaveLottery>(),
    Required<&Self::Description>(), Optional<&Self::Place>(),          Required<&Self::EventScheduleId>(),
    Required<&Self::OpenTime>(),    Required<&Self::StartTime>(),      Required<&Self::ScheduledEndTime>(),
    Optional<&Self::EndTime>(),     Required<&Self::SalesStartTime>(), Required<&Self::SalesEndTime>(),
    Optional<&Self::EntryStatus>(), Required<&Self::ContentCode>(),    Required<&Self::HaveSendoff>(),
    Required<&Self::AssetCode>(),
};

constinit const FieldTable SelvikListTicketsRequest::FIELDS = {
    Required<&Self::PageSize>(),
    Required<&Self::PageToken>(),
};

constinit const FieldTable SelvikListTicketsResponse::FIELDS = {
    Required<&Self::Tickets>(),
    Required<&Self::NextPageToken>(),
};

constinit const FieldTable SelvikEntryEventRequest::FIELDS = {
    Required<&Self::EventId>(),
    Optional<&Self::Store>(),
    Optional<&Self::EventScheduleId>(),
};

constinit const FieldTable SelvikEntryEventResponse::FIELDS = {
    Required<&Self::Event>(),
    Required<&Self::PointBalance>(),
};

constinit const FieldTable SelvikEnterEventRequest::FIELDS = {
    Required<&Self::EventId>(),
};

constinit const FieldTable SelvikEnterEventResponse::FIELDS = {
    Required<&Self::IconUrls>(),
    Required<&Self::Heart>(),
    Required<&Self::Uuids>(),
    Required<&Self::GiftPrices>(),
};

}  // namespace selvik::api
