#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/room/wire.h"

namespace selvik {

/// One open or opening connection to a room server, whatever carries it. It works on a thread of its own and
/// reports there; once it is destroyed, nothing more is reported.
class RoomLink {
public:
    struct Events {
        /// The transport is up; the protocol's handshake is the client's to make.
        std::function<void()> opened;
        /// With about how many bytes of memory the decoded message takes.
        std::function<void(wire::Message, std::size_t)> received;
        /// Once, for a connection that could not be made or that went.
        std::function<void(ConnectErrorCode)> closed;
    };

    virtual ~RoomLink() = default;
    /// Any thread. A message that `wire::IsUnreliable` allows is sent so that it never holds up the others.
    virtual void Send(const wire::Message& message) = 0;
};

using RoomLinkMaker = std::function<std::unique_ptr<RoomLink>(Zrk::ZrkConnectionType type, const std::string& host,
                                                              int port, RoomLink::Events events)>;

namespace RoomLinks {

std::unique_ptr<RoomLink> OpenEnet(const std::string& host, int port, RoomLink::Events events);
std::unique_ptr<RoomLink> OpenTcp(const std::string& host, int port, RoomLink::Events events);

/// Puts another way of connecting in place of the sockets, for tests that play the server in memory. Empty goes
/// back to the sockets.
void SetMaker(RoomLinkMaker maker);

}  // namespace RoomLinks
}  // namespace selvik
