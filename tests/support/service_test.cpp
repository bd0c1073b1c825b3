/*
 * Connects the service layer to a development server and runs asynchronous work to its end by
 * stepping frames. The fixture loads the server's settings before it sets the service up and signs
 * in, and it shuts the frames down while the server still lives.
 */
#include "support/service_test.h"

#include "platform/device/preferences.h"
#include "platform/device/settings.h"
#include "platform/scene/frame.h"
#include "platform/tasks/routine.h"
#include "service/coins/point_balance.h"
#include "service/gateway/api_common.h"
#include "service/registry.h"
#include "service/session/user.h"
#include "service/session/user_session_cache.h"

namespace selvik {
namespace {

// Keeps the error for Await to throw on the test's own stack; `error` must outlive the routine.
Routine KeepError(Routine routine, std::exception_ptr* error) {
    try {
        co_await routine;
    } catch (...) {
        *error = std::current_exception();
    }
}

}  // namespace

ServiceTest::SteppedClock::SteppedClock() {
    if (!Clock::IsTakenOver()) Clock::TakeOver(Clock::UtcNow());
}

ServiceTest::ServiceTest() {
    Settings::Current() = Settings::Load(server.SettingsFile());
    RegisterService();
    APICommon::Setup();
    SignIn();
}

ServiceTest::~ServiceTest() { Frame::Shutdown(); }

void SignIn(DevServer& server) {
    const auto tokens = server.IssueTokens();
    // The tokens are both stored and put to use for the calls that follow.
    UserSessionCache::SaveSelvikToken(tokens.access, tokens.refresh, tokens.validDuration);
    APICommon::SetAccessToken(tokens.access);
    auto account = server.Account();
    UserCache::Instance().UpdateUser(
        {account["selvik_id"], account["email"], account["nickname"], account["nickname_kana"]});
    PointBalanceCache::Instance().SavePointBalance({.Paid = server.Coins()});
}

void ServiceTest::SignOut() {
    APICommon::ClearAccessToken();
    PointBalanceCache::Clear();
    UserCache::Clear();
    Preferences::DeleteAll();
}

void Await(Routine routine) {
    std::exception_ptr error;
    const auto running = Routines::Start(KeepError(std::move(routine), &error));
    const auto ended = StepUntil([&] { return running.IsDone(); });
    // After a timeout the routine still points at `error` in this frame, so it is stopped before
    // anything is thrown.
    running.Stop();
    if (!ended) throw std::runtime_error(ended.message());
    if (error) std::rethrow_exception(error);
}

}  // namespace selvik
