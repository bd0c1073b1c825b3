#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gmock/gmock.h>

#include "platform/animation/springs/spring_bone.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "presentation/avatar/face/avatar_facial_detail_manager.h"
#include "presentation/avatar/pose/physics_bones.h"
#include "presentation/avatar/registry.h"
#include "realtime/motion/lip_sync_receiver.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/registry.h"
#include "support/exact_slerp.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/memory_room.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const char* const RECEIVER = R"(
SyncMotion: {}
SyncMotionReceiver: {}
LipSyncReceiver: {}
BlendShapeChanger: {}
MouthPresenter: {}
LipSyncSetting: {blendShapeSettingA: [{meshName: Face, blendShapeName: A}]}
)";

const Vec3 HUNG_UP{0, 1000, 0};

void RegisterOnce() {
    if (!ComponentRegistry::Find("SyncMotion")) RegisterRealtime();
}

/// A pose that slerp carries along linearly: at k the hips point 90k degrees round from +x at 1 + k metres, every
/// packed bone is turned 90k degrees about up, and the vowel A is 50k.
struct Pose {
    static Vec3 Hips(float k) {
        const float angle = glm::radians(90 * k);
        return Vec3(std::cos(angle), std::sin(angle), 0) * (1 + k);
    }
    static Quat Turn(float k) { return AngleAxis(90 * k, UP); }
    static std::uint8_t A(float k) { return static_cast<std::uint8_t>(50 * k); }
};

/// A small avatar that receives motion, initialised as the client does it.
struct ReceivingAvatar {
    explicit ReceivingAvatar(const std::string& more = "", const std::string& children = "",
                             std::map<std::string, std::string> files = {})
        : avatar((RegisterOnce(), SpawnSmallAvatar(RECEIVER + more, children, std::move(files)))),
          motion(*avatar.GetComponent<SyncMotion>()),
          receiver(*avatar.GetComponent<SyncMotionReceiver>()) {
        StepFrames();
        motion.Initialize();
        receiver.Initialize(false);
    }

    /// `rotations` overrides the turn of each packed bone.
    std::vector<std::uint8_t> Packet(std::int32_t counter, float k, std::vector<Quat> rotations = {}) {
        std::vector<Vec3> positions(motion.SyncPositions().size(), Pose::Hips(k));
        if (rotations.empty()) rotations.assign(motion.SyncRotations().size(), Pose::Turn(k));
        std::vector<std::uint8_t> bytes;
        writer.SyncMotionSerialize(counter, positions, rotations, {}, {.WeightA = Pose::A(k)}, bytes);
        return bytes;
    }
    void Send(std::int32_t counter, double seconds, float k) {
        receiver.Receive(Packet(counter, k), static_cast<std::uint64_t>(std::llround(seconds * 1000)));
    }
    void Play(double playTime) { receiver.Step({true, true, playTime, -1, 0}); }

    SceneObject& Bone(const char* name) const { return *avatar.Find(name); }
    Vec3 Hips() const { return Bone("Hips").transform.LocalPosition(); }
    void ExpectPose(float k, const std::string& what) const {
        EXPECT_THAT(Hips(), IsNear(Pose::Hips(k))) << what;
        EXPECT_LT(Angle(Bone("Hips/Head").transform.LocalRotation(), Pose::Turn(k)), 1.5f) << what;
        EXPECT_EQ(MorphWeight(avatar, "A"), Pose::A(k)) << what;
    }

    SceneObject& avatar;
    SyncMotion& motion;
    SyncMotionReceiver& receiver;
    SyncMotionSerializer writer;
};

struct MotionReceiver : testing::Test, ReceivingAvatar {};

