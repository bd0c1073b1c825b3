#pragma once

#include <optional>
#include <string>

#include "core/tasks/step_result.h"
#include "platform/base/listeners.h"
#include "platform/room/zrk_behaviour.h"
#include "platform/tasks/task.h"
#include "realtime/connection/connection_status.h"

namespace selvik {

/// The one way to the event's room server: connects and joins as steps that report through `StepResult`, keeps one
/// `ConnectionStatus`, and once `EnableAutoReconnect` is on, reconnects by itself after a loss, a new attempt every
/// second until the room is joined again or 30 s have passed.
///
/// Three lists tell the rest of the app: an error (`ErrorCallback`), its end after a reconnect (`ErrorClearRequest`)
/// and the end of reconnecting (`ReconnectFailedCallback`). A disconnect that this app asks for is no error.
class RealTimeServerConnector final : public ZrkBehaviour {
public:
    using OnErrorDelegate = Listeners<ConnectionStatus, std::optional<RoomErrorStatus>>;
    using OnErrorClearDelegate = Listeners<>;
    using OnReconnectFailedDelegate = Listeners<>;

    static constexpr double RECONNECT_TIMEOUT_SECONDS = 30;
    static constexpr int CONNECT_TIMEOUT_MILLISECONDS = 10000;

    /// Makes one on a new object in the active scene, unless there is one.
    static void Create();
    static RealTimeServerConnector* Instance() { return instance.Get(); }

    /// The error text is the name of the status that it ended in.
    Task<StepResult<NoContent>> ConnectServer(std::string host, int port, bool useTqdProtocol);
    /// Keeps the room and the request for reconnects.
    Task<StepResult<NoContent>> JoinRoom(std::uint64_t roomID, JoinPlayerSettings joinPlayerSettings);
    /// Forgets host and port. Raises nothing.
    void DisconnectServer();
    /// Empties `ErrorCallback` alone.
    void ClearErrorCallback() { ErrorCallback = {}; }

    bool EnableAutoReconnect() const { return enableAutoReconnect; }
    /// Turning it on after a loss (while the role was starting) starts reconnecting now.
    void SetEnableAutoReconnect(bool value);

    ConnectionStatus Status() const { return connectionStatus; }
    bool IsReConnecting() const { return isReConnecting; }
    const std::string& ServerHost() const { return serverHost; }
    int ServerPort() const { return serverPort; }

    OnErrorDelegate ErrorCallback;
    OnErrorClearDelegate ErrorClearRequest;
    OnReconnectFailedDelegate ReconnectFailedCallback;

private:
    void OnDisable() override;
    void OnDestroy() override;

    void OnConnectServer() override;
    void OnJoinedRoom() override;
    void OnError(ConnectErrorCode code) override;
    void OnJoinRoomFailed(RoomErrorCode code) override;
    void OnDisconnectedFromServer() override;
    void OnLeftRoom() override;

    Task<StepResult<NoContent>> connectServer();
    Task<StepResult<NoContent>> joinRoom();
    Routine reconnect();
    void errorOccured(ConnectionStatus status, std::optional<RoomErrorStatus> roomErrorStatus);
    /// The framework's disconnect, whose own callbacks run inside it and are no error.
    void DisconnectQuietly();
    static bool IsLoss(ConnectionStatus status);

    static inline Ref<RealTimeServerConnector> instance;

    ConnectionStatus connectionStatus = ConnectionStatus::BeforeServerConnect;
    bool enableAutoReconnect = false;
    std::string serverHost;
    int serverPort = 0;
    Zrk::ZrkConnectionType zrkConnectionType = Zrk::ZrkConnectionType::TQD;
    std::uint64_t roomID = 0;
    JoinPlayerSettings joinPlayerSettings;
    bool isReConnecting = false;
    bool isDisconnecting = false;
};

}  // namespace selvik
