/*
 * Starts, restarts and ends the whole client for a test, and adds the waits that its popups and
 * pictures need. Construction fixes an order: first the stepped clock, then the server that reads
 * it, then the settings that point the client to that server. Start or StartIdle may follow only
 * after that.
 */
#include "support/app.h"

#include <gmock/gmock.h>

#include "app/start_up.h"
#include "core/app/application_initializer.h"
#include "core/loading/loading_director.h"
#include "core/popups/base_popup.h"
#include "core/widgets/common_button.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/device/settings.h"
#include "platform/http/http.h"
#include "platform/scene/frame.h"
#include "platform/ui/image.h"
#include "service/coins/point_balance.h"
#include "service/coins/purchase_manager.h"
#include "service/gateway/api_common.h"
#include "shell/launch/splash_scene.h"
#include "support/fake_device.h"

namespace selvik {
namespace {

/// The server times its events from the moment it starts.
DevServer ServerOnSteppedClock() {
    // A test that has already set its own time keeps it.
    if (!Clock::IsTakenOver()) Clock::TakeOver(Clock::UtcNow());
    return {};
}

}  // namespace

App::App(std::string journey) : Driver(std::move(journey)), server(ServerOnSteppedClock()) {
    Log::SetVerbose(true);
    // Replaces the settings as a whole, so a test's own changes must come after the constructor.
    Settings::Current() = Settings::Load(server.SettingsFile());
}

// The body runs before the members are destroyed, so the client shuts down while the server still
// exists.
App::~App() { Frame::Shutdown(); }

void App::Start() {
    StartUp();
    StepFrames();
}

void App::StartIdle() {
    StartUp();
    // Switched off before the first step, so that the splash does not move on to the next scene.
    FindComponent<SplashSceneController>()->SetEnabled(false);
    StepFrames();
}

void App::Restart() {
    // The client ends before its caches are emptied, so nothing running can fill them again. The
    // server is left alone and keeps its state.
    Frame::Shutdown();
    APICommon::ClearAccessToken();
    UserCache::Clear();
    PointBalanceCache::Clear();
    SelvikProductListCache::Clear();
    IAPurchaseMobileManager::Clear();
    UiInput::SetEnabled(true);
    ApplicationInitializer::isInitialized = false;
    Start();
}

void App::Answer(const std::string& textPart, std::string_view button) {
    WaitUntil(textPart, [&] { return SeesTextContaining(textPart); });
    Tap(button);
    // Twice the length of a popup's animation leaves room for it to close.
    StepSeconds(BasePopup::ANIM_DURATION * 2);
}

void App::SaveAtRest(std::string_view name) {
    const auto isAtRest = [] {
        // A black image is taken for a picture that has not arrived yet.
        const auto isBlack = [](const Image* image) { return image->GetColor() == Color::Black(); };
        return !FindComponent<LoadingCircle>() && std::ranges::none_of(FindComponents<Image>(), isBlack);
    };
    WaitUntil("the screen to come to rest", isAtRest);
    StepSeconds(CommonButton::INTERVAL);
    // Something new may have begun to load during the pause, so one quiet moment is not trusted.
    WaitUntil("the screen to come to rest again", isAtRest);
    Save(name);
}

void App::ApproveSocialLinkInBrowser() {
    auto& opened = FakeDevice::Current().openedUrls;
    WaitUntil("the browser", [&] { return !opened.empty(); });
    // Copied, because the list is cleared below so that a later call waits for a new page.
    const std::string page = opened.back();
    ASSERT_THAT(page, testing::HasSubstr("/social/oauth/authorize?oauth_token="));
    opened.clear();
    // The token is what follows the first equals sign: "...?oauth_token=abc" gives "abc".
    const auto answered =
        server.Get("/social/oauth/authorize/approve?user_id=783214&oauth_token=" + page.substr(page.find('=') + 1));
    ASSERT_EQ(answered.status, 302) << answered.body;
    // The redirect is followed by hand, as the browser would do it.
    EXPECT_EQ(FetchHttp({.url = answered.headers.at("Location")}).status, 200);
}

}  // namespace selvik
