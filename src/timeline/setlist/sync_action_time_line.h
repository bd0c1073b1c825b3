#pragma once

#include "platform/room/sync_action.h"
#include "timeline/setlist/root_timeline.h"

namespace selvik {

/// The host's show command: its one parameter is the set-list entry from whose start the elapsed time counts. The run
/// lasts until the end of the chain, wherever this client joined it.
class SyncActionTimeLine : public SyncAction {
public:
    explicit SyncActionTimeLine(RootTimeline& rootTimeline) : rootTimeline(rootTimeline) {}

    /// Each run fixes its own period, so one that ended by itself leaves nothing to the next.
    void StartAction() override;
    void DoAction(float current, const std::vector<RoomValue>& parameters) override;
    void StopAction() override;

private:
    Ref<RootTimeline> rootTimeline;
    bool hasCalculatedPeriod = false;
};

/// Plays the host's show commands on the venue's player.
class SyncActionTimeLineControl : public SyncActionBehaviour {
public:
    void Initialize(RootTimeline& rootTimeline);
};

/// Comes with the venue and gives the room's show commands to its player once it is active.
class TimelineReceiver : public ZrkBehaviour {
public:
    Ref<RootTimeline> rootTimeline;

protected:
    void OnStart() override;

    SELVIK_FIELDS(TimelineReceiver, ZrkBehaviour, rootTimeline)
};

}  // namespace selvik
