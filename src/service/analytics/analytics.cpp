/*
 * Turns app events into usage log records, each function fixing one event name and its parameter
 * keys. The small helpers keep the shared parameters spelt alike: `Mode` for the view and `Event`
 * for the event id. The functions keep no state of their own; the user id is handed to `UsageLog`
 * at login and replaced with an empty one by `ForgetUser`.
 */
#include "service/analytics/analytics.h"

#include <fmt/format.h>

#include "platform/device/system_info.h"
#include "platform/device/usage_log.h"
#include "platform/render/screen.h"
#include "platform/render/screen_info.h"
#include "service/session/user.h"
#include "service/wiring/implements_factory.h"

namespace selvik::Analytics {
namespace {

using UsageLog::Record;

// Any view other than `BothEye` counts as "PLANE".
const char* ViewName(VRType view) { return view == VRType::BothEye ? "VR" : "PLANE"; }
UsageLog::Parameter Mode(VRType view) { return {"mode", ViewName(view)}; }
UsageLog::Parameter Event(int eventId) { return {"event_id", eventId}; }

// Asks the use case anew at each call, and gives an empty string when there is no user.
std::string UserId() {
    const auto user = ImplementsFactory::Create<IGetUserUseCase>()->Execute({}).Get();
    return user ? user->SelvikId : "";
}

}  // namespace

void LogSystemInfo() {
    const auto screen = ScreenInfo::Current();
    // Converted to whole pixels, so the resolution reads like "1920x1080" without fractions.
    const glm::ivec2 size(Screen::Size());
    const auto& system = SystemInfo::Current();
    Record("systeminfo", {{"memory", system.memoryMegabytes},
                          {"cpu", system.processorType},
                          {"core", system.processorCount},
                          {"frequency", system.processorMegahertz},
                          {"resolution", fmt::format("{}x{}", size.x, size.y)},
                          {"dpi", screen.dotsPerInch},
                          {"refresh_rate", screen.refreshRate},
                          {"gpu", screen.gpuName},
                          {"gpu_version", screen.gpuVersion}});
}

void LogLoginSucceeded() {
    // The id is set before the record, so that the login event already comes after it.
    UsageLog::SetUserId(UserId());
    Record("login_event");
}

void ForgetUser() { UsageLog::SetUserId(""); }

// One row for each event. Reports are built on these names, so they stay as they are spelt.
// clang-format off
void LogEntryEvent(int id)                      { Record("entry_event", {Event(id)}); }
// The slot is reported under the key "schedule_id".
void LogEntryEventSchedule(int id, int slot)    { Record("entry_event_schedule", {Event(id), {"schedule_id", slot}}); }
void LogOpenUserPricingPopup(int id)            { Record("log_open_user_pricing_popup", {Event(id)}); }
void LogMicCheck(std::string result)            { Record("mic_check", {{"mic_check_result", result}}); }
void LogJoinWelcomeLive(VRType view)            { Record("welcomelive", {Mode(view)}); }
void LogGoToHome()                              { Record("gotohome"); }
void LogChangePosition(int index)               { Record("change_position", {{"position", index}}); }
void LogChangeViewMode(VRType view)             { Record("change_view_mode", {Mode(view)}); }
void LogEventRecenter(VRType view)              { Record("recenter", {Mode(view)}); }
void LogPenlightChangeColor(int index)          { Record("penlight_change_color", {{"penlight_color", index}}); }
void LogGiftComment(int id, int price)          { Record("gift_comment", {Event(id), {"price", price}}); }
void LogStamp(int id, int stamp)                { Record("log_stamp", {Event(id), {"stamp_id", stamp}}); }
// The view name is the key here and not a value: 60 frames in VR give {"VR": 60}, with no "mode"
// parameter. A reader of this event has to look for either "VR" or "PLANE". `LogStreamingFPS` does
// the same.
void LogFPS(float rate, VRType view)            { Record("event_fps", {{ViewName(view), rate}}); }
void LogStreamingFPS(float rate, VRType view)   { Record("streaming_fps", {{ViewName(view), rate}}); }
void LogStreamingCheck(VRType view)             { Record("enter_streaming_check", {Mode(view)}); }
void LogStreamingCheckError(std::string error)  { Record("streming_error", {{"error_type", error}}); }
void LogStreamingCheckReceiveCount(int count)   { Record("streaming_receive_count", {{"count", count}}); }

// Carries the user id as a parameter of its own, besides the one that `LogLoginSucceeded` sets for
// the log. It is looked up at the moment of joining and is empty without a user.
void LogJoinEvent(int id, int player, VRType view)
    { Record("join_event", {Event(id), {"player_id", player}, {"selvik_id", UserId()}, Mode(view)}); }
void LogStartGreetingEvent(int id, int order, VRType view)
    { Record("join_greeting", {Event(id), {"order", order}, Mode(view)}); }
// Every type but `Free` is reported as "Fixed", so a new `CommentType` would be counted there
// until it gets its own word.
void LogComment(int id, CommentType type)
    { Record("log_comment", {Event(id), {"comment_type", type == CommentType::Free ? "Free" : "Fixed"}}); }
// The two flags are sent as words: a ticked box closed by OK gives "on" and "ok", an unticked one
// that was cancelled "off" and "cancel".
void LogCloseUserPricingPopup(int id, int coins, bool isCheckboxOn, bool isClosedByOk)
    { Record("log_close_user_pricing_popup", {Event(id), {"coin", coins}, {"checkbox", isCheckboxOn ? "on" : "off"},
                                              {"closed_by", isClosedByOk ? "ok" : "cancel"}}); }
// `host` is sent as it is given, under the key "server_ip".
void LogRealTimeServerError(std::string host, int port, std::string connectionStatus, std::string roomStatus)
    { Record("rt_error", {{"server_ip", host}, {"server_port", port}, {"connection_status", connectionStatus},
                          {"room_status", roomStatus}}); }
// Uses the same server keys as "rt_error", so that an error and its end can be matched by host and
// port.
void LogRealTimeServerErrorFixed(std::string host, int port)
    { Record("rt_fixed", {{"server_ip", host}, {"server_port", port}}); }
// clang-format on

}  // namespace selvik::Analytics
