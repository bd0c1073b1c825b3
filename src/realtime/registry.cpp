/*
 * Wires the realtime venue into the platform in one pass. Component types go into the component
 * registry, and handler methods into the remote-call table under the text names that senders use.
 * Between the two batches of components it registers the roles and gives the network layer its
 * test for operators and its list of audience templates. That test is the one piece that runs
 * later, when the network layer asks about a player's parameters.
 */
#include "realtime/registry.h"

#include "platform/room/remote_calls.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/template.h"
#include "realtime/avatars/avatar_object.h"
#include "realtime/camera/camera_graphics_mask.h"
#include "realtime/camera/draggable.h"
#include "realtime/camera/experiencer_camera_mover.h"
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
#include "realtime/gaze/eye_target_select.h"
#include "realtime/joints/avatar_joint_fixation.h"
#include "realtime/motion/lip_sync_receiver.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "realtime/receivers/avatar_move_receivers.h"
#include "realtime/receivers/avatar_props.h"
#include "realtime/receivers/avatar_status_receiver.h"
#include "realtime/receivers/avatar_texture_receiver.h"
#include "realtime/receivers/avatar_voice_object.h"
#include "realtime/receivers/experiencer_transform_data_receiver.h"
#include "realtime/receivers/face_receivers.h"
#include "realtime/receivers/stare_type_receiver.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "realtime/voice/dravent_voice_extension.h"
#include "realtime/voice/greeting_voice_chat.h"
#include "realtime/voice/max_volume_voice_decibel_receiver.h"
#include "realtime/voice/mic_handler.h"

