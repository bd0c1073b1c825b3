/*
 * Connects timeline tracks to scene objects by the prefixes of their names. `LoadCache` indexes
 * the loaded scenes and hands out the effect index to be filled, `SetupBindPlayable` then binds a
 * director and those below it, and `ClearCache` drops the indexes. The pass lives in one static
 * provider. For each director a `TimelineBinder` picks the common, the effect or the any index by
 * a name's prefix, and stores the object it finds as a track binding or as a reference.
 */
#include "timeline/binding/timeline_binding.h"

#include <fmt/format.h>

#include "core/log/live_debug.h"
#include "core/util/scene_object_util.h"
#include "platform/scene/scenes.h"
#include "platform/timeline/builtin_tracks.h"
#include "platform/timeline/control_track.h"
#include "timeline/binding/bindable_field.h"

namespace selvik {
namespace {

class NoMixer : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

using TimelineBinding::TimelineBindingInfo;
using TimelineBinding::TimelineBindingTargetType;

/// The indexes of the scenes as they stood when a pass began.
struct TimelineBindingObjectCachesProvider {
    // The common index is filled once and shared by the whole pass. The roots are also kept apart,
    // because `CachesFor` walks them again for each director.
    TimelineBindingObjectCachesProvider() {
        for (auto* scene : Scenes::All()) {
            for (const auto& root : scene->Roots()) {
                rootTransforms.Add(root.get());
                root->Walk(Inactive::Include, [&](SceneObject& object) { commonTransforms.Add(&object); });
            }
        }
        rootTransforms.Flush();
        commonTransforms.Flush();
    }

    TransformCaches rootTransforms;
    TransformCaches commonTransforms;
    TransformCaches effectTransforms;
    /// Timelines whose fields this pass has named already: their directors share the names, each with its own
    /// references, so that binding a second director leaves the first one's references pointing where they did.
    std::set<std::weak_ptr<Timeline>, std::owner_less<>> renamed;
};

// Empty outside a pass.
std::unique_ptr<TimelineBindingObjectCachesProvider>& Current() {
    static std::unique_ptr<TimelineBindingObjectCachesProvider> provider;
    return provider;
}

TimelineBindingObjectCachesProvider& Provider() {
    // A provider made here has an empty effect index, so `BIND_TL_` names find nothing until
    // `LoadCache` is called and its index filled.
    if (!Current()) Current() = std::make_unique<TimelineBindingObjectCachesProvider>();
    return *Current();
}

/// One director's view: the common index, its timeline's effect object, and everything under the roots now.
struct TimelineBindingObjectCaches {
    // Points into the provider, so the pass must not be ended or restarted while this view is in
    // use.
    const TransformCaches* commonCaches = nullptr;
    std::optional<TransformCaches> timelineCaches;
    TransformCaches anyCaches;
};

// Walks the roots anew at each call: an object put under a known root since the pass began is
// found by `BIND_`, but not by `BIND_CM_`, whose index is older.
TimelineBindingObjectCaches CachesFor(TimelineBindingObjectCachesProvider& provider,
                                      const std::optional<std::string>& effectName) {
    TimelineBindingObjectCaches caches;
    caches.commonCaches = &provider.commonTransforms;
    if (effectName && !effectName->empty()) {
        if (const auto* effect = provider.effectTransforms.Find(*effectName)) {
            // The count is of distinct hierarchy paths. Binding goes on with the first object
            // registered under the name.
            if (effect->SameNameObjectCount() > 1)
                LiveDebug::LogError(
                    fmt::format("タイムライン演出オブジェクト「{0}」が「{1}」個見つかりました。"
                                "適切なオブジェクトにバインドされない可能性があります。",
                                *effectName, effect->SameNameObjectCount()));
            // Created before the object is checked: if the object is gone, the index exists but is
            // empty, and `BIND_TL_` names find nothing without the error that `Find` logs for an
            // absent index.
            auto& index = caches.timelineCaches.emplace();
            if (auto* object = effect->Transform.Get())
                object->Walk(Inactive::Include, [&](SceneObject& each) { index.Add(&each); });
            index.Flush();
        }
    }
    for (const auto& root : provider.rootTransforms.Caches())
        if (auto* object = root.Transform.Get())
            object->Walk(Inactive::Include, [&](SceneObject& each) { caches.anyCaches.Add(&each); });
    caches.anyCaches.Flush();
    // Appended last, so a name already found under the roots keeps its object and the effect's
    // index adds only new names.
    caches.anyCaches.Append(caches.timelineCaches ? &*caches.timelineCaches : nullptr);
    return caches;
}

/// Binds the outputs of one director.
class TimelineBinder {
public:
    TimelineBinder(Director& director, TimelineBindingObjectCaches caches)
        : director(director), caches(std::move(caches)) {}

    // `BIND_CM_Fog` looks for `Fog` in the common index. Null when the name has no known prefix,
    // when the index lacks the object, or when the timeline has no effect index; only the last is
    // logged.
    SceneObject* Find(const std::string& bindingName) const {
        const TimelineBindingInfo info(bindingName);
        const TransformCaches* index = nullptr;
        switch (info.BindingTargetType) {
            case TimelineBindingTargetType::None:
                return nullptr;
            case TimelineBindingTargetType::Common:
                index = caches.commonCaches;
                break;
            case TimelineBindingTargetType::Any:
                index = &caches.anyCaches;
                break;
            case TimelineBindingTargetType::Timeline:
                if (!caches.timelineCaches) {
                    LiveDebug::LogError("「" + SceneObjectUtil::GetHierarcheyPath(director.Owner()) +
                                        "」タイムラインの「" + bindingName +
                                        "」はタイムライン専用演出にバインドするPrefixが付いていますが、"
                                        "PlayableDirectorにタイムライン専用演出名が設定されていませんでした。");
                    return nullptr;
                }
                index = &*caches.timelineCaches;
                break;
        }
        // `BindingObjectName` is set for each type except `None`, which has returned above.
        const auto* entry = index->Find(*info.BindingObjectName);
        return entry ? entry->Transform.Get() : nullptr;
    }

