/*
 * Exercises the developer options through the DebugOptions entries, their owning singletons and
 * the panel that shows them. An edit goes in as text through DebugOptions::Edit and is checked
 * where it ends up: in the preferences, in a static flag, in a scene change or in a file. The last
 * fixture signs in to a development server and counts the requests that the dummy voice objects
 * cause. The options, settings and flags are shared by the whole process, so tests that change
 * them put them back where later ones would notice.
 */
#include "live/dev_options/sr_options.h"

#include <gmock/gmock.h>

#include "core/app/application_util.h"
#include "core/log/live_debug.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/dev_options/local_server_setting_cache.h"
#include "live/dev_options/viewing_method_scene.h"
#include "platform/base/files.h"
#include "platform/debug/debug_options.h"
#include "platform/debug/debug_options_panel.h"
#include "platform/device/data_folder.h"
#include "platform/device/preferences.h"
#include "platform/device/settings.h"
#include "platform/render/screen.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/ui/widgets/text_field.h"
#include "realtime/voice/greeting_voice_chat.h"
#include "support/driver.h"
#include "support/log_capture.h"
#include "support/service_test.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

using namespace testing;

using DevOptions = WithLayers;

struct StoredEntry {
    const char* page;
    const char* entry;
    /// Under which preference key it is kept.
    const char* key;
    // What the entry reads while nothing is stored under its key.
    const char* unset;
    const char* edited;
};

TEST_F(DevOptions, EachStoredEntryReadsItsDefaultAndKeepsAnEditUnderItsKey) {
    // Each edited value differs from the default beside it, so an entry that ignored the edit
    // would fail.
    for (const auto& row : {
             StoredEntry{"SROptionRealTimeServer", "LocalPlayerID", "prefs_local_player_id", "1050", "2001"},
             StoredEntry{"SROptionRealTimeServer", "ContentCode", "prefs_player_content_code", "1", "101"},
             StoredEntry{"SROptionRealTimeServer", "IpName", "prefs_ip", "", "lumen"},
             StoredEntry{"SROptionAccessToken", "AssetsToken", "prefs_assets_token", "", "tok-1"},
             StoredEntry{"SROptionAccessToken", "OverwirteBranch", "prefs_overwrite_branch", "", "feature/x"},
         }) {
        SCOPED_TRACE(row.entry);
        const auto* entry = DebugOptions::Find(row.page, row.entry);
        ASSERT_TRUE(entry);
        // Checked before the edit, so the key found afterwards must be the edit's doing.
        EXPECT_FALSE(Preferences::Has(row.key));
        EXPECT_EQ(entry->read(), row.unset);
        EXPECT_TRUE(DebugOptions::Edit(*entry, row.edited));
        EXPECT_EQ(entry->read(), row.edited);
        EXPECT_TRUE(Preferences::Has(row.key));
    }
    // The edit was the text "2001", but this entry is kept as a number; IpName is kept as a
    // string.
    EXPECT_EQ(Preferences::GetInt("prefs_local_player_id"), 2001);
    EXPECT_EQ(Preferences::GetString("prefs_ip"), "lumen");
    // The starting value, which DummyObjectsThread restores after its tests.
    EXPECT_EQ(SRPerformanceTest::Instance().PersonCount, 10);
}

TEST_F(DevOptions, IpNameTakesOnlyOnePlainPathComponent) {
    auto& server = SROptionRealTimeServer::Instance();
    // A good value is stored first, so each refusal below can be seen to leave it as it was rather
    // than clear it.
    ASSERT_TRUE(server.SetIpName("corvi"));
    for (const char* bad : {"../corvi", "a/b", "/etc", "..", "a\\b", "a,b"}) {
        EXPECT_FALSE(server.SetIpName(bad)) << bad;
        EXPECT_EQ(server.IpName(), "corvi") << bad;
    }
    // Empty is accepted, although it names no path component.
    EXPECT_TRUE(server.SetIpName("")) << "the installed title";
}

TEST_F(DevOptions, OutputLogSwitchesTheAppsLog) {
    const auto& entry = *DebugOptions::Find("SROptionOther", "OutputLog");
    LogCapture log;
    EXPECT_EQ(entry.read(), "true");
    DebugOptions::Edit(entry, "false");
    EXPECT_FALSE(LiveDebug::OutputLog);
    LiveDebug::LogError("hidden");
    // Switching back on is part of the check and also restores the static flag for the tests that
    // follow.
    DebugOptions::Edit(entry, "true");
    LiveDebug::LogError("shown");
    // ElementsAre allows exactly one line, so "hidden" appearing as well would fail here.
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("shown")));
}

