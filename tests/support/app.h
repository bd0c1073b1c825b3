#pragma once

#include "support/dev_server.h"
#include "support/driver.h"

namespace selvik {

/// The whole client, offscreen, against a development server of its own, on a clock that the test steps. It is also
/// the driver. The log stays on, so that a failure shows its cause. One in a test.
///
///     App app("login");
///     app.server.SetCoins(0);
///     app.Start();
///     app.Tap("ログイン");
class App : public Driver {
public:
    explicit App(std::string journey);
    ~App();

    /// Runs the program's own start-up. Until then the test may prepare the server, the settings and the data folder.
    void Start();

    DevServer server;
};

}  // namespace selvik
