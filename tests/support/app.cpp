#include "support/app.h"

#include "app/start_up.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/device/settings.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

/// The server times its events from the moment it starts.
DevServer ServerOnSteppedClock() {
    if (!Clock::IsTakenOver()) Clock::TakeOver(Clock::UtcNow());
    return {};
}

}  // namespace

App::App(std::string journey) : Driver(std::move(journey)), server(ServerOnSteppedClock()) {
    Log::SetVerbose(true);
    Settings::Current() = Settings::Load(server.SettingsFile());
}

App::~App() { Frame::Shutdown(); }

void App::Start() {
    StartUp();
    StepFrames();
}

}  // namespace selvik
