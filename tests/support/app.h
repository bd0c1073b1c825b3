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
    /// The same, but it stays on the splash scene, for a test that opens what it wants by itself.
    void StartIdle();
    /// Ends the client, forgets all that a new process would not know, and starts it again.
    void Restart();

    /// Waits for the popup with that text, taps its button and waits until it has gone.
    void Answer(const std::string& textPart, std::string_view button = "OK");
    /// Lets pictures arrive and animations end before it saves the screen.
    void SaveAtRest(std::string_view name);
    /// Acts as the browser that the app opened for the social link: the user picks the sample account, and the
    /// provider sends the browser back to the app's loopback page.
    void ApproveSocialLinkInBrowser();

    DevServer server;
};

}  // namespace selvik
