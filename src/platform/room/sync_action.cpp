/*
 * Drives the actions registered on active controls from the latest command of each kind. RunFrame
 * looks up the command for an action's kind, turns the play time into seconds since the command
 * and moves the action through start, play and end. Progress, kept per action outside the action
 * itself, remembers which command serial was last seen and whether its run is over. Stop marks
 * that same record finished, so a later frame does not restart the stopped command.
 */
#include "platform/room/sync_action.h"

#include <cmath>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/room/internal/room_client.h"

namespace selvik {

namespace {

/// How far one action has played the command of its kind.
struct Progress {
    // Weak, so that this record does not keep an action alive; RunFrame erases it once the action
    // has gone.
    std::weak_ptr<SyncAction> action;
    std::uint64_t serial = 0;
    bool finished = false;
};

std::map<const SyncAction*, Progress>& Played() { return Immortal<std::map<const SyncAction*, Progress>>(); }

Progress& ProgressOf(const std::shared_ptr<SyncAction>& action) {
    auto& played = Played();
    auto& progress = played[action.get()];
    // Another action at the address of one that is gone starts afresh.
    if (progress.action.lock() != action) progress = {action};
    return progress;
}

template <class Each>
void ForEachAction(Each each) {
    for (const auto& behaviour : RoomClient::Behaviours()) {
        auto* control = dynamic_cast<SyncActionBehaviour*>(behaviour.Get());
        if (!control || !control->IsActiveAndEnabled()) continue;
        // A copy, so that an action may register another.
        const auto actions = control->Actions();
        for (const auto& [kind, action] : actions) each(kind, action);
    }
}

}  // namespace

void SyncActionBehaviour::RegisterActions(CommandType kind, std::shared_ptr<SyncAction> action) {
    if (action) actions.emplace(kind, std::move(action));
}

void SyncActions::RunFrame(const std::map<std::int32_t, Command>& commands, double playTime) {
    std::erase_if(Played(), [](const auto& entry) { return entry.second.action.expired(); });
    ForEachAction([&](CommandType kind, const std::shared_ptr<SyncAction>& action) {
        const auto command = commands.find(static_cast<std::int32_t>(kind));
        if (command == commands.end()) return;
        auto& progress = ProgressOf(action);
        // A new serial restarts the action even in mid-run: clearing `running` makes StartAction
        // come again.
        if (progress.serial != command->second.serial) {
            progress.serial = command->second.serial;
            progress.finished = false;
            action->running = false;
        }
        // The command time is in milliseconds: 5000 at play time 5.5 gives 0.5. A negative result
        // means that the command still lies ahead.
        const double current = playTime - static_cast<double>(command->second.message.commandTime) / 1000;
        if (progress.finished || current < 0) return;
        const auto& parameters = command->second.message.parameters;
        Guarded("Room action", [&] {
            if (!action->running) {
                action->running = true;
                action->StartAction();
            }
            if (current < action->ActionPeriod) {
                action->DoAction(static_cast<float>(current), parameters);
            } else if (action->ActionType == SyncActionType::LOOP && action->ActionPeriod > 0) {
                // With a period of 4, second 9.5 plays as 1.5. A looping action without a positive
                // period ends below after one call, since fmod by zero gives NaN.
                action->DoAction(static_cast<float>(std::fmod(current, action->ActionPeriod)), parameters);
            } else {
                action->DoAction(static_cast<float>(current), parameters);
                progress.finished = true;
                action->running = false;
                if (action->ActionType == SyncActionType::STOP_AT_END) action->PauseAction();
            }
        });
    });
}

void SyncActions::Stop(std::int32_t kind) {
    ForEachAction([&](CommandType each, const std::shared_ptr<SyncAction>& action) {
        // Also an action whose run has ended: it may still hold what the run left, such as a period.
        if (static_cast<std::int32_t>(each) != kind) return;
        ProgressOf(action).finished = true;
        Guarded("Room action", [&] { action->StopAction(); });
        // Set here as well, because an override of StopAction need not call the base.
        action->running = false;
    });
}

}  // namespace selvik
