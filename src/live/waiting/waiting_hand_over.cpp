/*
 * Turns a content code into a venue scene, packs that venue with the current visit, the room's
 * connection data and the event status into the event scene's parameter, and changes to that scene
 * under a black loading cover. The steps share no state, so their order lies with the caller: look
 * the venue up first, as that can yield null, then build the parameter and hand it over.
 */
#include "live/waiting/waiting_hand_over.h"

#include <fmt/format.h>

#include "core/loading/loading_director.h"
#include "core/log/live_debug.h"
#include "core/scenes/scene_manager.h"
#include "timeline/event_scene/live_scene_controller.h"

namespace selvik {
namespace {

constexpr char NO_LIVE[] = "ライブが見つかりません.ContentCode:{}またはcsvが正しいか確認してください.";
constexpr char NO_GREETING[] = "お見送り会会場が見つかりません.ContentCode:{}またはcsvが正しいか確認してください.";
constexpr char NO_SCENE[] = "Sceneが見つかりません.ContentCode:{}のSceneId:{}が正しいか確認してください.";

// Two lookups in a row, content code to record and record to scene. Each failure logs its own
// text, so the log tells a missing record from a scene id that leads nowhere.
template <class Venue>
RecordPtr<Scene> FindVenue(int contentCode, const char* noRecord) {
    const auto record = Venue::FindByContentCode(contentCode);
    if (!record) {
        // The text is picked at run time, so fmt cannot check it while compiling: it may use no
        // argument beyond the content code, or formatting throws.
        LiveDebug::LogError(fmt::format(fmt::runtime(noRecord), contentCode));
        return nullptr;
    }
    auto scene = Scene::Find(record->sceneId);
    if (!scene) LiveDebug::LogError(fmt::format(NO_SCENE, contentCode, record->sceneId));
    return scene;
}

}  // namespace

RecordPtr<Scene> WaitingHandOver::FindTalkVenue(int contentCode) { return FindVenue<Live>(contentCode, NO_LIVE); }

RecordPtr<Scene> WaitingHandOver::FindSendoffVenue(int contentCode) {
    return FindVenue<Greeting>(contentCode, NO_GREETING);
}

LiveSceneParam WaitingHandOver::CreateParam(const InGameOption& current, std::optional<int> eventScheduleId,
                                            RecordPtr<Scene> venue, const EventRoom& room,
                                            std::shared_ptr<EventStatus> status) {
    auto param = LiveSceneParam::Create();
    auto& option = *param.InGameOption;
    option.EventID = current.EventID;
    option.EventScheduleID = eventScheduleId;
    // No set list: a greeting plays none, and the motion comes from the room.
    option.Set(Vec3(0), Quat(1, 0, 0, 0), current.VRType, current.ContentCode, std::move(venue), std::nullopt,
               MotionType::Zrk);
    option.SetConnectionSetting(room.PlayerId, room.IpAddress, room.Port, room.RoomId, room.RoomTicket);
    option.SetEventStatus(std::move(status));
    return param;
}

void WaitingHandOver::GoToEventScene(LiveSceneParam param) {
    LoadingDirector::Instance().ShowBlackLoading();
    SelvikSceneManager::Instance().ChangeScene<LiveSceneController>(
        std::move(param), true, [] { LoadingDirector::Instance().HiddenLoading(); });
}

}  // namespace selvik
