/*
 * Runs the client in a development server's room through a relay that drops packets, while a bare
 * observer, connected to the same room directly over TCP, notes the heartbeats sent. The client's
 * object pool keeps the performers, the music and a log on each heartbeat object for the test.
 * Frames are stepped until the logs are long enough, sampling one performer's hips and the music
 * on the way; then each log is compared with the observer's record for the same object id.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/registry.h"
#include "platform/audio/sound_source.h"
#include "platform/room/remote_calls.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "realtime/avatars/avatar_pool.h"
#include "realtime/motion/sync_motion.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "support/content.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/lossy_relay.h"
#include "support/room_wire_client.h"

namespace selvik {
namespace {

using Json = nlohmann::json;

constexpr std::uint64_t SAMPLE_ROOM = 111;
constexpr std::uint32_t OBSERVER = 4242;
constexpr const char* COSTUMES = "Prefabs/AvatarCostumes/";
constexpr const char* MUSIC = "Prefabs/VoiceObject/MusicObject";
constexpr std::size_t BEATS = 6;

/// Writes down the shared clock's time of each heartbeat that reaches its object.
class BeatLog : public ZrkBehaviour {
public:
    // Takes the time that came with the call, not that of its arrival, so a delayed heartbeat
    // still equals the observer's entry for it.
    void Beat() { times.push_back(Identity()->GetReceiveOption(ReceiveOption::TIME)); }
    std::vector<std::uint64_t> times;
};

/// Makes the room's objects as the client does, and keeps the performers and the music that it made.
class ShowPool : public AvatarPool, public IZrkObjectPool {
public:
    SceneObject* Instantiate(InstantiateType type, const std::string& modelPath, Vec3 position,
                             Quat rotation) override {
        SceneObject* made = avatarInstantiate(type, modelPath, position, rotation);
        if (!made) return nullptr;
        if (modelPath.starts_with(COSTUMES)) performers.emplace_back(*made);
        if (modelPath == MUSIC) music = *made;
        // The log is added before the object is handed back, so it is there for the first call to
        // the object.
        if (modelPath == "Prefabs/HeartBeat") beats.emplace_back(made->AddComponent<BeatLog>());
        return made;
    }
    void Destroy(SceneObject& object) override { avatarDestroy(object); }

    std::vector<Ref<SceneObject>> performers;
    Ref<SceneObject> music;
    std::vector<Ref<BeatLog>> beats;
};

/// Whether `part` comes in `whole` in order, without a gap.
bool RunsWithin(const std::vector<std::uint64_t>& part, const std::vector<std::uint64_t>& whole) {
    // An unbroken run is wanted: {20, 30} is within {10, 20, 30, 40}, but {20, 40} is not. The
    // search finds an empty range for an empty `part` too, so a log without heartbeats fails.
    const auto found = std::ranges::search(whole, part);
    return !part.empty() && !found.empty();
}

TEST(RoomShowLossyThreads, MotionSoundAndEveryReliableCallCrossALossyLink) {
    RegisterLayers();
    InstallSampleContent("Corvi");
    StepFrames(1);
    DevServer server;
    server.Control("set", Json{{"room_guests", {OBSERVER}}}.dump());
    const int port = Json::parse(server.Control("set"))["room_port"];
    // Account id 7, for instance, makes player 107.
    const auto fan = static_cast<std::uint32_t>(100 + std::stoi(server.Account()["id"]));
    LossyRelay relay(port, 0.1, 80, 7);

    // Beside the link, one that loses nothing sees what the host sent.
    RoomWireClient observer(RoomWireClient::Transport::Tcp, port);
    // The observer joins before the fan does, so that its record can cover the fan's log from the
    // first entry.
    ASSERT_TRUE(std::holds_alternative<wire::Joined>(
        observer.Join(SAMPLE_ROOM, OBSERVER, server.RoomTicket(SAMPLE_ROOM, OBSERVER))));
    std::map<std::uint32_t, std::vector<std::uint64_t>> sent;
    const auto watch = [&] {
        // A wait of zero takes what has already arrived and returns, so the frame loop is not held
        // up.
        while (const auto message = observer.Next(std::chrono::milliseconds(0)))
            if (const auto* call = std::get_if<wire::Call>(&*message); call && call->method == "receiveHeartBeat")
                sent[call->objectId].push_back(call->time);
    };

    RemoteCalls::Add<&BeatLog::Beat>("receiveHeartBeat", RpcMarker::Operatable);
    ShowPool& pool = SceneObject::Create("pool").AddComponent<ShowPool>();
    ZrkNetworkCore::SetObjectPool(&pool);
    SyncTimeManager::Initialize(false);
    ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TQD, "127.0.0.1", relay.Port(), 10'000);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    ZrkNetwork::JoinRoom(
        SAMPLE_ROOM, {.m_playerId = fan, .m_parameters = {{"rl", 0}}, .m_ticket = server.RoomTicket(SAMPLE_ROOM, fan)});
    ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::Room() != nullptr; }));
    // What follows uses the front performer, the front log and the music without checking, so they
    // must exist first.
    ASSERT_TRUE(StepUntil([&] { return pool.performers.size() == 2 && pool.music && pool.beats.size() == 2; }));

    // The performers receive their motion as on stage.
    std::vector<std::pair<SyncMotion*, SyncMotionReceiver*>> receivers;
    for (auto& performer : pool.performers)
        receivers.emplace_back(&performer->AddComponent<SyncMotion>(), &performer->AddComponent<SyncMotionReceiver>());
    StepFrames(1);
    for (auto [motion, receiver] : receivers) {
        motion->Initialize();
        receiver->Initialize(false);
    }
    SceneObject& hips =
        *Ref(pool.performers.front()->GetComponentInChildren<AvatarSettings>()->GetBoneTransform(HumanBone::Hips));

    // The clock runs at half the wall's pace, so that the relay's delays count in full against the show.
    std::set<std::tuple<float, float, float>> poses;
    float loudest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            watch();
            const Vec3 at = hips.transform.LocalPosition();
            // The set keeps distinct positions only, so hips that stand still add one entry
            // however many frames pass.
            if (at.y < 100) poses.insert({at.x, at.y, at.z});
            std::vector<float> samples(960);
            pool.music->GetComponent<SoundSource>()->ReadOutput(samples);
            // Heard late in the run, the music has kept coming.
            if (pool.beats.front()->times.size() >= BEATS / 2)
                for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
            return std::ranges::all_of(pool.beats, [](const auto& log) { return log->times.size() >= BEATS; });
        },
        0));
    // Picks up heartbeats that reached the observer after the loop's last look, which the logs may
    // already hold.
    watch();

    // Without a single loss the run would say nothing about a lossy link.
    EXPECT_GT(relay.Dropped(), 0u);
    EXPECT_GT(poses.size(), 10u) << "the performer's hips stood still";
    EXPECT_GT(loudest, 0.01f) << "the music stopped";
    // Every heartbeat that the host sent while the fan was there came, in order.
    for (const auto& log : pool.beats) {
        // The id ties a log to the observer's record; for an id that the observer did not see,
        // `sent[id]` is empty and the check fails.
        const auto id = log->Identity()->CustomId();
        EXPECT_TRUE(RunsWithin(log->times, sent[id]))
            << testing::PrintToString(log->times) << " of " << testing::PrintToString(sent[id]);
    }
    ZrkNetwork::DisconnectServer();
    ZrkNetworkCore::SetObjectPool(nullptr);
}

}  // namespace
}  // namespace selvik
