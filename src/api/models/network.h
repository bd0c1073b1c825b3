#pragma once

#include "api/model/model.h"

namespace selvik::api {

/// A realtime server that stands ready for a connectivity test.
struct SelvikCheckServer : Model<SelvikCheckServer> {
    Text IpAddr;
    Int32 Port;

    static const FieldTable FIELDS;
};

struct SelvikGetCheckServersResponse : Model<SelvikGetCheckServersResponse> {
    List<SelvikCheckServer> CheckServers;

    static const FieldTable FIELDS;
};

/// A room to join for a connectivity test.
struct SelvikStreamingCheckServer : Model<SelvikStreamingCheckServer> {
    Text IpAddr;
    Int32 Port;
    Text RoomId;
    Int32 PlayerId;
    /// Proves to the room server who joins.
    Text RoomTicket;

    static const FieldTable FIELDS;
};

struct SelvikGetStreamingCheckServersResponse : Model<SelvikGetStreamingCheckServersResponse> {
    List<SelvikStreamingCheckServer> StreamingCheckServers;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
