/*
 * Defines the field tables for the live state of an event: its rooms, the progress of talk and
 * send-off, the audience, and the request to instantiate a prefab. Several requests take an
 * optional `EventScheduleId` beside the required `EventId`, so `Create` accepts them without a
 * schedule.
 */
#include "api/models/event_status.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable EventStatusEventRoom::FIELDS = {
    Required<&Self::PlayerId>(),    Required<&Self::IpAddr>(),        Required<&Self::Port>(),
    Required<&Self::RoomId>(),      Required<&Self::Number>(),        Optional<&Self::SceneId>(),
    Required<&Self::ContentCode>(), Required<&Self::DisplayNumber>(), Required<&Self::DebugRoom>(),
    Optional<&Self::RoomTicket>(),
};

constinit const FieldTable EventStatusSendoffStatus::FIELDS = {
    Required<&Self::CurrentNumber>(),
    Required<&Self::Interval>(),
    Required<&Self::Message>(),
};

// Has the same rows in the same order as `EventStatusSendoffStatus`; a member added to one is not
// added to the other.
constinit const FieldTable EventStatusTalkStatus::FIELDS = {
    Required<&Self::CurrentNumber>(),
    Required<&Self::Interval>(),
    Required<&Self::Message>(),
};

// Only the event is required, so a status without any room or progress still passes `Create`; test
// each part before use.
constinit const FieldTable SelvikEventStatus::FIELDS = {
    Required<&Self::Event>(),       Optional<&Self::Room>(),       Optional<&Self::SendoffStatus>(),
    Optional<&Self::SendoffRoom>(), Optional<&Self::TalkStatus>(),
};

constinit const FieldTable SelvikGetEventStatusRequest::FIELDS = {
    Required<&Self::EventId>(),
    Optional<&Self::EventScheduleId>(),
};

// `Required` binds code that builds an audience with `Create`. One read from a reply may still
// lack a name or icon.
constinit const FieldTable SelvikAudience::FIELDS = {
    Required<&Self::PlayerId>(), Required<&Self::Number>(),       Required<&Self::IconUrl>(),
    Required<&Self::Nickname>(), Required<&Self::NicknameKana>(), Required<&Self::TwitterName>(),
    Required<&Self::Penlight>(),
};

constinit const FieldTable SelvikAudienceParams::FIELDS = {
    Required<&Self::EventId>(),
    Optional<&Self::Type>(),
    Required<&Self::Penlight>(),
};

constinit const FieldTable SelvikListAudiencesRequest::FIELDS = {
    Required<&Self::EventId>(),
    Optional<&Self::EventScheduleId>(),
};

constinit const FieldTable SelvikListAudiencesResponse::FIELDS = {
    Required<&Self::Audiences>(),
};

// Rows run left to right, then down. If `EventId` and `PrefabName` are both absent, `Create` names
// `EventId`.
constinit const FieldTable SelvikInstantiateRequest::FIELDS = {
    Required<&Self::EventId>(),         Optional<&Self::Type>(),
    Required<&Self::PrefabName>(),      Optional<&Self::Param>(),
    Optional<&Self::EventScheduleId>(),
};

}  // namespace selvik::api