TEST_F(DevOptions, TheLocalServerCacheStoresWhatItIsGivenButAnswersOffAndEmpty) {
    // The full key is the prefix, then "Mobile", then the setting's own name. The values are read
    // from the preferences because the getters don't give them back.
    const std::string prefix = std::string(CommonCacheConstants::KEY_PREFIX) + "Mobile";
    LocalServerSettingCacheForMobile::SetEnableLocalServer(true);
    LocalServerSettingCacheForMobile::SetHostIP("127.0.0.1");
    EXPECT_TRUE(Preferences::GetBool(prefix + "PrefsEnableLocalServer"));
    EXPECT_EQ(Preferences::GetString(prefix + "PrefsLocalServerIpAddress"), "127.0.0.1");
    // Off and empty, even though the lines above found both values stored.
    EXPECT_FALSE(LocalServerSettingCacheForMobile::IsEnableLocalServer());
    EXPECT_EQ(LocalServerSettingCacheForMobile::GetHostIP(), "");

    const auto& address = *DebugOptions::Find("SROptionRealTimeServer", "RealTimeServerAddress");
    DebugOptions::Edit(address, "10.0.0.5");
    EXPECT_EQ(address.read(), "");
    EXPECT_EQ(Preferences::GetString(prefix + "PrefsLocalServerIpAddress"), "10.0.0.5");
}

TEST_F(DevOptions, TheTestLoginFallsBackToTheSettingsAndItsPasswordIsSecret) {
    // Nothing has been stored under the login keys yet, so the entries have to fall back to these
    // settings.
    Settings::Current().testLoginId = "tester@selvik.example";
    Settings::Current().testLoginPassword = "0123456789abcdef0123456789abcdef";
    const auto& id = *DebugOptions::Find("SROptionOsmarindLogin", "OsmarindLoginId");
    const auto& pass = *DebugOptions::Find("SROptionOsmarindLogin", "OsmarindLoginPass");
    EXPECT_EQ(id.read(), "tester@selvik.example");
    EXPECT_EQ(pass.read(), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(pass.secret);
    EXPECT_TRUE(DebugOptions::Find("SROptionAccessToken", "AssetsToken")->secret);
    EXPECT_FALSE(id.secret);

    DebugOptions::Edit(id, "other@selvik.example");
    DebugOptions::Edit(pass, "ffff");
    EXPECT_EQ(Preferences::GetString("prefs_osmarind_login_id"), "other@selvik.example");
    // The settings still hold their own value here, so a stored edit takes precedence over them.
    EXPECT_EQ(pass.read(), "ffff");
    // Settings::Current() outlives the test, and the values would otherwise turn up in the next
    // one.
    Settings::Current().testLoginId.clear();
    Settings::Current().testLoginPassword.clear();
}

TEST_F(DevOptions, ThePanelShowsThePagesWithTheTokenAndPasswordMasked) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Settings::Current().testLoginPassword = "0123456789abcdef0123456789abcdef";
    // Set before the panel opens, so that there is something to mask; an empty field would pass
    // without proving anything.
    SROptionAccessToken::Instance().SetAssetsToken("tok-secret");
    Driver user("live/dev_options-panel");
    DebugOptionsPanel::Show();
    user.WaitFor("SROptionAccessToken");
    EXPECT_TRUE(user.Sees("Asset Download"));
    EXPECT_FALSE(user.SeesTextContaining("tok-secret"));
    user.Save("panel");
    // The password entry lies further down the page, and it has to be in view for the masking
    // check to mean anything.
    user.Wheel("Asset Download", Vec2(0, -10));
    StepSeconds(1);
    user.Save("panel-scrolled");
    EXPECT_TRUE(user.Sees("OsmarindLoginPass"));
    // Looks for the first half of the value, so a field that showed only that much of it would be
    // caught too.
    EXPECT_FALSE(user.SeesTextContaining("0123456789abcdef"));
    Settings::Current().testLoginPassword.clear();
}

