#include "api/models/network.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikCheckServer::FIELDS = {
    Required<&Self::IpAddr>(),
    Required<&Self::Port>(),
};

constinit const FieldTable SelvikGetCheckServersResponse::FIELDS = {
    Required<&Self::CheckServers>(),
};

constinit const FieldTable SelvikStreamingCheckServer::FIELDS = {
    Required<&Self::IpAddr>(),   Required<&Self::Port>(),       Required<&Self::RoomId>(),
    Required<&Self::PlayerId>(), Optional<&Self::RoomTicket>(),
};

constinit const FieldTable SelvikGetStreamingCheckServersResponse::FIELDS = {
    Required<&Self::StreamingCheckServers>(),
};

}  // namespace selvik::api