TEST_F(MotionReceiver, PlaysBetweenTheSamplesAroundThePlayTime) {
    EXPECT_EQ(Hips(), HUNG_UP);
    const struct {
        std::vector<double> playTimes;
        std::optional<float> pose;
    } rows[] = {
        {{1.5}, 0.5f},
        {{1.5, 2.5}, 1.5f},
        // On a sample's time that sample is the back, and f = 1.
        {{2.0}, 1.0f},
        // Past the newest the front moves on, and an older back holds the front's pose: nothing is extrapolated.
        {{1.5, 3.5}, 2.0f},
        // Before the oldest there is no front; past the newest, at first, no back.
        {{0.5}, std::nullopt},
        {{3.5}, std::nullopt},
    };
    for (const auto& row : rows) {
        ReceivingAvatar fresh;
        fresh.Send(1, 1.0, 0);
        fresh.Send(1, 3.0, 2);
        fresh.Send(1, 2.0, 1);  // Out of order: the buffer goes by the sender's time.
        for (const double t : row.playTimes) fresh.Play(t);
        const auto what = testing::PrintToString(row.playTimes);
        if (row.pose) {
            fresh.ExpectPose(*row.pose, what);
        } else {
            EXPECT_EQ(fresh.Hips(), HUNG_UP) << what;
        }
    }
}

TEST_F(MotionReceiver, PosesWithinFloatPrecisionOfTheExactInterpolation) {
    // Each bone its own way, from a small turn to nearly opposite, between two packets a second apart.
    std::mt19937 random(11);
    std::normal_distribution<float> normal;
    const auto bones = motion.SyncRotations().size();
    std::vector<Quat> from, to;
    for (std::size_t i = 0; i < bones; ++i) {
        from.push_back(Normalized(QuatXyzw(normal(random), normal(random), normal(random), normal(random))));
        to.push_back(i % 2 ? Normalized(QuatXyzw(normal(random), normal(random), normal(random), normal(random)))
                           : from.back() * AngleAxis(5 * static_cast<float>(i), UP));
    }
    const auto front = Packet(1, 0, from), back = Packet(1, 1, to);
    receiver.Receive(front, 1000);
    receiver.Receive(back, 2000);
    // What the packets hold, as the codec reads them.
    std::vector<Quat> a(bones), b(bones);
    std::vector<Vec3> positions(1);
    std::array<std::uint8_t, 5> lips{};
    std::int32_t counter = 0;
    writer.SyncMotionDeserialize(front, counter, positions, a, {}, lips);
    writer.SyncMotionDeserialize(back, counter, positions, b, {}, lips);

    for (int step = 1; step <= 64; ++step) {
        const double playTime = 1 + step / 64.0 - (step % 3 == 1 ? 0.0071 : 0);
        Play(playTime);
        const auto f = static_cast<float>(playTime - 1);
        for (std::size_t i = 0; i < bones; ++i)
            ASSERT_LT(SlerpError(a[i], b[i], f, motion.SyncRotations()[i]->transform.LocalRotation()), 1e-6)
                << motion.SyncRotations()[i]->Name() << " at " << f;
    }
    // And the world poses follow.
    EXPECT_EQ(Bone("Hips/Head").transform.Rotation(),
              Bone("Hips").transform.Rotation() * Bone("Hips/Head").transform.LocalRotation());
}

TEST(MotionReceiverLists, BuiltAgainAreReadWithTheirNewLengths) {
    // The hair's mark goes once the avatar is on stage, and the lists are built again with one bone more; samples
    // made for the old lists must not read the new packets by the old layout.
    ReceivingAvatar avatar("", R"(
  - name: Hair
    SpringBoneManager: {}
    children:
      - {name: hair_a, SpringBone: {}}
      - {name: hair_b, SpringBone: {}, SpringBoneDisableMark: {}})");
    ASSERT_EQ(avatar.motion.SyncRotations().size(), 7u);
    avatar.Send(1, 1.0, 0);
    avatar.Send(1, 2.0, 1);
    avatar.Play(1.5);
    avatar.ExpectPose(0.5f, "before");

    avatar.Bone("Hair/hair_b").GetComponent<SpringBoneDisableMark>()->Destroy();
    StepFrames();
    avatar.motion.Initialize();
    ASSERT_EQ(avatar.motion.SyncRotations().size(), 8u);
    avatar.Send(2, 3.0, 0);
    avatar.Send(2, 4.0, 1);  // in a sample released from the first stream
    avatar.Play(3.5);
    avatar.ExpectPose(0.5f, "after");
    EXPECT_LT(Angle(avatar.Bone("Hair/hair_b").transform.LocalRotation(), Pose::Turn(0.5f)), 1.5f);
}

