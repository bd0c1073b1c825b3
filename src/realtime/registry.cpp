#include "realtime/registry.h"

#include "platform/room/remote_calls.h"
#include "platform/scene/template.h"
#include "realtime/camera/draggable.h"
#include "realtime/camera/field_of_view_switcher.h"
#include "realtime/camera/mouse_input.h"
#include "realtime/camera/recenter.h"
#include "realtime/camera/single_eye_camera.h"
#include "realtime/camera/vr_front_ui.h"
#include "realtime/connection/dravent_player_manager.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/crowd/audience_manager.h"
#include "realtime/crowd/dummy_audience_animation.h"
#include "realtime/crowd/sync_penlight.h"
#include "realtime/diagnostics/fps_sender.h"
#include "realtime/diagnostics/heart_beat.h"
#include "realtime/diagnostics/heart_beat_detector.h"
#include "realtime/diagnostics/network_quality_notification.h"
#include "realtime/diagnostics/streaming.h"
#include "realtime/errors/error_ui.h"
#include "realtime/errors/in_game_error_dialog_manager.h"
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

    RemoteCalls::Add<&RoomRPCEventReceiver::NotifyEvent>("NotifyEvent", RpcMarker::Operatable);
    RemoteCalls::Add<&HeartBeat::receiveHeartBeat>("receiveHeartBeat", RpcMarker::Operatable);
    RemoteCalls::Add<&StreamingRotater::receive>("receive", RpcMarker::Operatable);

    RegisterRoles();

    ComponentRegistry::Add<AudienceManager>();
    ComponentRegistry::Add<Draggable>();
    ComponentRegistry::Add<DummyAudienceAnimation>();
    ComponentRegistry::Add<FieldOfViewSwitcher>();
    ComponentRegistry::Add<HMDTappedRecenter>();
    ComponentRegistry::Add<LongTappedRecenter>();
    ComponentRegistry::Add<MouseInput>();
    ComponentRegistry::Add<SingleEyeCamera>();
    ComponentRegistry::Add<SyncPenlight>();
    RemoteCalls::Add<&SyncPenlight::recvPenlightParam>("recvPenlightParam", RpcMarker::Operatable);
    ComponentRegistry::Add<VRFrontUI>();
}

}  // namespace selvik
