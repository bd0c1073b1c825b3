/*
 * Sets up a sample title's venue for tests without going through a visit. `OpenSampleVenue` comes
 * first, since it registers the layers and installs the content that the other two load from.
 * Missing seats, set list or song settings throw, so a test stops at the cause.
 */
#include "support/sample_venue.h"

#include "app/registry.h"
#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/master/event_records.h"
#include "core/visit/in_game_option.h"
#include "platform/render/view/camera.h"
#include "platform/scene/scenes.h"
#include "platform/tasks/routine.h"
#include "presentation/viewer/camera_params.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/frames.h"
#include "timeline/prepare/timeline_wrapper.h"

namespace selvik {

// Every title other than "Corvi" gets the lounge.
std::string SampleVenueName(const std::string& title) { return title == "Corvi" ? "StarlightHall" : "MoonlightLounge"; }

void OpenSampleVenue(const std::string& title) {
    RegisterLayers();
    InstallSampleContent(title);
    Scenes::LoadNow(AssetLoadManager::LoadSceneFromAssetBundle(SampleVenueName(title)).value_or(""),
                    Scenes::Mode::Alone);
    // The visit's options belong to the venue's scene.
    auto option = std::make_shared<InGameOption>();
    option->ContentCode = Live::Records().front()->contentCode;
    InGameOptionObject::Create<InGameOptionObject>(option);
}

void SitInFirstSeat(const std::string& title) {
    // Spawned first, so that `Camera::Main()` below has a camera to find.
    SpawnYaml("{tag: MainCamera, Camera: {}}");
    const auto seats = AssetLoadManager::LoadSelvikAssetFromAssetBundle<CameraParams>(
        "ScriptableObjects/CameraParams/" + SampleVenueName(title));
    if (!seats || seats->userSeatPositions.empty()) throw std::runtime_error("the venue has no seats");
    Camera::Main()->GetTransform().SetPosition(seats->userSeatPositions[0]);
}

void PrepareSampleSetList() {
    const auto& records = SetList::Records();
    if (records.empty()) throw std::runtime_error("the title has no set list");
    std::vector<PlayableInfo> infos;
    // Follows the `next` links from the first record, not the table's order. The count bounds the
    // walk: if the last of three records pointed back to the first, it would end after three
    // songs.
    for (auto entry = records.front(); entry && infos.size() < records.size();
         entry = entry->HasNext() ? SetList::Find(entry->next) : nullptr) {
        const auto info = AssetLoadManager::LoadSelvikAssetFromAssetBundle<PlayableInfo>(
            PathDefine::ScriptableObjectsTimeline + "/" + entry->playableDataName);
        if (!info) throw std::runtime_error("no settings for the song " + entry->playableDataName);
        infos.push_back(*info);
    }
    const auto preparation = Routines::Start(TimelineWrapper::Initialize(infos, true, true));
    // The preparation runs over several frames, so frames are stepped here until it is done or the
    // limit is reached.
    if (!StepUntil([&] { return preparation.IsDone(); }, 5)) throw std::runtime_error("the set list was not prepared");
}

}  // namespace selvik
