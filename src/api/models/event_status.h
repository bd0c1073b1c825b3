#pragma once

#include "api/model/model.h"
#include "api/models/enumerations.h"
#include "api/models/event.h"

namespace selvik::api {

/// The realtime room that the user is assigned to.
struct EventStatusEventRoom : Model<EventStatusEventRoom> {
    Int32 PlayerId;
    Text IpAddr;
    Int32 Port;
    /// An unsigned 64-bit number in decimal.
    Text RoomId;
    /// The user's position in the room's queue.
    Int32 Number;
    Int32 SceneId;
    Int32 ContentCode;
    Int32 DisplayNumber;
    Boolean DebugRoom;
    /// Proves to the room server who joins; kept from every other party.
    Text RoomTicket;

    static const FieldTable FIELDS;
};

/// The queue of the send-off after a live.
struct EventStatusSendoffStatus : Model<EventStatusSendoffStatus> {
    /// The position being served; 0 or less before the queue starts.
    Int32 CurrentNumber;
    /// Seconds for each person.
    Int32 Interval;
    /// Unless empty, shown in place of the queue.
    Text Message;

    static const FieldTable FIELDS;
};

/// The queue of the one-to-one talks; it reads like that of the send-off.
struct EventStatusTalkStatus : Model<EventStatusTalkStatus> {
    Int32 CurrentNumber;
    Int32 Interval;
    Text Message;

    static const FieldTable FIELDS;
};

/// An event under way: the user's rooms, and the state of its queues.
struct SelvikEventStatus : Model<SelvikEventStatus> {
    std::optional<SelvikEvent> Event;
    std::optional<EventStatusEventRoom> Room;
    std::optional<EventStatusSendoffStatus> SendoffStatus;
    std::optional<EventStatusEventRoom> SendoffRoom;
    std::optional<EventStatusTalkStatus> TalkStatus;

    static const FieldTable FIELDS;
};

struct SelvikGetEventStatusRequest : Model<SelvikGetEventStatusRequest> {
    Int32 EventId;
    Int32 EventScheduleId;

    static const FieldTable FIELDS;
};

struct SelvikAudience : Model<SelvikAudience> {
    Int32 PlayerId;
    Int32 Number;
    Text IconUrl;
    Text Nickname;
    Text NicknameKana;
    Text TwitterName;
    Int32 Penlight;

    static const FieldTable FIELDS;
};

struct SelvikAudienceParams : Model<SelvikAudienceParams> {
    Int32 EventId;
    SelvikEventRoomType Type{};
    /// The colour, counted from 1.
    Int32 Penlight;

    static const FieldTable FIELDS;
};

struct SelvikListAudiencesRequest : Model<SelvikListAudiencesRequest> {
    Int32 EventId;
    Int32 EventScheduleId;

    static const FieldTable FIELDS;
};

struct SelvikListAudiencesResponse : Model<SelvikListAudiencesResponse> {
    List<SelvikAudience> Audiences;

    static const FieldTable FIELDS;
};

/// Asks for an object to be created in the user's realtime room.
struct SelvikInstantiateRequest : Model<SelvikInstantiateRequest> {
    Int32 EventId;
    SelvikEventRoomType Type{};
    Text PrefabName;
    Bytes Param;
    Int32 EventScheduleId;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