TEST_F(DevOptions, AnEditedFieldShowsWhatTheEntryKept) {
    SROptionRealTimeServer::Instance().SetIpName("corvi");
    Driver user("live/dev_options-panel");
    DebugOptionsPanel::Show();
    user.WaitFor("SROptionAccessToken");
    // Types into a field as a user would and returns what the field shows after Enter. Everything
    // is selected first so that the typing replaces the old text: without that, "lumen" would be
    // added to "corvi".
    const auto edit = [&user](const char* entry, const char* text) {
        auto* field = user.Find(entry)->GetComponentInParent<TextField>();
        field->BeginEditing();
        user.PressKey(Key::SelectAll);
        user.Type(text);
        user.PressKey(Key::Enter);
        return field->Text();
    };
    // The entry refuses the path, so the field must go back to the value that was kept instead of
    // leaving the typed text standing.
    EXPECT_EQ(edit("IpName", "../lumen"), "corvi") << "refused";
    EXPECT_EQ(SROptionRealTimeServer::Instance().IpName(), "corvi");
    EXPECT_EQ(edit("IpName", "lumen"), "lumen");
    EXPECT_EQ(edit("RealTimeServerAddress", "10.0.0.5"), "") << "stored, but never read back";
}

TEST_F(DevOptions, MoveToViewingMethodSceneChangesSceneAndPutsThePanelAway) {
    DebugOptionsPanel::Show();
    // This entry is an action: editing it runs it, and the text is left empty.
    DebugOptions::Edit(*DebugOptions::Find("SROptionRealTimeServer", "MoveToViewingMethodScene"), "");
    StepFrames();
    EXPECT_FALSE(DebugOptionsPanel::IsVisible());
    // The scene loads over several frames, so the test waits for its controller before it asks
    // which scene is active.
    ASSERT_TRUE(StepUntil([] { return FindComponent<ViewingMethodSceneController>() != nullptr; }, 5));
    EXPECT_EQ(Scenes::Active().Name(), "ViewingMethod");
}

TEST_F(DevOptions, CreatingDummyObjectsOutsideATalkRoomOnlyWarns) {
    LogCapture log;
    DebugOptions::Edit(*DebugOptions::Find("SRPerformanceTest", "CreateDummyVoiceChatObject"), "");
    // Exactly one line, the warning. No voice object has been created here, unlike in
    // DummyObjectsThread.
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr(SRPerformanceTest::NOT_IN_TALK_ROOM)));
}

/// Objects of every kind that the dump must list, with names that sort apart from the rest.
TEST_F(DevOptions, TheMemoryDumpListsEachNamedObjectOnceInNameOrder) {
    DebugOptionsPanel::Show();
    auto& parent = SceneObject::Create("zz-parent");
    // Inactive, so the dump can't rely on a search that finds active objects only.
    SceneObject::Create("zz-child", &parent).SetActive(false);
    // The same name a second time, which must still give a single line.
    SceneObject::Create("zz-parent");
    // An object without a name has to be left out: every line is matched against a pattern that
    // needs at least one character before the comma.
    SceneObject::Create("");
    SceneObject::Create("zz-lasting").MakePersistent();
    // The folder isn't there yet, so the dump has to create it.
    ASSERT_FALSE(std::filesystem::exists(DataFolder::Path() / "Profiler"));

    DebugOptions::Edit(*DebugOptions::Find("SRPerformanceTest", "DumpMemory"), "");
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::directory_iterator(DataFolder::Path() / "Profiler"))
        files.push_back(file.path().filename());
    ASSERT_EQ(files.size(), 1u);
    // "20" and twelve more digits make fourteen, enough for a date and time down to the second.
    EXPECT_THAT(files[0].string(), MatchesRegex("MemoryDump_20[0-9]{12}\\.csv"));
    const auto text = ReadFile(DataFolder::Path() / "Profiler" / files[0]).value();

    std::vector<std::string> lines, names;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
    }
    for (const auto& line : lines) {
        EXPECT_THAT(line, MatchesRegex(".+, [0-9]+")) << "name, bytes";
        // Cut at the last ", " because a name may contain one itself.
        names.push_back(line.substr(0, line.rfind(", ")));
    }
    EXPECT_TRUE(std::ranges::is_sorted(names));
    // Comparing neighbours is enough because the names were just found to be sorted, which puts
    // equal ones side by side.
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end()) << "each name once";
    for (const char* name : {"zz-child", "zz-lasting", "zz-parent"}) EXPECT_THAT(names, Contains(name));
    EXPECT_THAT(names, Contains("Debug/DebugOptionsPanel")) << "an asset";
    EXPECT_THAT(names, Contains("DebugOptionsPanel(Clone)")) << "a persistent object";
    // names and lines share their indices, so the name's position picks its line. "zz-parent" has
    // 9 characters and ", " has 2, so the size starts at 11.
    EXPECT_GT(std::stoll(lines[std::ranges::find(names, "zz-parent") - names.begin()].substr(11)), 0);

    // Within the same second, the second dump replaces the first.
    SceneObject::Create("zz-later");
    SRPerformanceTest::Instance().DumpMemory();
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(DataFolder::Path() / "Profiler"), {}), 1);
    EXPECT_THAT(ReadFile(DataFolder::Path() / "Profiler" / files[0]).value(), HasSubstr("zz-later, "));
}

