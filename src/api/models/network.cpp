#include "api/models/network.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikCheckServer::FIELDS = {
    Required<&Self::IpAddr>("ip_addr"),
    Required<&Self::Port>("port"),
};

constinit const FieldTable SelvikGetCheckServersResponse::FIELDS = {
    Required<&Self::CheckServers>("check_servers"),
};

constinit const FieldTable SelvikStreamingCheckServer::FIELDS = {
    Required<&Self::IpAddr>("ip_addr"),         Required<&Self::Port>("port"),
    Required<&Self::RoomId>("room_id"),         Required<&Self::PlayerId>("player_id"),
    Optional<&Self::RoomTicket>("room_ticket"),
};

constinit const FieldTable SelvikGetStreamingCheckServersResponse::FIELDS = {
    Required<&Self::StreamingCheckServers>("streaming_check_servers"),
};

}  // namespace selvik::api
