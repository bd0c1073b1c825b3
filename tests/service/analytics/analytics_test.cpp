/*
 * Checks the usage log as it is written: the name of each event, its parameters in order and with
 * their types, and the user it is filed under. Events are logged through the Analytics functions
 * and read back through UsageEvents or from the file itself.
 */
#include "service/analytics/analytics.h"

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/device/usage_log.h"
#include "service/registry.h"
#include "service/session/user.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using namespace Analytics;
using testing::ElementsAre;

TEST(Analytics, WritesTypedParametersInOrder) {
    RegisterService();
    UserCache::Instance().UpdateUser({.SelvikId = "fan"});
    LogLoginSucceeded();
    // The log knows two modes: SingleEye and Swipe are both written as PLANE, BothEye as VR.
    LogJoinEvent(1, 107, VRType::SingleEye);
    LogFPS(59.5f, VRType::Swipe);
    LogStreamingFPS(30, VRType::BothEye);
    LogRealTimeServerError("host", 7000, "JoinRoomFailed");
    LogCloseUserPricingPopup(7, 300, true, false);
    // The line break must be escaped and the byte that is not valid UTF-8 replaced, or the entry
    // would not stay one readable line.
    LogStreamingCheckError("two\nlines \xff");
    LogSystemInfo();

    EXPECT_THAT(
        UsageEvents(),
        ElementsAre(
            "login_event {}", R"(join_event {"event_id":1,"player_id":107,"selvik_id":"fan","mode":"PLANE"})",
            R"(event_fps {"PLANE":59.5})", R"(streaming_fps {"VR":30.0})",
            R"(rt_error {"server_ip":"host","server_port":7000,"connection_status":"JoinRoomFailed","room_status":""})",
            R"(log_close_user_pricing_popup {"event_id":7,"coin":300,"checkbox":"on","closed_by":"cancel"})",
            "streming_error {\"error_type\":\"two\\nlines \uFFFD\"}",
            testing::ContainsRegex(R"(^systeminfo .*"resolution":"[0-9]+x[0-9]+")")));
    EXPECT_THAT(*ReadFile(UsageLog::File()), testing::HasSubstr(R"("user_id":"fan","event":"login_event")"));

    ForgetUser();
    LogGoToHome();
    // Brings the event into the file before it is read.
    UsageLog::Flush();
    EXPECT_THAT(*ReadFile(UsageLog::File()), testing::HasSubstr(R"("user_id":"","event":"gotohome")"));
}

TEST(Analytics, AFullFileIsSetAside) {
    // Exactly at the limit, so the next event must start a fresh file, where it stands alone.
    WriteFileAtomically(UsageLog::File(), std::string(UsageLog::MAX_FILE_BYTES, '\n'));
    LogGoToHome();
    EXPECT_THAT(UsageEvents(), ElementsAre("gotohome {}"));
}

}  // namespace
}  // namespace selvik
