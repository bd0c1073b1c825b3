#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// The kinds of server-driven action that the room's host issues.
enum class CommandType : std::int32_t { Facial = 1, TimeLine = 2, StageLight = 3 };

/// What happens when an action's period has run out.
enum class SyncActionType : std::int32_t {
    LOOP = 0,
    /// One last `DoAction`, then `PauseAction`, and the run is over.
    STOP_AT_END = 1,
};

/// One kind of action as a control plays it. The host issues a command with parameters and a command time on the
/// shared clock; while it runs, the framework calls `DoAction` once a frame with the seconds since the command time on
/// the play clock (`SyncTimeManager::GetSyncPlayTime`). Every new command of the kind begins a new run, with
/// `StartAction` first. A command time in the future waits; a control registered late receives the last command of
/// each kind from the room's history, with its own time, once the clock is synchronised.
class SyncAction {
public:
    virtual ~SyncAction() = default;

    SyncActionType ActionType = SyncActionType::STOP_AT_END;
    /// Seconds from the command time to the end of the run.
    float ActionPeriod = 99999;

    /// Whether a run is under way.
    bool IsRunning() const { return running; }

    virtual void StartAction() {}
    virtual void DoAction(float current, const std::vector<RoomValue>& parameters) = 0;
    virtual void PauseAction() {}
    /// A stop command of the kind, whether or not a run is under way.
    virtual void StopAction() { running = false; }

private:
    friend class SyncActions;
    bool running = false;
};

/// A component that plays actions, one or more for each kind.
class SyncActionBehaviour : public ZrkBehaviour {
public:
    void RegisterActions(CommandType kind, std::shared_ptr<SyncAction> action);

    const std::multimap<CommandType, std::shared_ptr<SyncAction>>& Actions() const { return actions; }

private:
    std::multimap<CommandType, std::shared_ptr<SyncAction>> actions;
};

}  // namespace selvik
