#pragma once

#include "core/tasks/step_result.h"
#include "platform/scene/component.h"
#include "realtime/roles/role_initializer.h"

namespace selvik {

/// The room set-up of every role that this app plays: prepares the room's objects, connects, joins and hands over
/// to the role's own start-up. It never throws; a failed connect or join ends on a popup whose button leads home.
/// The event scene has made the room's client, the shared play clock and the connector before it.
class MobileRoomSetupper final : public Component, public IRoomSetupper {
public:
    /// What the connection error dialogs add when no retry follows.
    static inline const std::string suffixErrorMessageWhenNotRetry = "チケット一覧に戻ります";
    static constexpr float BACK_TO_HOME_SECONDS = 3;

    /// Takes a `LiveSceneParam`.
    Task<> Initialize(IParam param) override;

    /// Whether the room was joined and the role started.
    bool IsEntered() const { return isEntered; }
    /// How often it has left for home.
    int ReturnedHome() const { return returnedHome; }

private:
    Task<> beforeEnteringRoomRoleInitialize();
    /// Empty on success, else the connect's or the join's error text.
    Task<StepResult<NoContent>> connectingRealtimeServer();
    Task<> roleInitialize();
    Task<> backToHomeWithDialog();
    Routine backToHomeImple();
    void GoHome();

    bool isEntered = false;
    int returnedHome = 0;
};

}  // namespace selvik
