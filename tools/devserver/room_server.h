#pragma once

#include <memory>

namespace selvik::devserver {

class Service;

/// The rooms of the venue, on one loopback port number for both TCP and reliable UDP, with a thread of its own. A room
/// that has an audience gets a show host. Destruction hangs up on every client.
class RoomServer {
public:
    RoomServer();
    ~RoomServer();

    /// Puts the port into the knobs, adds the control calls, and starts serving.
    void Start(Service& service);

private:
    class Rooms;
    std::unique_ptr<Rooms> rooms;
};

}  // namespace selvik::devserver
