#include "api/models/event.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable EventSchedule::FIELDS = {
    Required<&Self::Id>("id"),
    Required<&Self::ScheduledStartTime>("scheduled_start_time"),
    Required<&Self::ScheduledEndTime>("scheduled_end_time"),
    Optional<&Self::SalesStatus>("sales_status").WrittenFirst(),
    Optional<&Self::EndTime>("end_time"),
};

constinit const FieldTable SelvikEvent::FIELDS = {
    Required<&Self::Id>("id"),
    Required<&Self::Title>("title"),
    Required<&Self::CoverImageUrl>("cover_image_url"),
    Required<&Self::Price>("price"),
    Optional<&Self::Type>("type"),
    Required<&Self::HaveLottery>("have_lottery"),
    Required<&Self::Description>("description"),
    Optional<&Self::Place>("place"),
    Required<&Self::AssetCode>("asset_code"),
    Optional<&Self::SalesStartTime>("sales_start_time"),
    Optional<&Self::SalesEndTime>("sales_end_time"),
    Optional<&Self::OpenTime>("open_time"),
    Optional<&Self::StartTime>("start_time"),
    Optional<&Self::EndTime>("end_time"),
    Optional<&Self::SendoffStartTime>("sendoff_start_time"),
    Optional<&Self::EntryStatus>("entry_status"),
    Optional<&Self::EntryStatusUpdateTime>("entry_status_update_time"),
    Required<&Self::HaveSendoff>("have_sendoff"),
    Optional<&Self::LotteryTime>("lottery_time"),
    Required<&Self::Accepting>("accepting"),
    Optional<&Self::Schedules>("schedules"),
    Optional<&Self::ContentCode>("content_code"),
    Optional<&Self::PurcahseNote>("purcahse_note"),
};

constinit const FieldTable SelvikGetEventRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
};

constinit const FieldTable SelvikGetEventsResponse::FIELDS = {
    Required<&Self::Event>("event"),
};

constinit const FieldTable SelvikListEventsRequest::FIELDS = {
    Optional<&Self::ListEventsType>("list_events_type"),
    Required<&Self::PageSize>("page_size"),
    Required<&Self::PageToken>("page_token"),
};

constinit const FieldTable SelvikListEventsResponse::FIELDS = {
    Required<&Self::Events>("events"),
    Required<&Self::NextPageToken>("next_page_token"),
};

constinit const FieldTable SelvikGetEventBySerialCodeRequest::FIELDS = {
    Required<&Self::SerialCode>("serial_code"),
};

constinit const FieldTable SelvikGetEventsBySerialCodeResponse::FIELDS = {
    Required<&Self::Event>("event"),
};

constinit const FieldTable SelvikRedeemSerialCodeRequest::FIELDS = {
    Required<&Self::SerialCode>("serial_code"),
};

constinit const FieldTable SelvikRedeemSerialCodeResponse::FIELDS = {
    Required<&Self::Event>("event"),
};

}  // namespace selvik::api