namespace selvik {
namespace {

// Answers from the role index in the player's parameters alone. A missing index, an index the role
// manager does not contain and a role of client type Mobile all give false.
bool IsOperatorsRole(const RoomParameters& parameters) {
    // A player without a role is an audience member, as one of a role that this app does not know is not trusted.
    const auto role = ReadParameter<std::int32_t>(parameters, CommonConstants::PLAYER_CUSTOM_PROPERTY_ROLE);
    auto& roles = RoleManager::Instance();
    // Fills the role list on demand, so the answer does not depend on other code having
    // initialised the manager first.
    if (roles.Roles().empty()) roles.Initialize();
    // The order matters: the index is dereferenced only when present, and GetParam is asked only
    // for a role that exists. BaseParam reports Operator by default, so a role parameter class
    // that does not override ClientType passes this test.
    return role && roles.Contains(*role) && roles.GetParam(*role).ClientType() == ClientType::Operator;
}

}  // namespace

void RegisterRealtime() {
    ComponentRegistry::Add<RealTimeServerConnector, DraventPlayerManager, RoleManager, RoomRPCEventReceiver>();
    ComponentRegistry::Add<HeartBeat, HeartBeatDetector, NetworkQualityNotification, FPSSender>();
    ComponentRegistry::Add<StreamingAnalyzer, StreamingRotater, BatteryInfoView>();
    ComponentRegistry::Add<InGameErrorDialogManager, ErrorUI, ReconnectAnimation>();
    ComponentRegistry::Add<SyncMotion, SyncMotionReceiver, LipSyncReceiver>();
    ComponentRegistry::Add<AvatarObject, AvatarStatusReceiver, LumivoAvatarStatusPresenter, AvatarMoveReceiver>();
    // SyncActionFace is absent because it is not a component: SyncActionFaceControl creates it in
    // its own OnStart.
    ComponentRegistry::Add<SyncTransform, AvatarShaderColorReceiver, ExpressionReceiver, SyncActionFaceControl>();
    // AvatarPropReceiver holds its renderer as a declared field and does nothing without it, so
    // the two are needed together.
    ComponentRegistry::Add<AvatarVoiceObject, AvatarPropReceiver, AvatarPropRenderer, AvatarTextureReceiver>();
    // Neither of these has a remote call below; one is driven by player parameters, the other by
    // room events.
    ComponentRegistry::Add<StareTypeReceiver, ExperiencerTransformDataReceiver>();
    ComponentRegistry::Add<LookTargetManager, EyeTargetSelectPresenter, EyeTargetSelectReceiver, EyeTargetReceiver>();
    ComponentRegistry::Add<StareDefine>();

    // Each text name is what travels to the other clients and is not derived from the method.
    // Renaming a method must therefore leave its string alone, or calls under the old name no
    // longer find it.
    RemoteCalls::Add<&RoomRPCEventReceiver::NotifyEvent>("NotifyEvent", RpcMarker::Operatable);
    RemoteCalls::Add<&HeartBeat::receiveHeartBeat>("receiveHeartBeat", RpcMarker::Operatable, RpcSenders::OwnerToo);
    RemoteCalls::Add<&StreamingRotater::receive>("receive", RpcMarker::Operatable);
    RemoteCalls::Add<&SyncMotionReceiver::SyncMotionData>("SyncMotionData", RpcMarker::Operatable);
    RemoteCalls::Add<&LipSyncReceiver::RecvBlendLip>("RecvBlendLip", RpcMarker::Operatable);
    RemoteCalls::Add<&AvatarStatusReceiver::SetVisible>("SetVisible", RpcMarker::Operatable);
    // The marker is chosen for each handler, not for each class: this one is Operatable, while
    // resetPosition of the same receiver is Plain.
    RemoteCalls::Add<&AvatarMoveReceiver::ReceivePosition>("ReceivePosition", RpcMarker::Operatable);
    RemoteCalls::Add<&AvatarMoveReceiver::resetPosition>("resetPosition", RpcMarker::Plain);
    RemoteCalls::Add<&AvatarShaderColorReceiver::ChangeShaderColor>("ChangeShaderColor", RpcMarker::Operatable);
    RemoteCalls::Add<&ExpressionReceiver::changeAutoEyeBlink>("changeAutoEyeBlink", RpcMarker::Plain);
    // Has to agree with SyncTransform::OnUpdate, which calls by SEND_FUNCTION_NAME with the
    // Operatable marker and passes a position and Euler angles, matching the two Vec3 parameters.
    // The sender there is the client that owns the object, hence OwnerToo.
    RemoteCalls::Add<&SyncTransform::syncTransform>("syncTransform", RpcMarker::Operatable, RpcSenders::OwnerToo);
    RemoteCalls::Add<&AvatarVoiceObject::ReceiveTargetName>("ReceiveTargetName", RpcMarker::Operatable);
    RemoteCalls::Add<&EyeTargetSelectReceiver::ReceiveGazing>("ReceiveGazing", RpcMarker::Plain);
    RemoteCalls::Add<&EyeTargetSelectReceiver::ReceiveEyeTargetSelect>("ReceiveEyeTargetSelect", RpcMarker::Plain);

    // Comes before the operator test is handed over, as that test looks roles up in the role
    // manager.
    RegisterRoles();
    // Who operates is what the player's role says, and a fan may own its greeting voice alone.
    ZrkNetworkCore::SetOperatorTest(IsOperatorsRole);
    ZrkNetworkCore::SetAudienceTemplates({GreetingVoiceChatMobileObjectController::TEMPLATE_PATH});

    ComponentRegistry::Add<AudienceManager>();
    ComponentRegistry::Add<AvatarJointFixation>();
    ComponentRegistry::Add<AvatarJointReceiver>();
    ComponentRegistry::Add<CameraGraphicsMask>();
    ComponentRegistry::Add<Draggable>();
    ComponentRegistry::Add<DummyAudienceAnimation>();
    ComponentRegistry::Add<ExperiencerCameraMover>();
    ComponentRegistry::Add<FieldOfViewSwitcher>();
    ComponentRegistry::Add<HMDTappedRecenter>();
    ComponentRegistry::Add<LongTappedRecenter>();
    ComponentRegistry::Add<MouseInput>();
    ComponentRegistry::Add<SingleEyeCamera>();
    ComponentRegistry::Add<SyncPenlight>();
    RemoteCalls::Add<&SyncPenlight::recvPenlightParam>("recvPenlightParam", RpcMarker::Operatable);
    ComponentRegistry::Add<VRFrontUI>();
    ComponentRegistry::Add<DraventVoiceExtension, DraventMusicExtension, MaxVolumeVoiceDecibelReceiver, MicHandler>();
    ComponentRegistry::Add<GreetingVoiceChatMobileObjectController, GreetingVoiceChatOperatorObject>();
    RemoteCalls::Add<&MaxVolumeVoiceDecibelReceiver::SyncAvatarVoiceDecibelBar>("SyncAvatarVoiceDecibelBar",
                                                                                RpcMarker::Operatable);
}

}  // namespace selvik