TEST_F(MotionReceiver, SamplesOfOneTimeGiveTheBack) {
    Send(1, 1.0, 0);
    Send(1, 2.0, 1);
    Play(1.5);
    Send(1, 2.0, 2);  // Goes after the one of the same time.
    Play(2.5);        // The front is the later of the two, the back stays the earlier; f = 1.
    ExpectPose(1, "same time");
}

TEST_F(MotionReceiver, ANewCounterReleasesEverySampleAtOnce) {
    Send(1, 1.0, 0);
    Send(1, 2.0, 1);
    Send(1, 5.0, 2);
    Play(1.5);
    Send(2, 3.0, 1);
    std::vector<bool> valid;
    for (const auto& data : receiver.Buffer()) valid.push_back(data->Valid);
    EXPECT_THAT(valid, ElementsAre(false, false, true, false));  // also the one still ahead of the play time
    Play(4.0);
    EXPECT_THAT(Hips(), IsNear(Pose::Hips(0.5f)));  // untouched since the release

    Send(2, 4.5, 2);  // reuses the first released sample
    Play(4.0);
    ExpectPose(1 + 2 / 3.0f, "new stream");
    EXPECT_EQ(receiver.SyncCounter(), 2);
}

TEST_F(MotionReceiver, ASenderWithoutACounterIsShownAsItComes) {
    // The role plays on the shared clock, but -1 is no stream: the newest pair is shown, not the play time's.
    const struct {
        std::int32_t counter;
        float pose;
    } rows[] = {{-1, 0.0f}, {1, 0.5f}};
    for (const auto& [counter, pose] : rows) {
        ReceivingAvatar fresh;
        fresh.Send(counter, 1.0, 0);
        fresh.Play(1.5);
        fresh.Send(counter, 2.0, 1);
        fresh.Play(1.5);
        fresh.ExpectPose(pose, std::to_string(counter));
    }
}

TEST_F(MotionReceiver, WithoutTheSharedClockShowsTheNewestPairFrameByFrame) {
    const auto frame = [&](float realTime) { receiver.Step({false, false, 0, 0, realTime}); };
    Send(1, 1.0, 0);
    frame(10);
    EXPECT_EQ(Hips(), HUNG_UP);  // one sample is no pair
    Send(1, 2.0, 1);
    frame(10.125f);
    ExpectPose(0, "first frame of a new front");
    frame(10.375f);
    ExpectPose(0.25f, "a quarter of the interval later");
    // Measured from the previous frame, so it does not add up.
    frame(10.625f);
    ExpectPose(0.25f, "another quarter");
    Send(1, 3.0, 2);
    frame(10.75f);
    ExpectPose(1, "the next front");
}

TEST_F(MotionReceiver, OnlyLipSyncLeavesTheBones) {
    receiver.Initialize(true);
    Send(1, 1.0, 0);
    Send(1, 2.0, 2);
    Play(1.5);
    EXPECT_EQ(MorphWeight(avatar, "A"), 50);
    EXPECT_EQ(Hips(), HUNG_UP);
}

TEST_F(MotionReceiver, DropsAShortPacketOrOneOfNoNumbersWithoutAChange) {
    Send(1, 1.0, 0);
    Send(1, 2.0, 1);
    auto shortPacket = Packet(2, 2);
    shortPacket.pop_back();
    // A hostile peer's hips, which would carry every bone below them off to nowhere.
    auto noNumber = Packet(2, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&noNumber[4 + 4], &nan, sizeof nan);
    auto infinite = Packet(2, 2);
    const float inf = -std::numeric_limits<float>::infinity();
    std::memcpy(&infinite[4], &inf, sizeof inf);
    for (const auto* packet : {&shortPacket, &noNumber, &infinite}) {
        receiver.Receive(*packet, 3000);
        ASSERT_EQ(receiver.Buffer().size(), 2u);
        EXPECT_EQ(receiver.SyncCounter(), 1);
    }
    Play(1.5);
    ExpectPose(0.5f, "after the dropped packets");
    Play(2.5);
    ExpectPose(1, "past the last good packet");

    motion.m_receivable = false;
    Send(2, 3.0, 2);
    EXPECT_EQ(receiver.Buffer().size(), 2u);
}

