/*
 * Ties the show's timeline to the room's synchronised actions. TimelineReceiver registers a
 * SyncActionTimeLine for the TimeLine command; DoAction passes the elapsed time on to the root
 * timeline, and the action's period stays provisional until the chain's remaining length is known.
 */
#include "timeline/setlist/sync_action_time_line.h"

namespace selvik {
namespace {

constexpr float DEFAULT_PERIOD = 99999;
/// A remaining time at or below this does not yet fix the period.
constexpr double PERIOD_EPSILON = 0.01;

}  // namespace

void SyncActionTimeLine::StartAction() {
    hasCalculatedPeriod = false;
    ActionPeriod = DEFAULT_PERIOD;
}

void SyncActionTimeLine::DoAction(float current, const std::vector<RoomValue>& parameters) {
    if (!rootTimeline || parameters.empty()) return;
    const auto* id = parameters[0].Get<std::int32_t>();
    if (!id) return;
    rootTimeline->PlayTimeLine(*id, current);
    if (hasCalculatedPeriod) return;
    // Asked only after PlayTimeLine, which sets the entry that the sum starts from. At 30 seconds
    // with 200 left the period becomes 230 and is kept; with 0 left it is worked out again at the
    // next call.
    const double remain = rootTimeline->GetTotalRemainTime();
    ActionPeriod = static_cast<float>(current + remain);
    if (remain > PERIOD_EPSILON) hasCalculatedPeriod = true;
}

void SyncActionTimeLine::StopAction() {
    if (rootTimeline) rootTimeline->StopTimeLine();
    SyncAction::StopAction();
    hasCalculatedPeriod = false;
}

void SyncActionTimeLineControl::Initialize(RootTimeline& rootTimeline) {
    auto action = std::make_shared<SyncActionTimeLine>(rootTimeline);
    action->ActionType = SyncActionType::STOP_AT_END;
    action->ActionPeriod = DEFAULT_PERIOD;
    RegisterActions(CommandType::TimeLine, std::move(action));
}

void TimelineReceiver::OnStart() {
    ZrkBehaviour::OnStart();
    if (rootTimeline) Owner().AddComponent<SyncActionTimeLineControl>().Initialize(*rootTimeline);
}

}  // namespace selvik
