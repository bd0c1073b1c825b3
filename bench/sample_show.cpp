/*
 * Opens the sample hall, gathers the timelines of the set list and steps frames until their
 * preparation is done, and only then adds the performers and the camera.
 */
#include "sample_show.h"

#include "core/app/application_initializer.h"
#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/master/event_records.h"
#include "platform/scene/search.h"
#include "platform/tasks/routine.h"
#include "support/concert.h"
#include "support/frames.h"
#include "support/sample_performer.h"
#include "support/sample_venue.h"
#include "timeline/prepare/timeline_wrapper.h"
#include "timeline/setlist/root_timeline.h"

namespace selvik::bench {

RootTimeline& SampleShow() {
    OpenSampleVenue("Corvi");
    // The app's start-up makes the cloud store's downloader long before any venue, and it asks for its token then.
    ApplicationInitializer::InstantiateObject("Prefabs/RuntimeInitializeOnLoad/GCPStorage");
    std::vector<PlayableInfo> infos;
    // Keeps the order of the set list. A record whose asset does not load is left out, so there
    // can be fewer infos than records.
    for (const auto& entry : SetList::Records())
        if (const auto info = AssetLoadManager::LoadSelvikAssetFromAssetBundle<PlayableInfo>(
                PathDefine::ScriptableObjectsTimeline + "/" + entry->playableDataName))
            infos.push_back(*info);
    // The routine needs frames to advance, so they are stepped here until it is done; running past
    // the limit throws instead of giving a half-prepared show.
    const auto preparation = Routines::Start(TimelineWrapper::Initialize(infos, true, true));
    if (!StepUntil([&] { return preparation.IsDone(); }, 5)) throw std::runtime_error("the set list was not prepared");
    BringPerformersOnStage();
    SpawnYaml("{tag: MainCamera, position: [0, 1.1, -5.6], Camera: {}}");
    return *FindComponent<RootTimeline>();
}

}  // namespace selvik::bench