TEST_F(MotionReceiver, KeepsTheBufferBoundedWhileTheClockStandsStill) {
    // Without the shared clock the allowed lag stays 0 and releases nothing.
    for (int i = 0; i < 1000; ++i) {
        Send(1, 1.0 + i / 30.0, static_cast<float>(i % 3));
        receiver.Step({false, false, 0, 0, static_cast<float>(i) / 30});
    }
    ASSERT_EQ(receiver.Buffer().size(), SyncMotionReceiver::MAX_BUFFERED_SAMPLES);
    EXPECT_NEAR(receiver.Buffer().front()->HostCurrent, 1.0 + (1000 - 120) / 30.0, 1e-3);  // the oldest went
    EXPECT_NEAR(receiver.Buffer().back()->HostCurrent, 1.0 + 999 / 30.0, 1e-3);
    // The pair still plays.
    Send(1, 40.0, 1);
    receiver.Step({false, false, 0, 0, 40});
    ExpectPose(0, "after the cap");
}

TEST_F(MotionReceiver, ReleasesSamplesOlderThanTheAllowedLagButNotThePair) {
    Send(1, 1.0, 0);
    Send(1, 2.0, 1);
    Send(1, 3.0, 2);
    receiver.Step({true, true, 2.5, 2.6, 0});
    std::vector<bool> valid;
    for (const auto& data : receiver.Buffer()) valid.push_back(data->Valid);
    EXPECT_THAT(valid, ElementsAre(false, true, true));
    // The released one is reused in place of a new sample.
    Send(1, 4.0, 2);
    EXPECT_EQ(receiver.Buffer().size(), 3u);
}

