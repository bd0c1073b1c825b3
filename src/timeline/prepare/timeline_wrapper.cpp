/*
 * Prepares the set list's timelines in three passes: the stage-effect objects are made and put in
 * the binding's cache, the templates are loaded into the shared lists, and the director of each
 * template is bound and its tracks muted or unmuted. The later passes build on the earlier ones,
 * so their order is fixed. The two shared lists outlive the preparation and are read elsewhere,
 * for instance by the controller that restores the venue's objects. The passes give up a frame
 * between entries, which spreads the work over time.
 */
#include "timeline/prepare/timeline_wrapper.h"

#include "core/content/asset_load_manager.h"
#include "core/log/live_debug.h"
#include "core/util/scene_object_util.h"
#include "platform/tasks/waits.h"
#include "platform/timeline/builtin_tracks.h"
#include "timeline/binding/timeline_binding.h"

namespace selvik {

namespace {

constexpr std::string_view AVATAR_ANIMATION_TRACK = "AvatarAnimationTrack";
constexpr std::string_view CLONE_SUFFIX = "(Clone)";

std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Each round removes the first match and searches again from the start, so "Stage(Clone)(Clone)"
// becomes "Stage" after two rounds.
std::string WithoutClone(std::string name) {
    for (auto at = name.find(CLONE_SUFFIX); at != std::string::npos; at = name.find(CLONE_SUFFIX))
        name.erase(at, CLONE_SUFFIX.size());
    return name;
}

Routine SetupPlayables(bool isAudioEnabled, bool isMotionEnabled) {
    for (const auto& timeline : TimeLinePlayableCache::TimelineTemplates()) {
        if (!timeline) {
            LiveDebug::LogError(TimelineWrapper::CACHE_GONE_ERROR);
            continue;
        }
        // A template without a director stays inert: the set-list player gives it no length.
        if (auto* director = TransformExtension::GetRootComponentInChildren<Director>(timeline->Root())) {
            TimelineBinding::SetupBindPlayable(director);
            TimelineWrapper::SetTracksEnabled(*director, isAudioEnabled, isMotionEnabled);
        }
        co_await NextFrame();
    }
    // Cleared only after the last template, as the effects gathered in `Initialize` serve all the
    // bindings.
    TimelineBinding::ClearCache();
}

}  // namespace

std::vector<std::shared_ptr<Template>>& TimeLinePlayableCache::TimelineTemplates() {
    // One list for the whole process, made at the first call. Callers get the list itself, so a
    // reference they keep sees the next refill.
    static std::vector<std::shared_ptr<Template>> templates;
    return templates;
}

std::vector<std::string>& TimeLinePlayableCache::StageEffectObjectNames() {
    static std::vector<std::string> names;
    return names;
}

// The list is taken by value because the routine is suspended between entries, when a caller's own
// list might already be gone.
Routine TimeLinePlayableCache::CachePlayables(std::vector<PlayableInfo> playableInfos) {
    TimelineTemplates().clear();
    StageEffectObjectNames().clear();
    for (const auto& info : playableInfos) {
        // A failed load is pushed as well, which keeps index i on the same entry in both lists: if
        // the second of three fails, slot 1 is null and the third still sits in slot 2.
        TimelineTemplates().push_back(
            AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(info.path, true, false));
        StageEffectObjectNames().push_back(info.effectPath.empty() ? std::string() : FileNameOf(info.effectPath));
        co_await NextFrame();
    }
}

SceneObject* TimelineWrapper::CreateTimelineEffect(const std::string& effectPath) {
    const auto effect = AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(effectPath, true, false);
    if (!effect) return nullptr;
    const auto& root = effect->Root().transform;
    auto& instance = SceneObjectUtil::Instantiate(*effect, {.position = root.Position(), .rotation = root.Rotation()});
    // `TimelineSceneObjectsController` compares root names with the cached file names, so a suffix
    // left here would make it take the effect for one of the venue's own objects.
    instance.SetName(WithoutClone(instance.Name()));
    return &instance;
}

void TimelineWrapper::SetTracksEnabled(Director& director, bool isAudioEnabled, bool isMotionEnabled) {
    // Compared by the entered row: a kind derived from either has a row of its own.
    const TrackKind* audio = TrackKinds::Find(AudioTrack().name);
    const TrackKind* motion = TrackKinds::Find(AVATAR_ANIMATION_TRACK);
    for (auto* each : director.Owner().GetComponentsInChildren<Director>(Inactive::Include)) {
        const auto& timeline = each->GetTimeline();
        if (!timeline) continue;
        for (auto& track : timeline->tracks) {
            // The flag is written both ways: enabling also unmutes a track that was muted before.
            // A kind that was never entered is null here, and its test is passed over.
            if (audio && track.kind == audio)
                track.muted = !isAudioEnabled;
            else if (motion && track.kind == motion)
                track.muted = !isMotionEnabled;
        }
    }
}

Routine TimelineWrapper::Initialize(std::vector<PlayableInfo> playableInfos, bool isAudioEnabled,
                                    bool isMotionEnabled) {
    TransformCaches& effectObjects = TimelineBinding::LoadCache();
    for (const auto& info : playableInfos) {
        if (info.effectPath.empty()) continue;
        // A template that cannot be loaded costs no frame.
        if (auto* effect = CreateTimelineEffect(info.effectPath)) {
            effectObjects.Add(effect);
            co_await NextFrame();
        }
    }
    effectObjects.Flush();
    co_await TimeLinePlayableCache::CachePlayables(playableInfos);
    // Walks the list that the line above fills; run earlier, it would meet the templates of the
    // previous preparation or none.
    co_await SetupPlayables(isAudioEnabled, isMotionEnabled);
}

}  // namespace selvik