    // Control tracks come first, then kinds with bindable fields, then the rest, bound by track
    // name. `rename` matters only to bindable fields.
    void Bind(TimelineTrack& track, bool rename) {
        if (track.kind && track.kind->name == ControlTrack().name) {
            // The track's name stands for all its clips: each named source that has no reference
            // yet gets this one object.
            auto* found = Find(track.name);
            if (!found) return;
            for (const auto& clip : track.clips) {
                const auto& source = clip.Data<ControlClip>().source;
                // A clip that only spawns under the director's object names no source.
                if (!source.empty() && !director.Reference(source)) director.SetReference(source, found);
            }
            return;
        }
        if (track.kind && BindableKinds::Find(track.kind->name)) {
            for (auto* field : BindableFieldsOf(track)) BindField(*field, rename);
            return;
        }
        // An existing binding wins, so binding a director again does not replace it.
        if (!track.kind || !track.kind->binds || director.Binding(track)) return;
        if (auto* found = Find(track.name))
            if (auto* target = track.kind->binds(*found)) director.SetBinding(track, target);
    }

private:
    void BindField(TimelineBindableField& field, bool rename) {
        const auto& name = rename ? field.RecalcExposedName() : field.ExposedName();
        SceneObject* found = nullptr;
        // The longer prefixes begin with `BIND_` too, so all prefixed names go through `Find`. A
        // name without a prefix is looked up whole in the any index, whereas `Find` would give
        // null for it.
        if (field.objectName.starts_with(TimelineBinding::BINDING_PREFIX)) {
            found = Find(field.objectName);
        } else if (const auto* entry = caches.anyCaches.Find(field.objectName)) {
            found = entry->Transform.Get();
        }
        // Set even when nothing was found, so that the name does not go on giving an object from
        // an earlier bind.
        director.SetReference(name, found);
    }

    Director& director;
    TimelineBindingObjectCaches caches;
};

}  // namespace

const TrackKind& TimelineEffectNameTrack() {
    static constexpr auto KIND =
        TrackKindOf<NoTrackData, NoMixer, TimelineEffectNameSettings>("TimelineEffectNameTrack");
    return KIND;
}

namespace TimelineBinding {

TimelineBindingInfo::TimelineBindingInfo(std::string name) : bindingName(std::move(name)) {
    // The order matters: `BIND_` begins the other two and must come last. Tested first, it would
    // turn `BIND_CM_Fog` into type `Any` with the name `CM_Fog`.
    const std::pair<std::string_view, TimelineBindingTargetType> prefixes[] = {
        {COMMON_EFFECT_PREFIX, TimelineBindingTargetType::Common},
        {TIMELINE_EFFECT_PREFIX, TimelineBindingTargetType::Timeline},
        {BINDING_PREFIX, TimelineBindingTargetType::Any},
    };
    for (const auto& [prefix, type] : prefixes) {
        if (!bindingName.starts_with(prefix)) continue;
        BindingTargetType = type;
        BindingObjectName = bindingName.substr(prefix.size());
        return;
    }
}

TransformCaches& LoadCache() {
    // Replaces a pass that is still open, along with its record of renamed timelines. The returned
    // reference holds until the next `LoadCache` or `ClearCache`.
    Current() = std::make_unique<TimelineBindingObjectCachesProvider>();
    return Current()->effectTransforms;
}

void ClearCache() { Current().reset(); }

std::optional<std::string> GetTimelineEffectObjectName(const Director& director) {
    // The component wins even when its name is empty, which `CachesFor` treats like no name.
    if (const auto* marker = director.Owner().GetComponent<TimelineEffectNameComponent>())
        return marker->TimelineEffectName();
    if (const auto& timeline = director.GetTimeline())
        for (const auto& track : timeline->tracks)
            if (track.kind && track.kind->name == TimelineEffectNameTrack().name)
                return track.Settings<TimelineEffectNameSettings>().timelineEffectName;
    return std::nullopt;
}

void SetupBindPlayable(Director* parent) {
    // A parent without a timeline or tracks ends the call before the directors below it are
    // reached.
    if (!parent || !parent->GetTimeline() || parent->GetTimeline()->tracks.empty()) return;
    // The parent's effect name serves all directors below it; their own are not consulted.
    const auto effectName = GetTimelineEffectObjectName(*parent);
    auto& provider = Provider();
    for (auto* director : parent->Owner().GetComponentsInChildren<Director>(Inactive::Include)) {
        const auto& timeline = director->GetTimeline();
        if (!timeline) continue;
        // True only at the timeline's first appearance in the pass. With two directors on one
        // timeline, the first renames the fields, and the second stores its own objects under
        // those same names.
        const bool rename = provider.renamed.insert(timeline).second;
        TimelineBinder binder(*director, CachesFor(provider, effectName));
        for (auto& track : timeline->tracks) binder.Bind(track, rename);
    }
}

}  // namespace TimelineBinding

}  // namespace selvik
