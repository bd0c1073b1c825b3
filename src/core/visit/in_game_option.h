#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/asset_load_manager.h"
#include "core/content/content_assets.h"
#include "core/master/event_records.h"
#include "core/scenes/param.h"
#include "core/singletons/live_scene_singleton.h"
#include "core/visit/motion_type.h"
#include "core/visit/visit_markers.h"
#include "core/visit/vr_type.h"

namespace selvik {

/// The options of one event visit: which room to join as whom, which venue and set list to show, and how the user
/// watches. The entering screens fill it before the scene change; everything in the visit reads it through
/// `InGameOptionObject::Option`.
struct InGameOption : LiveSceneSingletonData {
    /// The camera data of the venue, looked up on every read. `CurrentScene` must be set.
    template <class Params>
    std::shared_ptr<Params> CurrentCameraParams() const {
        return AssetLoadManager::LoadCameraParams<Params>(CurrentScene->fileName);
    }
    /// Those of the live with `ContentCode`, as they were at the first read that found it.
    const RecordList<PromotionalVideo>& PromotionalVideos();

    /// Changes only what is given.
    void Set(std::optional<Vec3> defaultPosition, std::optional<Quat> defaultRotation,
             std::optional<selvik::VRType> vRType, std::optional<int> contentCode, RecordPtr<Scene> currentScene,
             std::optional<std::vector<std::shared_ptr<PlayableInfo>>> setList,
             std::optional<selvik::MotionType> motionType = {});
    void SetConnectionSetting(int playerID, std::string host, int port, std::string roomName,
                              std::string roomTicket = "");
    void SetEventStatus(std::shared_ptr<IEventStatus> status) { EventStatus = std::move(status); }
    /// The timelines of the live's set list in record order; none when there is no such live or it has no set list.
    static std::optional<std::vector<std::shared_ptr<PlayableInfo>>> SearchSetList(int contentCode);

    std::optional<std::string> JoinRoomName;
    RecordPtr<Scene> CurrentScene;
    std::optional<Vec3> DefaultPosition;
    std::optional<Quat> DefaultRotation;
    std::optional<selvik::VRType> VRType;
    selvik::MotionType MotionType = selvik::MotionType::Zrk;
    int PlayerID = 0;
    /// What the join carries to prove that the user is that player; the service hands it out with the room.
    std::string RoomTicket;
    std::optional<std::string> ServerHost;
    int ServerPort = 0;
    int EventID = 0;
    /// The time slot of the event that the visit is for, when the event has slots.
    std::optional<int> EventScheduleID;
    int ContentCode = 0;
    std::optional<std::vector<std::shared_ptr<PlayableInfo>>> SetList;
    std::shared_ptr<IEventStatus> EventStatus;
    bool IsShowInteractionUi = false;

private:
    std::optional<RecordList<PromotionalVideo>> promotionalVideos;
};

/// Holds the running visit's options for as long as its scene lives.
class InGameOptionObject final : public LiveSceneSingletonBase<InGameOption>, public IInGameMarker {
public:
    /// Without a visit it logs an error and gives nothing.
    static InGameOption* Option() { return Data(); }

    const IEventStatus* VisitStatus() const override { return data ? data->EventStatus.get() : nullptr; }
};

/// What the event scene is opened with.
struct LiveSceneParam {
    /// With all options at their defaults.
    static LiveSceneParam Create() { return {std::make_shared<selvik::InGameOption>()}; }

    std::shared_ptr<selvik::InGameOption> InGameOption;
};

}  // namespace selvik
