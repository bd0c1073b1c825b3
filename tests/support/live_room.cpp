#include "support/live_room.h"

#include <charconv>

#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/popups/popup_director.h"
#include "core/sound/external_sound_util.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/animation/springs/vrm_spring_bone.h"
#include "platform/render/view/camera.h"
#include "platform/room/sync_time_manager.h"
#include "presentation/avatar/pose/sub_bone_controller.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/connection/dravent_player_manager.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/fps_sender.h"
#include "realtime/diagnostics/heart_beat_detector.h"
#include "realtime/motion/sync_motion.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "realtime/roles/room_setupper_util.h"
#include "service/analytics/analytics.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {

void AvatarInitializerMobile::Initialize() {
    if (avatarInitialized) return;
    avatarInitialized = true;
    instantiateFace();
    initializeOtherAvatar();
    auto& avatar = Owner();
    for (auto* manager : avatar.GetComponentsInChildren<SpringBoneManager>(Inactive::Include))
        manager->SetEnabled(false);
    if (auto* secondary = avatar.GetComponent<SubBoneController>()) secondary->SetEnabled(false);
    for (auto* spring : avatar.GetComponentsInChildren<VrmSpringBone>(Inactive::Include)) spring->SetEnabled(false);
    avatar.AddComponent<SyncMotion>().Initialize();
    avatar.AddComponent<SyncMotionReceiver>().Initialize(false);
}

void AvatarPoolMobile::Create() {
    if (Instance()) return;
    auto& pool = SceneObject::Create("AvatarPoolMobile").AddComponent<AvatarPoolMobile>();
    SetInstance(pool);
    ZrkNetworkCore::SetObjectPool(&pool);
}

SceneObject* AvatarPoolMobile::Instantiate(InstantiateType type, const std::string& modelPath, Vec3 position,
                                           Quat rotation) {
    auto* instance = avatarInstantiate(type, modelPath, position, rotation);
    if (!instance || instance->Tag() != "Avatar") return instance;
    auto& initializer = instance->AddComponent<AvatarInitializerMobile>();
    BeforeAvatarInitialize(*instance);
    initializer.Initialize();
    AfterAvatarInitialize(*instance);
    return instance;
}

void AvatarPoolMobile::Destroy(SceneObject& object) { avatarDestroy(object); }

void AvatarPoolMobile::OnDestroy() {
    // The room must not reach a pool that is gone.
    if (ZrkNetworkCore::ObjectPool() == this) ZrkNetworkCore::SetObjectPool(nullptr);
}

Task<> LiveRoomSetupper::Initialize(IParam param) {
    const auto& option = param.Get<LiveSceneParam>().InGameOption;
    DraventPlayerManager::Create();
    AvatarPoolMobile::Create();
    // A role that plays relayed motion follows the clock of the room's host; any other keeps it.
    const bool isReceiver = RoleManager::Instance().CurrentParam().Has<ISyncTransmission>();
    SyncTimeManager::SetHostClient(!isReceiver);
    SyncTimeManager::SetIsEnableSyncReceiver(isReceiver);

    auto& connector = *RealTimeServerConnector::Instance();
    connector.ErrorCallback
        .Add([&connector](ConnectionStatus status, std::optional<RoomErrorStatus> roomStatus) {
            Analytics::LogRealTimeServerError(connector.ServerHost(), connector.ServerPort(), NameOf(status),
                                              roomStatus ? NameOf(*roomStatus) : "");
        })
        .AddTo(*this);
    connector.ErrorClearRequest
        .Add([&connector] { Analytics::LogRealTimeServerErrorFixed(connector.ServerHost(), connector.ServerPort()); })
        .AddTo(*this);
    ExternalSoundUtil::CacheSounds();
    SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/RoomEventReceiver"));
    InGameOptionObject::Create<InGameOptionObject>(option);
    HeartBeatDetector::Create();

    auto* role = RoleManager::Instance().CurrentRoleInitializer();
    if (role) co_await role->BeforeEnteringRoomInitialize();
    const bool overTcp =
        AssetLoadManager::Exists(PathDefine::ScriptableObjectsConnectionSettings + "/UseTCPConnection");
    auto result = co_await connector.ConnectServer(option->ServerHost.value_or(""), option->ServerPort, !overTcp);
    if (result.Success()) {
        std::uint64_t roomId = 0;
        const auto& name = option->JoinRoomName.value_or("");
        if (std::from_chars(name.data(), name.data() + name.size(), roomId).ptr != name.data() + name.size())
            roomId = 0;
        result = co_await connector.JoinRoom(
            roomId, {.m_playerId = static_cast<std::uint32_t>(option->PlayerID),
                     .m_parameters = {{"rl", static_cast<std::int32_t>(RoleManager::Instance().CurrentIndex)}}});
    }
    if (!result.Success()) {
        PopupDirector::Instance().CreatePopup(
            {.Body = result.error, .ButtonLabel1 = "OK", .Action1 = [this] { returnHome(); }});
        co_return;
    }
    RoomSetupperCommonProcess::commonInitialize("Prefabs/Error/MobileInGameErrorDialogManager",
                                                "チケット一覧に戻ります");
    connector.ReconnectFailedCallback.Add([this] { returnHome(); }).AddTo(*this);
    if (role) co_await role->Initialize();
    isEntered = true;
}

void LiveRoomSetupper::returnHome() {
    ++returnedHome;
    if (auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

void LiveAudienceInitializer::Use() {
    auto& roles = RoleManager::Instance();
    roles.Initialize({[] { return std::make_unique<LiveAudienceInitializer>(); }});
    roles.SetCurrentRole<RoleAudience>();
}

Task<> LiveAudienceInitializer::BeforeEnteringRoomInitialize() {
    const auto seats = InGameOptionObject::Option()->CurrentCameraParams<CameraParams>();
    if (!seats || seats->userSeatPositions.empty() || seats->userSeatRotations.empty())
        throw std::runtime_error("the venue has no seat for the viewer");
    auto& eye = SceneObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    eye.transform.SetPosition(seats->userSeatPositions.front());
    eye.transform.SetRotation(FromEuler({0, seats->userSeatRotations.front(), 0}));
    co_await NextFrame();
}

// The parts of the audience role's own start-up that the realtime layer provides.
Task<> LiveAudienceInitializer::Initialize() {
    RealTimeServerConnector::Instance()->SetEnableAutoReconnect(true);
    FPSSender::Create(false);
    co_return;
}

bool LiveAudienceInitializer::IsMatchedType(const std::type_info& roleType) const {
    return roleType == typeid(RoleAudience);
}

IRoomSetupper& LiveAudienceInitializer::CreateRoomSetupper() {
    return SceneObject::Create("RoomSetupper").AddComponent<LiveRoomSetupper>();
}

}  // namespace selvik
