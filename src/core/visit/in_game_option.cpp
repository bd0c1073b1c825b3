/*
 * Fills the options of a visit and looks up what belongs to its live by content code. The
 * promotional videos are kept in the object after the first successful lookup, while the set list
 * search is static and keeps nothing. Its result has the form that `Set` takes.
 */
#include "core/visit/in_game_option.h"

#include "core/content/path_define.h"

namespace selvik {

const RecordList<PromotionalVideo>& InGameOption::PromotionalVideos() {
    if (!promotionalVideos) {
        // Kept only once the live is found: before the master data is there, a later read may still find it.
        const auto live = Live::FindByContentCode(ContentCode);
        if (!live) {
            // The function returns a reference, so the empty list has to outlive the call.
            static const RecordList<PromotionalVideo> NONE;
            return NONE;
        }
        promotionalVideos = live->PromotionalVideos();
    }
    return *promotionalVideos;
}

void InGameOption::Set(std::optional<Vec3> defaultPosition, std::optional<Quat> defaultRotation,
                       std::optional<selvik::VRType> vRType, std::optional<int> contentCode,
                       RecordPtr<Scene> currentScene, std::optional<std::vector<std::shared_ptr<PlayableInfo>>> setList,
                       std::optional<selvik::MotionType> motionType) {
    // An empty argument means no change, so nothing can be cleared here. An empty vector is still
    // a value and replaces the set list.
    if (defaultPosition) DefaultPosition = defaultPosition;
    if (defaultRotation) DefaultRotation = defaultRotation;
    if (vRType) VRType = vRType;
    if (contentCode) ContentCode = *contentCode;
    if (currentScene) CurrentScene = std::move(currentScene);
    if (setList) SetList = std::move(setList);
    if (motionType) MotionType = *motionType;
}

void InGameOption::SetConnectionSetting(int playerID, std::string host, int port, std::string roomName,
                                        std::string roomTicket) {
    // Unlike `Set`, this overwrites all five values, so leaving out the ticket clears an earlier
    // one.
    JoinRoomName = std::move(roomName);
    PlayerID = playerID;
    RoomTicket = std::move(roomTicket);
    ServerHost = std::move(host);
    ServerPort = port;
}

std::optional<std::vector<std::shared_ptr<PlayableInfo>>> InGameOption::SearchSetList(int contentCode) {
    const auto live = Live::FindByContentCode(contentCode);
    // The group code is dereferenced below, so a live without one must leave here. No value means
    // that there is no set list; an empty vector means that none of its entries matched or loaded.
    if (!live || !live->HasSetListGroupCode()) return std::nullopt;
    std::vector<std::shared_ptr<PlayableInfo>> found;
    for (const auto& entry : selvik::SetList::Records()) {
        if (entry->setListGroupCode != *live->setListGroupCode) continue;
        // One that cannot be loaded is logged by the loader and left out, so that no reader meets a hole.
        if (auto info = AssetLoadManager::LoadSelvikAssetFromAssetBundle<PlayableInfo>(
                PathDefine::ScriptableObjectsTimeline + "/" + entry->playableDataName))
            found.push_back(std::move(info));
    }
    return found;
}

}  // namespace selvik
