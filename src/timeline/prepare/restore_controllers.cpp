/*
 * Undoes what timelines leave behind in the venue, and connects its beat players to their
 * sequencers. One controller writes back a snapshot of poses taken at its start, the other asks
 * the beat players to restore themselves; both act on the root timeline's stop callback and once
 * more when they are destroyed. The snapshot leaves out the stage-effect objects by name, so the
 * set list's names must be cached before that controller starts. The beat players and sequencers
 * are looked up in the active scene at each call, so the venue must be the active one by then.
 */
#include "timeline/prepare/restore_controllers.h"

#include <algorithm>

#include "core/util/constants.h"
#include "core/util/scene_object_util.h"
#include "platform/animation/animator.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/beat/play_color.h"
#include "presentation/beat/play_transform.h"
#include "presentation/beat/sequencer.h"
#include "timeline/prepare/timeline_wrapper.h"

namespace selvik {

namespace {

/// The components of the active scene only, not those of the persistent objects or other scenes.
template <class T>
std::vector<T*> InActiveScene() {
    std::vector<T*> found = FindComponents<T>();
    const LoadedScene* active = &Scenes::Active();
    std::erase_if(found, [&](T* each) { return each->Owner().GetScene() != active; });
    return found;
}

}  // namespace

SceneObjectsCache::SceneObjectsCache(const std::vector<SceneObject*>& transforms) {
    saved.reserve(transforms.size());
    for (auto* transform : transforms) saved.emplace_back(Ref<SceneObject>(transform), TransformData(transform));
}

void SceneObjectsCache::Restore() const {
    for (const auto& [transform, data] : saved)
        if (auto* alive = transform.Get()) data.Restore(alive);
}

void TimelineSceneObjectsController::OnStart() {
    const auto& effectNames = TimeLinePlayableCache::StageEffectObjectNames();
    std::vector<SceneObject*> animated;
    if (auto* scene = Owner().GetScene()) {
        for (const auto& root : scene->Roots()) {
            // Only an animator on the root itself counts; a root whose animator sits on a child is
            // left out of the snapshot.
            if (!root->GetComponent<Animator>() || root->Tag() == CoreTagDefine::Avatar) continue;
            // Stage-effect objects come and go with their timelines' own bindings.
            if (std::ranges::find(effectNames, root->Name()) != effectNames.end()) continue;
            for (auto* each : SceneObjectUtil::GetChildrenRecursive(*root)) animated.push_back(each);
        }
    }
    // Filled before the callback is registered, so that no stop can write back an empty set.
    cache = SceneObjectsCache(animated);
    rootTimeline = Ref<RootTimeline>(Owner().GetComponent<RootTimeline>());
    if (auto* player = rootTimeline.Get())
        stopListener = player->RegisterStopTimeLineCallback([this] { RestoreObjects(); });
}

void TimelineSceneObjectsController::OnDestroy() {
    // The callback holds `this`, so it is dropped before anything else is done here.
    stopListener.Dispose();
    RestoreObjects();
}

void RestoreEffectController::RestoreEffectObjects() {
    for (auto* player : InActiveScene<Tamber::PlayColor>()) player->Restore();
    for (auto* player : InActiveScene<Tamber::PlayTransform>()) player->Restore();
}

void RestoreEffectController::OnStart() {
    // `rootTimeline` must be set from outside before this runs; without it, the players are
    // restored only on destruction.
    if (auto* player = rootTimeline.Get()) stopListener = player->RegisterStopTimeLineCallback(RestoreEffectObjects);
}

void RestoreEffectController::OnDestroy() {
    stopListener.Dispose();
    RestoreEffectObjects();
}

void SequencerBinder::Bind() {
    // Gathered once; each sequencer is then handed the same two complete lists.
    const auto playColors = InActiveScene<Tamber::PlayColor>();
    const auto playTransforms = InActiveScene<Tamber::PlayTransform>();
    for (auto* sequencer : InActiveScene<Tamber::Sequencer>()) sequencer->Bind(playColors, playTransforms);
}

}  // namespace selvik
