#include "realtime/registry.h"

#include "platform/room/remote_calls.h"
#include "platform/scene/template.h"
#include "realtime/connection/dravent_player_manager.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/fps_sender.h"
#include "realtime/diagnostics/heart_beat.h"
#include "realtime/diagnostics/heart_beat_detector.h"
#include "realtime/diagnostics/network_quality_notification.h"
#include "realtime/diagnostics/streaming.h"
#include "realtime/errors/error_ui.h"
#include "realtime/errors/in_game_error_dialog_manager.h"
#include "realtime/motion/lip_sync_receiver.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"

namespace selvik {

void RegisterRealtime() {
    // The framework's identity is entered here too, since this layer's templates are the first to carry it.
    ComponentRegistry::Add<ZrkIdentity>();
    ComponentRegistry::Add<RealTimeServerConnector, DraventPlayerManager, RoleManager, RoomRPCEventReceiver>();
    ComponentRegistry::Add<HeartBeat, HeartBeatDetector, NetworkQualityNotification, FPSSender>();
    ComponentRegistry::Add<StreamingAnalyzer, StreamingRotater, BatteryInfoView>();
    ComponentRegistry::Add<InGameErrorDialogManager, ErrorUI, ReconnectAnimation>();
    ComponentRegistry::Add<SyncMotion, SyncMotionReceiver, LipSyncReceiver>();

    RemoteCalls::Add<&RoomRPCEventReceiver::NotifyEvent>("NotifyEvent", RpcMarker::Operatable);
    RemoteCalls::Add<&HeartBeat::receiveHeartBeat>("receiveHeartBeat", RpcMarker::Operatable);
    RemoteCalls::Add<&StreamingRotater::receive>("receive", RpcMarker::Operatable);
    RemoteCalls::Add<&SyncMotionReceiver::SyncMotionData>("SyncMotionData", RpcMarker::Operatable);
    RemoteCalls::Add<&LipSyncReceiver::RecvBlendLip>("RecvBlendLip", RpcMarker::Operatable);

    RegisterRoles();
}

}  // namespace selvik
