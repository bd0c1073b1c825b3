#include "api/models/event_status.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable EventStatusEventRoom::FIELDS = {
    Required<&Self::PlayerId>("player_id"),
    Required<&Self::IpAddr>("ip_addr"),
    Required<&Self::Port>("port"),
    Required<&Self::RoomId>("room_id"),
    Required<&Self::Number>("number"),
    Optional<&Self::SceneId>("scene_id"),
    Required<&Self::ContentCode>("content_code"),
    Required<&Self::DisplayNumber>("display_number"),
    Required<&Self::DebugRoom>("debug_room"),
    Optional<&Self::RoomTicket>("room_ticket"),
};

constinit const FieldTable EventStatusSendoffStatus::FIELDS = {
    Required<&Self::CurrentNumber>("current_number"),
    Required<&Self::Interval>("interval"),
    Required<&Self::Message>("message"),
};

constinit const FieldTable EventStatusTalkStatus::FIELDS = {
    Required<&Self::CurrentNumber>("current_number"),
    Required<&Self::Interval>("interval"),
    Required<&Self::Message>("message"),
};

constinit const FieldTable SelvikEventStatus::FIELDS = {
    Required<&Self::Event>("event"),
    Optional<&Self::Room>("room"),
    Optional<&Self::SendoffStatus>("sendoff_status"),
    Optional<&Self::SendoffRoom>("sendoff_room"),
    Optional<&Self::TalkStatus>("talk_status"),
};

constinit const FieldTable SelvikGetEventStatusRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Optional<&Self::EventScheduleId>("event_schedule_id"),
};

constinit const FieldTable SelvikAudience::FIELDS = {
    Required<&Self::PlayerId>("player_id"),         Required<&Self::Number>("number"),
    Required<&Self::IconUrl>("icon_url"),           Required<&Self::Nickname>("nickname"),
    Required<&Self::NicknameKana>("nickname_kana"), Required<&Self::TwitterName>("twitter_name"),
    Required<&Self::Penlight>("penlight"),
};

constinit const FieldTable SelvikAudienceParams::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Optional<&Self::Type>("type"),
    Required<&Self::Penlight>("penlight"),
};

constinit const FieldTable SelvikListAudiencesRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Optional<&Self::EventScheduleId>("event_schedule_id"),
};

constinit const FieldTable SelvikListAudiencesResponse::FIELDS = {
    Required<&Self::Audiences>("audiences"),
};

constinit const FieldTable SelvikInstantiateRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Optional<&Self::Type>("type"),
    Required<&Self::PrefabName>("prefab_name"),
    Optional<&Self::Param>("param"),
    Optional<&Self::EventScheduleId>("event_schedule_id"),
};

}  // namespace selvik::api