struct MotionReceiverWithSecondaryBones : testing::Test, ReceivingAvatar {
    MotionReceiverWithSecondaryBones()
        : ReceivingAvatar("SubBoneController: {master: Rules, data: [{}, {}, {}]}",
                          "  - name: S1\n  - name: S2\n  - name: S3", {{"Rules.yaml", R"(
definitions:
  - {category: Follow, inputs: [Head], outputs: [S1]}
  - {category: Follow, inputs: [Head], outputs: [S2]}
  - {category: Follow, inputs: [Head], outputs: [S3]})"}}) {}
};

TEST_F(MotionReceiverWithSecondaryBones, CopiesTheirRotationsFromTheFront) {
    ASSERT_EQ(motion.SyncRotations().size(), 9u);
    EXPECT_EQ(motion.SyncRotations().back(), avatar.Find("S3"));
    const auto rotations = [](float k) {
        std::vector<Quat> turned(9, Pose::Turn(k));
        for (int i = 6; i < 9; ++i) turned[i] = AngleAxis(10.0f * static_cast<float>(i) * (1 + k), FORWARD);
        return turned;
    };
    receiver.Receive(Packet(1, 0, rotations(0)), 1000);
    receiver.Receive(Packet(1, 1, rotations(1)), 2000);
    Play(1.5);
    EXPECT_LT(Angle(Bone("Hips/Head").transform.LocalRotation(), Pose::Turn(0.5f)), 1.5f);
    for (int i = 6; i < 9; ++i)
        EXPECT_LT(Angle(motion.SyncRotations()[i]->transform.LocalRotation(), rotations(0)[i]), 1.5f) << i;
}

TEST(MotionReceiverInRoom, PlaysTheRoomsCallsOnItsClock) {
    ReceivingAvatar receiving;
    receiving.avatar.AddComponent<ZrkIdentity>().SetCustomId(77);
    SyncTimeManager::Initialize(false);
    SyncTimeManager::SetIsEnableSyncReceiver(true);
    MemoryRoom server;
    ASSERT_TRUE(server.Admit());
    server.Send(wire::ClockPong{server.SentOf<wire::ClockPing>().back().sentAt, 1'000'000});
    ASSERT_TRUE(StepUntil(SyncTimeManager::IsSync));

    const double start = SyncTimeManager::GetSyncPlayTime(true) - 0.5;
    for (const auto& [offset, k] : {std::pair{0.0, 0.0f}, {1.0, 1.0f}})
        server.Send(wire::Call{.objectId = 77,
                               .method = "SyncMotionData",
                               .marker = RpcMarker::Operatable,
                               .arguments = {receiving.Packet(1, k)},
                               .time = static_cast<std::uint64_t>(std::llround((start + offset) * 1000))});
    StepFrames(2);
    const double startMs = std::llround(start * 1000) / 1000.0;
    receiving.ExpectPose(static_cast<float>(SyncTimeManager::GetSyncPlayTime(true) - startMs), "in the room");
    ZrkNetwork::DisconnectServer();
}

TEST(MotionReceiverLists, OrderTheBonesAsTheSenderDoes) {
    RegisterOnce();
    SceneFiles files(
        {{"Rules.yaml", "definitions: [{category: Follow, inputs: [Hips], outputs: [Out, Hips]}]"}, {"Rig.yaml", R"(
name: Rig
AvatarSettings:
  bones: [{humanBodyBones: Hips, target: Hips}, {humanBodyBones: Head, target: Head}]
  unpackTransforms: [Head]
SyncMotion: {}
SyncMotionReceiver: {}
SubBoneController: {master: Rules, data: [{}]}
children:
  - name: Hips
    children:
      - {name: Head}
      - {name: Out}
      - name: Hair
        SpringBoneManager: {}
        children:
          - {name: hair_b, SpringBone: {}}
          - {name: Hair_a, SpringBone: {}}
          - {name: hair10, SpringBone: {}}
          - {name: hair_a, SpringBone: {}, SpringBoneDisableMark: {}}
          - {name: Hips2, SpringBone: {}, SpringBoneDisableMark: {}}
      - name: Skirt
        VrmSpringBone: {rootBones: [Skirt, Bow]}
        children: [{name: Bow}]
)"}});
    if (!ComponentRegistry::Find("AvatarSettings")) RegisterAvatars();
    auto& rig = files.Spawn("Rig");
    // The avatar's initializer switches the springs off and may remove marks in the same frame: they still count.
    for (auto* manager : rig.GetComponentsInChildren<SpringBoneManager>()) manager->SetEnabled(false);
    rig.Find("Hips/Hair/hair_a")->GetComponent<SpringBoneDisableMark>()->Destroy();
    auto& motion = *rig.GetComponent<SyncMotion>();
    motion.Initialize();
    std::vector<std::string> names;
    for (const auto& bone : motion.SyncRotations()) names.push_back(bone->Name());
    // Rig bones, springs by name, spring roots by name, secondary outputs once; the unpacked head is left out.
    EXPECT_THAT(names, ElementsAre("Hips", "Hair_a", "hair_b", "hair10", "Bow", "Skirt", "Out"));
    EXPECT_THAT(motion.SyncUnpackRotations(), ElementsAre(rig.Find("Hips/Head")));
    EXPECT_THAT(motion.SyncPositions(), ElementsAre(rig.Find("Hips")));
    StepFrames();
    motion.Initialize();  // The mark is gone now.
    EXPECT_EQ(motion.SyncRotations()[1]->Name(), "hair_a");
}

TEST(MotionReceiverLists, AreHarmlessWhenBonesAreMissing) {
    RegisterOnce();
    const LogCapture log;
    SceneFiles files({{"Bare.yaml", "name: Bare\nSyncMotion: {}\nSyncMotionReceiver: {}"},
                      {"NoHips.yaml", "name: NoHips\nAvatarSettings: {}\nSyncMotion: {}\nSyncMotionReceiver: {}"}});
    if (!ComponentRegistry::Find("AvatarSettings")) RegisterAvatars();
    for (const char* name : {"Bare", "NoHips"}) {
        auto& avatar = files.Spawn(name);
        avatar.GetComponent<SyncMotion>()->Initialize();
        auto& receiver = *avatar.GetComponent<SyncMotionReceiver>();
        receiver.Initialize(false);
        SyncMotionSerializer writer;
        std::vector<std::uint8_t> bytes;
        const std::vector<Vec3> positions(avatar.GetComponent<SyncMotion>()->SyncPositions().size());
        for (int i = 0; i < 3; ++i) {
            writer.SyncMotionSerialize(1, positions, {}, {}, {}, bytes);
            receiver.Receive(bytes, 1000 * i);
            receiver.Step({true, true, 1.5, 0, 0});
        }
        EXPECT_EQ(receiver.Buffer().size(), 3u) << name;
    }
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("notFound=>Selvik.LiveShare.AvatarSettings")));
}

TEST(MotionReceiverLists, SecondaryBonesBeyondTheListAreHarmless) {
    RegisterOnce();
    // Three rules whose outputs are all the hips leave one rotation bone for three secondary ones.
    SceneFiles files({{"Rules.yaml",
                       "definitions: [{category: Follow, inputs: [Hips], outputs: [Hips]}, "
                       "{category: Follow, inputs: [Hips], outputs: [Hips]}, "
                       "{category: Follow, inputs: [Hips], outputs: [Hips]}]"},
                      {"One.yaml", R"(
name: One
AvatarSettings: {bones: [{humanBodyBones: Hips, target: Hips}]}
SyncMotion: {}
SyncMotionReceiver: {}
SubBoneController: {master: Rules, data: [{}, {}, {}]}
children: [{name: Hips}])"}});
    if (!ComponentRegistry::Find("AvatarSettings")) RegisterAvatars();
    auto& avatar = files.Spawn("One");
    auto& motion = *avatar.GetComponent<SyncMotion>();
    motion.Initialize();
    auto& receiver = *avatar.GetComponent<SyncMotionReceiver>();
    receiver.Initialize(false);
    ASSERT_EQ(motion.SyncRotations().size(), 1u);
    SyncMotionSerializer writer;
    std::vector<std::uint8_t> bytes;
    for (const auto& [ms, degrees] : {std::pair{1000, 0.0f}, {2000, 90.0f}}) {
        const std::vector positions{Vec3(0)};
        const std::vector rotations{AngleAxis(degrees, UP)};
        writer.SyncMotionSerialize(1, positions, rotations, {}, {}, bytes);
        receiver.Receive(bytes, ms);
    }
    receiver.Step({true, true, 1.5, 0, 0});
    EXPECT_LT(Angle(avatar.Find("Hips")->transform.LocalRotation(), Quat()), 1.5f);  // the front's, as it is
}

TEST(LipSyncReceiver, TakesWeightsSentAloneAndStandsAsideForDetailControl) {
    RegisterOnce();
    auto& avatar = SpawnSmallAvatar(std::string(RECEIVER) + "AvatarFacialDetailManager: {}\n");
    StepFrames();
    auto& lips = *avatar.GetComponent<LipSyncReceiver>();
    lips.RecvBlendLip({70, 0, 0, 0, 0, 9});
    EXPECT_EQ(MorphWeight(avatar, "A"), 70);
    lips.RecvBlendLip({30, 0, 0, 0});
    EXPECT_EQ(MorphWeight(avatar, "A"), 70);

    using Control = AvatarFacialDetailManager::SetControlMessage;
    Control::Instance(true).PublishObject(avatar);
    EXPECT_FALSE(lips.IsEnabled());
    Control::Instance(false).PublishObject(avatar);
    EXPECT_TRUE(lips.IsEnabled());
}

}  // namespace
}  // namespace selvik
