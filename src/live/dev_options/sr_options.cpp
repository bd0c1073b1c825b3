/*
 * Gives the debug options panel its pages and carries out what their entries read, write and
 * start. Each option object is created by the first call of its Instance and then shared, so the
 * panel's callbacks and other callers work on the same one. The setters that use the preference
 * store write straight through to it and their getters read it again on each call, so these
 * objects hold no copy that could go stale. RegisterDevOptionPages binds the entries to the
 * objects. The stress test alone goes on after its call returns, as a routine that runs on the
 * voice object.
 */
#include "live/dev_options/sr_options.h"

#include "core/content/ip_define.h"
#include "core/log/live_debug.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/dev_options/local_server_setting_cache.h"
#include "live/dev_options/memory_snapshot_util.h"
#include "live/dev_options/viewing_method_scene.h"
#include "platform/base/log.h"
#include "platform/debug/debug_options.h"
#include "platform/debug/debug_options_panel.h"
#include "platform/device/preferences.h"
#include "platform/device/settings.h"
#include "platform/room/convert_template_parameter.h"
#include "platform/scene/search.h"
#include "realtime/voice/greeting_voice_chat.h"
#include "service/clients/event_service_api_client.h"
#include "service/gateway/api_common.h"

namespace selvik {
namespace {

/// The count is read before each request, so that the developer can change it while the requests go out.
Routine RequestDummyObjects(int eventId, std::optional<int> scheduleId) {
    // Built once before the loop, because each dummy object is asked for with the same placement
    // and only the number of requests varies.
    const auto parameter =
        ConvertTemplateParameter::ConvertToBinary(InstantiateType::Resources, Vec3(0), Quat(1, 0, 0, 0));
    // With PersonCount at 10 and lowered to 4 while i is 5, the next check is 6 < 4 and the loop
    // ends after six requests; raised to 12 instead, it runs on to twelve. A count of zero or less
    // sends nothing.
    for (int i = 0; i < SRPerformanceTest::Instance().PersonCount; ++i) {
        // Only the load matters; what the service answers is not looked at.
        co_await APICommon::StartApi(EventServiceApiClient::InstantiateRequest, eventId,
                                     api::SelvikEventRoomType::SENDOFF,
                                     std::string(SRPerformanceTest::DUMMY_OBJECT_TEMPLATE), parameter, scheduleId);
        // The request above is awaited too, so one run of this routine has one request open at a
        // time and starts at most one a frame. A second press of the action starts a second run
        // beside the first, with its own i but the same PersonCount.
        co_await NextFrame();
    }
}

}  // namespace

// A function-local static is built once, on the first call, and lives until the process ends. The
// page callbacks rely on this, since they keep references to the instance long after registration
// has returned.
SROptionAccessToken& SROptionAccessToken::Instance() {
    static SROptionAccessToken instance;
    return instance;
}
std::string SROptionAccessToken::AssetsToken() const { return Preferences::GetString(ASSETS_TOKEN_KEY); }
void SROptionAccessToken::SetAssetsToken(const std::string& value) { Preferences::SetString(ASSETS_TOKEN_KEY, value); }
std::string SROptionAccessToken::OverwirteBranch() const { return Preferences::GetString(OVERWRITE_BRANCH_KEY); }
void SROptionAccessToken::SetOverwirteBranch(const std::string& value) {
    Preferences::SetString(OVERWRITE_BRANCH_KEY, value);
}

SROptionOther& SROptionOther::Instance() {
    static SROptionOther instance;
    return instance;
}
// Reads and writes the LiveDebug switch itself and not the preference store, so a change takes
// effect at once and this class keeps no record of it.
bool SROptionOther::OutputLog() const { return LiveDebug::OutputLog; }
void SROptionOther::SetOutputLog(bool value) { LiveDebug::OutputLog = value; }

SROptionRealTimeServer& SROptionRealTimeServer::Instance() {
    static SROptionRealTimeServer instance;
    return instance;
}
std::string SROptionRealTimeServer::RealTimeServerAddress() const {
    return LocalServerSettingCacheForMobile::GetHostIP();
}
void SROptionRealTimeServer::SetRealTimeServerAddress(const std::string& value) {
    LocalServerSettingCacheForMobile::SetHostIP(value);
}
// Without a stored id this gives DEFAULT_LOCAL_PLAYER_ID, 1050. goEventScene reads it when it
// fills in the connection, so a change made before that point counts for the next entry.
int SROptionRealTimeServer::LocalPlayerID() const {
    return Preferences::GetInt(LOCAL_PLAYER_ID_KEY, DEFAULT_LOCAL_PLAYER_ID);
}
void SROptionRealTimeServer::SetLocalPlayerID(int value) { Preferences::SetInt(LOCAL_PLAYER_ID_KEY, value); }
std::string SROptionRealTimeServer::IpName() const { return Preferences::GetString(IP_NAME_KEY); }
// An empty value skips the check, so the developer can go back to the installed title. A refused
// value returns before the write and leaves the earlier title in the store. The option page
// ignores the result, so there the log line is what tells of the refusal.
bool SROptionRealTimeServer::SetIpName(const std::string& value) {
    if (!value.empty() && !IPDefine::IsValidIPName(value)) {
        LiveDebug::LogError("Not a content title: " + value);
        return false;
    }
    Preferences::SetString(IP_NAME_KEY, value);
    return true;
}
// Falls back to DEFAULT_CONTENT_CODE, 1, while nothing is stored. No check is made here that a
// live exists for the code; goEventScene finds that out and shows a message.
int SROptionRealTimeServer::ContentCode() const { return Preferences::GetInt(CONTENT_CODE_KEY, DEFAULT_CONTENT_CODE); }
void SROptionRealTimeServer::SetContentCode(int value) { Preferences::SetInt(CONTENT_CODE_KEY, value); }

// Hide is called only while the panel is up, so this can also be called from code that runs with
// the panel closed.
void SROptionRealTimeServer::MoveToViewingMethodScene() {
    SelvikSceneManager::Instance().ChangeScene<ViewingMethodSceneController>({}, true);
    if (DebugOptionsPanel::IsVisible()) DebugOptionsPanel::Hide();
}

SROptionOsmarindLogin& SROptionOsmarindLogin::Instance() {
    static SROptionOsmarindLogin instance;
    return instance;
}
// An empty stored id counts as none, so clearing the field brings the `testLoginId` setting back.
// The page's getter goes through here as well and therefore gives the value in effect, not the
// bare stored one.
std::string SROptionOsmarindLogin::OsmarindLoginId() const {
    const auto stored = Preferences::GetString(LOGIN_ID_KEY);
    return stored.empty() ? Settings::Current().testLoginId : stored;
}
void SROptionOsmarindLogin::SetOsmarindLoginId(const std::string& value) {
    Preferences::SetString(LOGIN_ID_KEY, value);
}
// The fallback is decided apart from that of the id: a stored id with no stored password is paired
// with the password from the settings.
std::string SROptionOsmarindLogin::OsmarindLoginPass() const {
    const auto stored = Preferences::GetString(LOGIN_PASS_KEY);
    return stored.empty() ? Settings::Current().testLoginPassword : stored;
}
void SROptionOsmarindLogin::SetOsmarindLoginPass(const std::string& value) {
    Preferences::SetString(LOGIN_PASS_KEY, value);
}

SRPerformanceTest& SRPerformanceTest::Instance() {
    static SRPerformanceTest instance;
    return instance;
}

void SRPerformanceTest::CreateDummyVoiceChatObject() {
    // Finding this component is the test for being in a talk room, and the same object then
    // carries the routine.
    auto* voiceObject = FindComponent<GreetingVoiceChatMobileObjectController>();
    if (!voiceObject) {
        Log::Warning(NOT_IN_TALK_ROOM);
        return;
    }
    // The option supplies the event id that each request needs; without one the action ends with
    // no message.
    const auto* option = InGameOptionObject::Option();
    if (!option) return;
    // The ids are passed by value into the routine, so it does not hold on to the option while the
    // requests go out.
    voiceObject->StartRoutine(RequestDummyObjects(option->EventID, option->EventScheduleID));
}

// The path that Take returns is dropped here, so the Profiler folder is the place to look for the
// result.
void SRPerformanceTest::DumpMemory() { MemorySnapshotUtil::Take(); }

// Each value entry pairs a getter with a setter, and the panel calls them after this function has
// returned. The lambdas capture local references by reference, which stays valid because those
// refer to the static instances and not to anything on this stack. A captured local value would
// dangle instead.
void RegisterDevOptionPages() {
    using namespace DebugOptions;
    auto& token = SROptionAccessToken::Instance();
    constexpr auto* ASSETS = SROptionAccessToken::ASSET_DOWNLOAD_CATEGORY;
    AddPage({"SROptionAccessToken",
             {Text(
                  ASSETS, "AssetsToken", [&token] { return token.AssetsToken(); },
                  [&token](const std::string& value) { token.SetAssetsToken(value); }, true),
              Text(
                  ASSETS, "OverwirteBranch", [&token] { return token.OverwirteBranch(); },
                  [&token](const std::string& value) { token.SetOverwirteBranch(value); })}});

    auto& other = SROptionOther::Instance();
    AddPage({"SROptionOther",
             {Flag(
                 SROptionOther::OTHER_CATEGORY, "OutputLog", [&other] { return other.OutputLog(); },
                 [&other](bool value) { other.SetOutputLog(value); })}});

    auto& server = SROptionRealTimeServer::Instance();
    constexpr auto* ZRK = SROptionRealTimeServer::REALTIME_SERVER_CATEGORY;
    constexpr auto* PROTOCOL = SROptionRealTimeServer::SERVER_PROTOCOL;
    constexpr auto* TALK = SROptionRealTimeServer::TALK;
    AddPage({"SROptionRealTimeServer",
             {Text(
                  ZRK, "RealTimeServerAddress", [&server] { return server.RealTimeServerAddress(); },
                  [&server](const std::string& value) { server.SetRealTimeServerAddress(value); }),
              Number(
                  ZRK, "LocalPlayerID", [&server] { return server.LocalPlayerID(); },
                  [&server](int value) { server.SetLocalPlayerID(value); }),
              Text(
                  PROTOCOL, "IpName", [&server] { return server.IpName(); },
                  [&server](const std::string& value) { server.SetIpName(value); }),
              Number(
                  PROTOCOL, "ContentCode", [&server] { return server.ContentCode(); },
                  [&server](int value) { server.SetContentCode(value); }),
              Action(TALK, "MoveToViewingMethodScene", [&server] { server.MoveToViewingMethodScene(); })}});

    auto& login = SROptionOsmarindLogin::Instance();
    constexpr auto* LOGIN = SROptionOsmarindLogin::CATEGORY;
    AddPage({"SROptionOsmarindLogin",
             {Text(
                  LOGIN, "OsmarindLoginId", [&login] { return login.OsmarindLoginId(); },
                  [&login](const std::string& value) { login.SetOsmarindLoginId(value); }),
              Text(
                  LOGIN, "OsmarindLoginPass", [&login] { return login.OsmarindLoginPass(); },
                  [&login](const std::string& value) { login.SetOsmarindLoginPass(value); }, true)}});

    auto& performance = SRPerformanceTest::Instance();
    constexpr auto* PERFORMANCE = SRPerformanceTest::PERFORMANCE_TEST_CATEGORY;
    constexpr auto* STRESS = SRPerformanceTest::PERSONAL_TALK_STRESS_TEST;
    // PersonCount is a plain field, so the entry reads and writes it directly, with no range check
    // and no store. A routine that is already sending sees the new number at its next pass.
    AddPage(
        {"SRPerformanceTest",
         {Number(
              STRESS, "PersonCount", [&performance] { return performance.PersonCount; },
              [&performance](int value) { performance.PersonCount = value; }),
          Action(STRESS, "CreateDummyVoiceChatObject", [&performance] { performance.CreateDummyVoiceChatObject(); }),
          Action(PERFORMANCE, "DumpMemory", [&performance] { performance.DumpMemory(); })}});
}

}  // namespace selvik
