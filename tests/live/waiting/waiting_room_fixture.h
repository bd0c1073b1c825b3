#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/content/asset_load_manager.h"
#include "core/popups/popup_director.h"
#include "core/visit/in_game_option.h"
#include "live/waiting/waiting_scene_util.h"
#include "platform/render/screen.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/room_setup_recorder.h"
#include "support/service_test.h"

namespace selvik {

/// Stands for every role's start-up, and stops the event scene at its room set-up.
class RecordingInitializer final : public RoleInitializer {
public:
    Task<> Initialize() override { co_return; }
    bool IsMatchedType(const std::type_info&) const override { return true; }
    IRoomSetupper& CreateRoomSetupper() override {
        return SceneObject::Create("RoomSetupper").AddComponent<RoomSetupRecorder>();
    }
};

/// Which master records the title has: the live and greeting records can be left out.
struct Records {
    bool live = true;
    bool greeting = true;
};

/// A title whose venues are told apart by their scenes: the talk 201 waits in the booth and is held in the lounge, the
/// live 102 plays in the hall and its send-off is held in the foyer.
inline packer::FileSet WaitingTitle(Records records) {
    packer::FileSet files;
    const auto table = [](std::initializer_list<const char*> rows,
                          const char* columns =
                              "id|contentCode|sceneId|"
                              "setListGroupCode",
                          const char* types = "int|int|int|int?") {
        std::string text = fmt::format("{}\n{}\n", columns, types);
        for (const char* row : rows) text += fmt::format("{}\n", row);
        std::ranges::replace(text, '|', '\t');
        return text;
    };
    for (const char* name : {"Booth", "Lounge", "Hall", "Foyer"}) {
        files[fmt::format("Scenes/{0}.bundle/{0}.yaml", name)] = "children: [{name: Stage}]";
        files[fmt::format("ScriptableObjects/CameraParams/{}.yaml", name)] = fmt::format(
            "{{sceneName: {}, isEnableMobAudience: false, userSeatPositions: [[0, 1.2, 3]], userSeatRotations: [180], "
            "boardPosition: [0, 1.3, 0.5], boardRotation: 180}}",
            name);
    }
    files["Data/TSV/scene.tsv"] = table({"1|ブース|Booth", "2|ラウンジ|Lounge", "3|ホール|Hall", "4|ホワイエ|Foyer"},
                                        "id|label|fileName", "int|text|text");
    files["Data/TSV/talk.tsv"] = table({"1|201|1|"});
    files["Data/TSV/live.tsv"] = records.live ? table({"1|201|2|", "2|102|3|"}) : table({"2|102|3|"});
    files["Data/TSV/greeting.tsv"] = records.greeting ? table({"1|102|4|"}) : table({});
    return files;
}

/// A signed-in client with the title in place, a shell that notes where it is sent, and event scenes that stop at the
/// room set-up. The interface is landscape, as in a venue.
class WaitingRoomThread : public ServiceTest {
protected:
    static constexpr const char* STATUS_PATH = "/v1/event/get_event_status";

    explicit WaitingRoomThread(Records records = {}) {
        RegisterLayers();
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        ApplicationInitializer::InstantiateObject("Loading/LoadingDirector");
        UseRecordingRoles();
        handedOver.reset();
        InstallContent("waiting", WaitingTitle(records));
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    }
    ~WaitingRoomThread() override { Screen::SetOrientation(ScreenOrientation::Portrait); }

    void UseRecordingRoles() {
        auto& roles = RoleManager::Instance();
        roles.Initialize({[] { return std::make_unique<RecordingInitializer>(); }});
        roles.SetCurrentRole<RoleAvatar>();
    }

    /// The sample account's ticket for the slot, its place in the queue and the place being served.
    void Queue(int slot, int number, int current, int interval = 10) {
        if (slot != sample::SlotId(sample::OPEN_LIVE)) server.GiveTicket(slot);
        server.ChangeEntry(slot, fmt::format(R"({{"number": {}}})", number));
        server.ChangeSlot(slot, fmt::format(R"({{"current_number": {}, "interval": {}}})", current, interval));
    }

    std::shared_ptr<EventStatus> FetchStatus(int event, int slot) {
        auto result = std::make_shared<StepResult<std::shared_ptr<EventStatus>>>();
        Await([](int event, int slot, std::shared_ptr<StepResult<std::shared_ptr<EventStatus>>> result) -> Routine {
            co_await WaitingSceneUtil::GetEventStatus(event, slot, result);
        }(event, slot, result));
        EXPECT_TRUE(result->Success()) << result->error;
        return result->content;
    }

    // The title's scenes.
    static constexpr int BOOTH = 1, LOUNGE = 2, HALL = 3, FOYER = 4;

    /// The options of a visit for the slot, as the event entry fills them.
    std::shared_ptr<InGameOption> VisitOf(int event, int slot, int contentCode, int sceneId) {
        const auto status = FetchStatus(event, slot);
        auto option = std::make_shared<InGameOption>();
        option->EventID = event;
        option->EventScheduleID = slot;
        option->Set(Vec3(0), Quat(1, 0, 0, 0), VRType::Swipe, contentCode, Scene::Find(sceneId), std::nullopt);
        const auto& room = status->CurrentRoom().value();
        option->SetConnectionSetting(room.PlayerId, room.IpAddress, room.Port, room.RoomId);
        option->SetEventStatus(status);
        return option;
    }

    int Polls() { return static_cast<int>(server.Requests(STATUS_PATH).size()); }
    static int IndexOf(const std::type_info& role) {
        auto& roles = RoleManager::Instance();
        const int current = roles.CurrentIndex;
        roles.SetCurrentRole(role);
        return std::exchange(roles.CurrentIndex, current);
    }

    FakeShell& shell = FakeShell::Create();
};

}  // namespace selvik
