#include "api/models/ticket.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikTicket::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Required<&Self::Title>("title"),
    Required<&Self::CoverImageUrl>("cover_image_url"),
    Required<&Self::Price>("price"),
    Optional<&Self::Type>("type"),
    Required<&Self::HaveLottery>("have_lottery"),
    Required<&Self::Description>("description"),
    Optional<&Self::Place>("place"),
    Required<&Self::EventScheduleId>("event_schedule_id"),
    Required<&Self::OpenTime>("open_time"),
    Required<&Self::StartTime>("start_time"),
    Required<&Self::ScheduledEndTime>("scheduled_end_time"),
    Optional<&Self::EndTime>("end_time"),
    Required<&Self::SalesStartTime>("sales_start_time"),
    Required<&Self::SalesEndTime>("sales_end_time"),
    Optional<&Self::EntryStatus>("entry_status"),
    Required<&Self::ContentCode>("content_code"),
    Required<&Self::HaveSendoff>("have_sendoff"),
    Required<&Self::AssetCode>("asset_code"),
};

constinit const FieldTable SelvikListTicketsRequest::FIELDS = {
    Required<&Self::PageSize>("page_size"),
    Required<&Self::PageToken>("page_token"),
};

constinit const FieldTable SelvikListTicketsResponse::FIELDS = {
    Required<&Self::Tickets>("tickets"),
    Required<&Self::NextPageToken>("next_page_token"),
};

constinit const FieldTable SelvikEntryEventRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Optional<&Self::Store>("store"),
    Optional<&Self::EventScheduleId>("event_schedule_id"),
};

constinit const FieldTable SelvikEntryEventResponse::FIELDS = {
    Required<&Self::Event>("event"),
    Required<&Self::PointBalance>("point_balance"),
};

constinit const FieldTable SelvikEnterEventRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
};

constinit const FieldTable SelvikEnterEventResponse::FIELDS = {
    Required<&Self::IconUrls>("icon_urls"),
    Required<&Self::Heart>("heart"),
    Required<&Self::Uuids>("uuids"),
    Required<&Self::GiftPrices>("gift_prices"),
};

}  // namespace selvik::api
