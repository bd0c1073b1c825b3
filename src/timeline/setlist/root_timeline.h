#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/master/event_records.h"
#include "platform/base/subscription.h"
#include "platform/scene/template.h"
#include "platform/timeline/director.h"

namespace selvik {

/// Plays the event's show: the chain of timelines of the live's set list, at the elapsed time that the room's host
/// gives, so that every client, including one that enters late, shows the same moment.
class RootTimeline : public Component {
public:
    static constexpr int INVALID_ID = -1;

    /// One entry of the set list with the length of its timeline.
    struct SetListDurationCache {
        RecordPtr<SetList> setList;
        double Duration = 0;
    };

    /// Where in the show a time falls: an entry and the seconds inside it, or nowhere.
    struct SetListData {
        /// Compared with the squared drift, so half a second is tolerated.
        static constexpr float TIMELINE_ADJUST_THRESHOLD = 0.25f;

        const SetListDurationCache* setListDuration = nullptr;
        float startTime = 0;
    };

    /// Finds the timeline template of a set-list entry in the title's content.
    class TimelineTemplateLoader {
    public:
        virtual ~TimelineTemplateLoader() = default;
        /// Nothing when the entry, its settings or its template cannot be found; the loader logs why.
        virtual std::shared_ptr<Template> GetTemplate(int id) const;
    };

    struct TimelineFactory {
        static SceneObject& Create(SceneObject& parent, const Template& original);
    };

    /// The set list of the visit's live, with the length of every entry.
    class SetListDataRepository {
    public:
        /// Empty when there is no live for the content code or it names no set list.
        SetListDataRepository(int contentCode, const TimelineTemplateLoader& loader);

        std::pair<int, SetListData> GetSetListData(int id, float time) const;
        double GetTotalRemainTime(int id, const Director& director) const;
        const std::vector<SetListDurationCache>& Entries() const { return setListDurationArray; }

    private:
        const SetListDurationCache* Find(int id) const;

        std::vector<SetListDurationCache> setListDurationArray;
        SetListData defaultSetListData;
    };

    /// Plays the show that starts at entry `id`, `time` seconds after that entry's start.
    void PlayTimeLine(int id, float time);
    void StopTimeLine();
    /// Seconds until the end of the chain; 0 while nothing plays.
    double GetTotalRemainTime();

    /// Listeners hear whenever the playing timeline goes away. They may register before the set list is loaded.
    Subscription RegisterStopTimeLineCallback(std::function<void()> callback);
    void UnregisterStopTimeLineCallback(const Subscription& callback) { callback.Dispose(); }

    /// The idle director while nothing plays.
    Director& CurrentDirector() const { return *director; }
    int PlayingId() const { return prevId; }
    /// Nothing until the visit's options exist.
    const SetListDataRepository* Repository() { return EnsureLoaded(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    /// The visit's options may come after the venue, so the list is loaded at the first use that finds them.
    const SetListDataRepository* EnsureLoaded();
    void ClearTracks();
    void OnDirectorStop();
    void PlayNextTrackIfNeeded();

    /// The child that the player made may go before the player does.
    Ref<Director> director;
    Ref<Director> emptyDirector;
    int prevId = INVALID_ID;
    std::optional<SetListDataRepository> setListDataRepository;
    std::shared_ptr<const TimelineTemplateLoader> templateLoader;
    Ref<SceneObject> cachedTimelineObject;
    /// Also when the instance has gone with the player's object ahead of the player.
    bool hasInstance = false;
    Subscription directorStop;
    std::vector<std::pair<int, std::function<void()>>> stopTimeLineCallback;
    int nextCallbackKey = 0;
};

}  // namespace selvik
