#include "timeline/setlist/root_timeline.h"

#include <set>

#include "core/content/asset_load_manager.h"
#include "core/content/content_assets.h"
#include "core/content/path_define.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "timeline/tracks/base_animation_track.h"

namespace selvik {
namespace {

Director* RootDirectorOf(const SceneObject& node) {
    return TransformExtension::GetRootComponentInChildren<Director>(node);
}

}  // namespace

std::shared_ptr<Template> RootTimeline::TimelineTemplateLoader::GetTemplate(int id) const {
    const auto setList = SetList::Find(id);
    if (!setList) return nullptr;
    const auto info = AssetLoadManager::LoadSelvikAssetFromAssetBundle<PlayableInfo>(
        PathDefine::ScriptableObjectsTimeline + "/" + setList->playableDataName);
    if (!info) return nullptr;
    return AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(info->path, true, false);
}

SceneObject& RootTimeline::TimelineFactory::Create(SceneObject& parent, const Template& original) {
    return SceneObjectUtil::Instantiate(original, {.parent = &parent, .worldPositionStays = false});
}

RootTimeline::SetListDataRepository::SetListDataRepository(int contentCode, const TimelineTemplateLoader& loader) {
    const auto live = Live::FindByContentCode(contentCode);
    if (!live || !live->HasSetListGroupCode()) return;
    for (const auto& entry : SetList::Records()) {
        if (entry->setListGroupCode != *live->setListGroupCode) continue;
        // An entry without a template or a director lasts nothing, so that the show passes over it.
        const auto found = loader.GetTemplate(entry->id);
        const Director* root = found ? RootDirectorOf(found->Root()) : nullptr;
        setListDurationArray.push_back({entry, root ? root->Duration() : 0});
    }
}

const RootTimeline::SetListDurationCache* RootTimeline::SetListDataRepository::Find(int id) const {
    for (const auto& entry : setListDurationArray)
        if (entry.setList->id == id) return &entry;
    return nullptr;
}

std::pair<int, RootTimeline::SetListData> RootTimeline::SetListDataRepository::GetSetListData(int id,
                                                                                              float time) const {
    // A chain that runs in a circle must not hold the frame: no walk takes more steps than there are entries.
    for (std::size_t steps = 0; steps <= setListDurationArray.size(); ++steps) {
        const auto* entry = Find(id);
        if (!entry) break;
        if (time < entry->Duration) return {id, {entry, time}};
        if (!entry->setList->HasNext()) break;
        time = static_cast<float>(static_cast<double>(time) - entry->Duration);
        id = entry->setList->next;
    }
    return {id, defaultSetListData};
}

double RootTimeline::SetListDataRepository::GetTotalRemainTime(int id, const Director& director) const {
    const auto* entry = Find(id);
    if (!entry) return 0;
    double remain = director.Duration() - director.Time();
    // In a chain that runs in a circle every entry counts once; a successor outside the list ends the sum.
    std::set<int> counted{id};
    while (entry->setList->HasNext() && counted.insert(entry->setList->next).second) {
        entry = Find(entry->setList->next);
        if (!entry) break;
        remain += entry->Duration;
    }
    return remain;
}

void RootTimeline::OnCreate() {
    emptyDirector = SceneObject::Create("EmptyDirector", &Owner()).AddComponent<Director>();
    director = emptyDirector;
}

void RootTimeline::OnStart() { EnsureLoaded(); }

void RootTimeline::OnDestroy() {
    if (hasInstance) ClearTracks();
}

const RootTimeline::SetListDataRepository* RootTimeline::EnsureLoaded() {
    if (setListDataRepository) return &*setListDataRepository;
    if (!InGameOptionObject::Instance) return nullptr;
    const auto* option = InGameOptionObject::Option();
    if (!option) return nullptr;
    if (!templateLoader) templateLoader = std::make_shared<TimelineTemplateLoader>();
    setListDataRepository.emplace(option->ContentCode, *templateLoader);
    return &*setListDataRepository;
}

void RootTimeline::PlayTimeLine(int id, float time) {
    const auto* repository = EnsureLoaded();
    if (!repository || !director) return;
    const auto [resolved, position] = repository->GetSetListData(id, time);
    if (position.setListDuration && position.setListDuration->setList->id != prevId) {
        if (director->IsPlaying() || hasInstance) ClearTracks();
        if (!director) return;
        if (const auto found = templateLoader->GetTemplate(position.setListDuration->setList->id)) {
            auto& instance = TimelineFactory::Create(Owner(), *found);
            auto* root = RootDirectorOf(instance);
            // The avatar tracks find what they drive before the first frame is played, also those of the directors
            // nested in the instance, which may be switched on only later. Those are only evaluated and never stop
            // by themselves, so they hand back what they took when the root stops.
            for (auto* each : instance.GetComponentsInChildren<Director>(Inactive::Include))
                BaseAnimationTrack::InitializeTracks(*each, root ? *root : *each);
            if (root) {
                director = root;
                directorStop = director->Stopped().Subscribe([this] { OnDirectorStop(); });
            }
            cachedTimelineObject = instance;
            hasInstance = true;
            director->SetTime(position.startTime);
            director->Play();
        }
        prevId = resolved;
    }
    if (!position.setListDuration) return;
    const double drift = director->Time() - position.startTime;
    if (drift * drift > SetListData::TIMELINE_ADJUST_THRESHOLD) {
        director->SetTime(position.startTime);
        director->Evaluate();
    }
}

void RootTimeline::StopTimeLine() {
    prevId = INVALID_ID;
    if (director) director->Stop();
    // An instance without a director of its own has nothing that tells its end.
    if (hasInstance) ClearTracks();
}

double RootTimeline::GetTotalRemainTime() {
    const auto* repository = EnsureLoaded();
    return repository && director ? repository->GetTotalRemainTime(prevId, *director) : 0;
}

Subscription RootTimeline::RegisterStopTimeLineCallback(std::function<void()> callback) {
    const int key = nextCallbackKey++;
    stopTimeLineCallback.emplace_back(key, std::move(callback));
    return Subscription([this, key, alive = Ref<RootTimeline>(*this)] {
        if (!alive) return;
        std::erase_if(stopTimeLineCallback, [key](const auto& entry) { return entry.first == key; });
    });
}

void RootTimeline::ClearTracks() {
    directorStop.Dispose();
    if (director) director->Stop();
    if (cachedTimelineObject) cachedTimelineObject->Destroy();
    cachedTimelineObject = {};
    hasInstance = false;
    director = emptyDirector;
    // A listener may register or leave while we tell them.
    const auto listeners = stopTimeLineCallback;
    for (const auto& [key, callback] : listeners) callback();
}

void RootTimeline::OnDirectorStop() {
    ClearTracks();
    PlayNextTrackIfNeeded();
}

void RootTimeline::PlayNextTrackIfNeeded() {
    const auto setList = SetList::Find(prevId);
    if (setList && setList->HasNext())
        PlayTimeLine(setList->next, 0);
    else
        prevId = INVALID_ID;
}

}  // namespace selvik
