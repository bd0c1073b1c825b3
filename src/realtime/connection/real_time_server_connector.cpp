/*
 * Wraps the room framework's callbacks in steps that can be awaited. A step sets
 * `connectionStatus`, calls the framework and then waits frame by frame until a callback writes
 * another status, which decides between success and an error text. Losses and refused joins go
 * through `errorOccured`, which tells the listeners and may start `reconnect`; that routine
 * repeats the same two steps with the stored host, port, room and settings. `isDisconnecting`
 * mutes the callbacks during disconnects that the app itself asks for.
 */
#include "realtime/connection/real_time_server_connector.h"

#include <functional>

#include "core/app/application_manager.h"
#include "core/app/application_util.h"
#include "core/log/live_debug.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/tasks/waits.h"

namespace selvik {
namespace {

/// Runs `call` with `flag` set, and clears it however the call ends.
void WithFlag(bool& flag, const std::function<void()>& call) {
    // The destructor does the clearing, so the flag is also reset when `call` throws; a flag left
    // set would mute the connection callbacks from then on.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    };
    flag = true;
    const Reset reset{flag};
    call();
}

}  // namespace

void RealTimeServerConnector::Create() {
    if (instance) return;
    instance = SceneObject::Create("RealTimeServerConnector").AddComponent<RealTimeServerConnector>();
}

Task<StepResult<NoContent>> RealTimeServerConnector::ConnectServer(std::string host, int port, bool useTqdProtocol) {
    // Host, port and protocol are kept so that `connectServer` can repeat the call after a loss.
    serverHost = host;
    serverPort = port;
    // This must come before the wait below, which lasts as long as this status stands. With a
    // status left from an earlier connection the wait would end at once.
    connectionStatus = ConnectionStatus::BeforeServerConnect;
    zrkConnectionType = useTqdProtocol ? Zrk::ZrkConnectionType::TQD : Zrk::ZrkConnectionType::TCP;
    // A connection that is still open is closed first, and that is not the loss of one.
    WithFlag(isDisconnecting,
             [&] { ZrkNetwork::ConnectServer(zrkConnectionType, host, port, CONNECT_TIMEOUT_MILLISECONDS); });
    while (connectionStatus == ConnectionStatus::BeforeServerConnect) co_await NextFrame();
    StepResult<NoContent> result;
    if (connectionStatus != ConnectionStatus::AfterServerConnect) result.error = NameOf(connectionStatus);
    co_return result;
}

Task<StepResult<NoContent>> RealTimeServerConnector::JoinRoom(std::uint64_t roomID,
                                                              JoinPlayerSettings joinPlayerSettings) {
    // Kept for `joinRoom`, which repeats the join with the same room and settings while
    // reconnecting.
    this->roomID = roomID;
    this->joinPlayerSettings = joinPlayerSettings;
    // A refused or lost join of before must not end this one at once.
    if (connectionStatus != ConnectionStatus::BeforeServerConnect && ZrkNetworkCore::IsConnected())
        connectionStatus = ConnectionStatus::AfterServerConnect;
    // The framework answers every join, with a refusal when no answer comes in time, so this wait ends.
    ZrkNetwork::JoinRoom(roomID, joinPlayerSettings);
    while (connectionStatus == ConnectionStatus::AfterServerConnect) co_await NextFrame();
    StepResult<NoContent> result;
    if (connectionStatus != ConnectionStatus::AfterRoomJoin) result.error = NameOf(connectionStatus);
    co_return result;
}

void RealTimeServerConnector::DisconnectServer() {
    serverPort = 0;
    serverHost.clear();
    DisconnectQuietly();
    // The callbacks of the disconnect were muted and have not touched the status, so it is reset
    // by hand.
    connectionStatus = ConnectionStatus::BeforeServerConnect;
}

void RealTimeServerConnector::SetEnableAutoReconnect(bool value) {
    enableAutoReconnect = value;
    // A loss while the role was starting was shown without a retry; now that retrying is allowed, retry it.
    if (value && IsLoss(connectionStatus) && !isReConnecting && ApplicationManager::Instance().IsPlaying() &&
        Owner().IsActive()) {
        StartRoutine(reconnect());
        // Told again, so that what was shown as final now says that the client is reconnecting.
        ErrorCallback.Notify(connectionStatus, std::nullopt);
    }
}

void RealTimeServerConnector::OnDisable() {
    // Disabling the component also closes the connection, and giving up `instance` lets `Create`
    // make a new one.
    DisconnectServer();
    if (instance.Get() == this) instance = nullptr;
}

void RealTimeServerConnector::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void RealTimeServerConnector::OnConnectServer() {
    // `ConnectServer` and `DisconnectQuietly` hold the flag only while their framework call runs,
    // so this drops callbacks raised inside that call and lets later ones through.
    if (isDisconnecting) return;
    Log::Info("on connect server");
    connectionStatus = ConnectionStatus::AfterServerConnect;
}

void RealTimeServerConnector::OnJoinedRoom() {
    if (isDisconnecting) return;
    connectionStatus = ConnectionStatus::AfterRoomJoin;
}

// Only logged. The status stays as it is, so this callback does not end a wait in `ConnectServer`
// or `JoinRoom`.
void RealTimeServerConnector::OnError(ConnectErrorCode code) { LiveDebug::LogError("OnError : " + NameOf(code)); }

void RealTimeServerConnector::OnJoinRoomFailed(RoomErrorCode code) {
    if (isDisconnecting) return;
    LiveDebug::LogError("OnJoinRoomFailed : " + NameOf(code));
    // Besides telling the listeners, this changes the status, which ends the wait in `JoinRoom`
    // with the error text "JoinRoomFailed".
    errorOccured(ConnectionStatus::JoinRoomFailed, RoomErrorStatusFromZRKRoomErrorCode(code));
}

void RealTimeServerConnector::OnDisconnectedFromServer() {
    if (isDisconnecting) return;
    errorOccured(ConnectionStatus::DisconnectedFromServer, std::nullopt);
}

void RealTimeServerConnector::OnLeftRoom() {
    if (isDisconnecting) return;
    errorOccured(ConnectionStatus::DisconnectedFromRoom, std::nullopt);
}

Task<StepResult<NoContent>> RealTimeServerConnector::connectServer() {
    // The host is passed by value, so `ConnectServer` can write `serverHost` again without
    // disturbing its own argument.
    co_return co_await ConnectServer(serverHost, serverPort, zrkConnectionType == Zrk::ZrkConnectionType::TQD);
}

Task<StepResult<NoContent>> RealTimeServerConnector::joinRoom() {
    co_return co_await JoinRoom(roomID, joinPlayerSettings);
}

Routine RealTimeServerConnector::reconnect() {
    const double started = Clock::RealTime();
    isReConnecting = true;
    while (true) {
        // The time is checked only between attempts, so one that began after 29 s may run past the
        // 30 s and still succeed.
        if (Clock::RealTime() - started > RECONNECT_TIMEOUT_SECONDS) {
            // This also forgets host and port. The flags are settled before the listeners are
            // told, so they see a connector that is no longer reconnecting.
            DisconnectServer();
            isReConnecting = false;
            enableAutoReconnect = false;
            ReconnectFailedCallback.Notify();
            co_return;
        }
        // The visit has ended; later errors of this connector are only recorded.
        if (!ApplicationUtil::IsInGame()) co_return;
        co_await Seconds(1);
        // Closes whatever the last attempt left open, such as a server connection whose join was
        // refused, without reporting a loss.
        DisconnectQuietly();
        // A failed step goes back to the top, where the time limit and the end of the visit are
        // checked before the next attempt.
        if (!(co_await connectServer()).Success()) continue;
        if (!(co_await joinRoom()).Success()) continue;
        isReConnecting = false;
        ErrorClearRequest.Notify();
        co_return;
    }
}

void RealTimeServerConnector::errorOccured(ConnectionStatus status, std::optional<RoomErrorStatus> roomErrorStatus) {
    if (!Owner().IsActive()) return;
    // Written before the return below, because the steps inside `reconnect` wait for this status
    // too. While reconnecting, a failure ends their wait but is not shown to the listeners again.
    connectionStatus = status;
    if (!ApplicationManager::Instance().IsPlaying() || isReConnecting) return;
    // With automatic reconnecting off, the listeners are still told, and `SetEnableAutoReconnect`
    // can take up a loss later.
    if (enableAutoReconnect) StartRoutine(reconnect());
    ErrorCallback.Notify(status, roomErrorStatus);
}

void RealTimeServerConnector::DisconnectQuietly() {
    WithFlag(isDisconnecting, [] { ZrkNetwork::DisconnectServer(); });
}

// Used only when reconnecting is turned on late: a refused join is then not retried, whereas
// `errorOccured` starts a reconnect for a refusal as well.
bool RealTimeServerConnector::IsLoss(ConnectionStatus status) {
    return status == ConnectionStatus::DisconnectedFromServer || status == ConnectionStatus::DisconnectedFromRoom;
}

}  // namespace selvik