/// The talk room's own voice object, in a visit of the open live.
class DummyObjectsThread : public ServiceTest {
protected:
    DummyObjectsThread() {
        RegisterLayers();
        SignIn();
        auto option = std::make_shared<InGameOption>();
        option->EventID = static_cast<int>(sample::OPEN_LIVE);
        option->EventScheduleID = sample::SlotId(sample::OPEN_LIVE);
        InGameOptionObject::Create<InGameOptionObject>(option);
        voiceObject = &SceneObject::Create("VoiceObject");
        voiceObject->AddComponent<GreetingVoiceChatMobileObjectController>();
        // As the room shows the user's own.
        voiceObject->SetActive(true);
        server.ClearRequests();
    }
    // PersonCount belongs to a singleton, so a test's value would carry over into the next without
    // this.
    ~DummyObjectsThread() override { SRPerformanceTest::Instance().PersonCount = 10; }

    std::vector<DevServer::Request> Instantiations() { return server.Requests("/v1/event/instantiate"); }
    static void Run() { SRPerformanceTest::Instance().CreateDummyVoiceChatObject(); }

    // Not owned here: the object belongs to the scene, and one test destroys it early.
    SceneObject* voiceObject = nullptr;
};

TEST_F(DummyObjectsThread, AsksForPersonCountObjectsOneAfterAnother) {
    SRPerformanceTest::Instance().PersonCount = 3;
    Run();
    ASSERT_TRUE(StepUntil([&] { return Instantiations().size() == 3; }, 10));
    for (const auto& request : Instantiations()) {
        EXPECT_THAT(request.body, HasSubstr(R"("prefab_name":"Prefabs/VoiceObject/GreetingVoiceChatMobileObject")"));
        EXPECT_THAT(request.body, HasSubstr(R"("type":"SENDOFF")"));
        EXPECT_THAT(request.body, HasSubstr(fmt::format(R"("event_id":{})", static_cast<int>(sample::OPEN_LIVE))));
    }
    // Reaching 3 doesn't show that the run has stopped, so a few more frames give a fourth request
    // the chance to appear.
    StepFrames(5);
    EXPECT_EQ(Instantiations().size(), 3u);
}

TEST_F(DummyObjectsThread, ReadsTheCountAfreshAndEndsWithTheVoiceObject) {
    SRPerformanceTest::Instance().PersonCount = 0;
    Run();
    StepFrames(5);
    EXPECT_THAT(Instantiations(), IsEmpty());

    // Far more than can be sent before the next lines act, so the run is still going when the
    // count changes.
    SRPerformanceTest::Instance().PersonCount = 100;
    Run();
    ASSERT_TRUE(StepUntil([&] { return !Instantiations().empty(); }, 10));
    // Lowered while the run is under way. It must stop at 2, which shows that the count is read
    // again between requests and not just at the start.
    SRPerformanceTest::Instance().PersonCount = 2;
    ASSERT_TRUE(StepUntil([&] { return Instantiations().size() >= 2; }, 10));
    StepFrames(5);
    EXPECT_EQ(Instantiations().size(), 2u) << "the count went down under way";

    SRPerformanceTest::Instance().PersonCount = 100;
    Run();
    // The list still holds the 2 requests of the run before, so a third means that the new run has
    // begun.
    ASSERT_TRUE(StepUntil([&] { return Instantiations().size() >= 3; }, 10));
    voiceObject->Destroy();
    StepFrames(10);
    // The total is taken after ten frames so that a request already on its way can still arrive.
    // Ten more frames must then add nothing.
    const auto sent = Instantiations().size();
    StepFrames(10);
    EXPECT_EQ(Instantiations().size(), sent) << "the requests end with the voice object";
    // Well short of the 100 asked for, so the run was cut off rather than completed.
    EXPECT_LT(sent, 10u);
}

}  // namespace
}  // namespace selvik
