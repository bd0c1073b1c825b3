#pragma once

#include <memory>

#include "devserver/http.h"

namespace selvik::devserver {

/// HTTP on a free loopback port, with a thread for each connection, so that stalled requests never starve others.
/// Destruction hangs up on every client and waits for the running handlers.
class Listener {
public:
    Listener();
    ~Listener();

    int Port() const;
    void Start(Handler handler);

private:
    class Connections;
    std::unique_ptr<Connections> connections;
};

}  // namespace selvik::devserver
