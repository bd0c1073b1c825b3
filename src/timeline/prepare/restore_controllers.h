#pragma once

#include <utility>
#include <vector>

#include "platform/base/ref.h"
#include "platform/base/subscription.h"
#include "platform/scene/component.h"
#include "timeline/binding/transform_caches.h"
#include "timeline/setlist/root_timeline.h"

namespace selvik {

/// The local poses and active flags of a set of objects, taken at once, to be written back later.
class SceneObjectsCache {
public:
    SceneObjectsCache() = default;
    explicit SceneObjectsCache(const std::vector<SceneObject*>& transforms);

    /// Objects that have gone since are skipped.
    void Restore() const;

private:
    std::vector<std::pair<Ref<SceneObject>, TransformData>> saved;
};

/// Puts the venue's animated objects back to their pose at load whenever a timeline instance goes away, since a
/// timeline may leave them moved or switched off.
class TimelineSceneObjectsController : public Component {
public:
    void RestoreObjects() const { cache.Restore(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<RootTimeline> rootTimeline;
    SceneObjectsCache cache;
    Subscription stopListener;
};

/// Resets the venue's beat-synchronised colour and transform players whenever a timeline instance goes away.
class RestoreEffectController : public Component {
public:
    static void RestoreEffectObjects();

    Ref<RootTimeline> rootTimeline;

protected:
    void OnStart() override;
    void OnDestroy() override;

    SELVIK_FIELDS(RestoreEffectController, Component, rootTimeline)

private:
    Subscription stopListener;
};

/// Connects the venue's beat players to their sequencers, once per event scene.
namespace SequencerBinder {
void Bind();
}

}  // namespace selvik
