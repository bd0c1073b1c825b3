/*
 * Lets a room in memory create the voice objects and checks their components, their sound and
 * their reaction to calls. The fixture joins as player 1, with a WAV file as the microphone, and
 * counts the sound messages that reach the server. What an object does depends on its owner, so
 * the tests make some for player 1 and some for player 5.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/base/clock.h"
#include "platform/device/settings.h"
#include "platform/room/zrk_network.h"
#include "realtime/voice/dravent_voice_extension.h"
#include "realtime/voice/greeting_voice_chat.h"
#include "realtime/voice/max_volume_voice_decibel_receiver.h"
#include "sample_content/output.h"
#include "sample_content/sound/sound.h"
#include "support/memory_room.h"
#include "support/scene_files.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

constexpr const char* MOBILE = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject";

/// This client is player 1, in a room with player 5.
class VoiceObjects : public testing::Test {
protected:
    VoiceObjects() {
        RegisterLayers();
        // Set before any voice object is made, so that the objects find the tone when they start
        // to record.
        Settings::Current().microphoneFile = folder / "voice.wav";
        sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(440, 2)));
        StepFrames(1);
        // Adds 1 for a sound message and 0 for any other. The counter is atomic so that it may
        // rise on another thread while a test polls it.
        server.onReceive = [this](const wire::Message& message) {
            sounds += std::holds_alternative<wire::Sound>(message);
        };
        EXPECT_TRUE(server.Admit(1, {}, {5}, MemoryRoom::Operator()));
    }
    // Disconnects while the members still exist. The counter is declared after the server and is
    // destroyed before it, yet the server's callback writes to it.
    ~VoiceObjects() override { ZrkNetwork::DisconnectServer(); }

    SceneObject& Make(std::uint32_t objectId, std::uint32_t owner, const std::string& path) {
        server.Send(wire::Instantiate{.objectId = objectId, .owner = owner, .modelPath = path});
        StepFrames(1);
        // Taken as a Component so that Owner gives the scene object. The room must have accepted
        // the object, or there is nothing to dereference.
        const Component& identity = *ZrkNetworkCore::FindIdentity(objectId);
        return identity.Owner();
    }

    TempFolder folder;
    MemoryRoom server;
    std::atomic<int> sounds = 0;
};

TEST_F(VoiceObjects, AGreetingVoiceShowsOnlyOnItsOwnersClientReadyToSpeakToTheChosen) {
    std::vector<GreetingVoiceChatMobileObjectController*> created, destroyed;
    const auto onCreated = GreetingVoiceChatMobileObjectController::OnCreated::ReceiveGlobal(
        [&](const GreetingVoiceChatMobileObjectController::OnCreated& message) {
            created.push_back(message.GreetingVoiceChatMobileObjectController());
        });
    const auto onDestroyed = GreetingVoiceChatMobileObjectController::OnDestroyed::ReceiveGlobal(
        [&](const GreetingVoiceChatMobileObjectController::OnDestroyed& message) {
            destroyed.push_back(message.GreetingVoiceChatMobileObjectController());
        });

    // Owned by player 5, so on this client the object stays inactive and announces nothing.
    SceneObject& others = Make(20, 5, MOBILE);
    EXPECT_FALSE(others.IsActive());
    EXPECT_TRUE(created.empty());

    SceneObject& mine = Make(21, 1, MOBILE);
    ASSERT_TRUE(mine.IsActive());
    auto* controller = mine.GetComponent<GreetingVoiceChatMobileObjectController>();
    ASSERT_THAT(created, testing::ElementsAre(controller));
    ZrkNetworkVoice* voice = controller->GetZrkNetworkVoice();
    ASSERT_EQ(voice, mine.GetComponent<ZrkNetworkVoice>());
    EXPECT_EQ(controller->GetAudioSource(), mine.GetComponent<SoundSource>());
    EXPECT_EQ(controller->GetZrkIdentity()->CustomId(), 21u);
    // The object waits for its listeners: it is set to multicast but sends nothing until
    // transmission is switched on.
    EXPECT_EQ(voice->StreamType(), VoiceStreamType::MULTICAST);
    EXPECT_FALSE(voice->Transmit());
    EXPECT_TRUE(voice->Is3D());

    server.Send(wire::Destroy{21});
    StepFrames(1);
    // Only the count is checked, since the controller behind the pointer may be gone by now.
    EXPECT_EQ(destroyed.size(), 1u);
}

TEST_F(VoiceObjects, TheVoiceExtensionGatesTheThreadsFramesAndMeasuresThemAll) {
    SceneObject& mine = Make(21, 1, MOBILE);
    auto& voice = *mine.GetComponent<ZrkNetworkVoice>();
    auto& extension = *mine.GetComponent<DraventVoiceExtension>();
    // Two switches stand between the microphone and the room: the voice's own and the extension's.
    // This test opens the first and leaves the second closed.
    IDraventVoice& level = extension;
    voice.SetMulticastTarget({{.Id = 5}});
    voice.SetTransmit(true);
    // A sine of 0.5 has a mean absolute amplitude of 1 / pi.
    ASSERT_TRUE(StepUntil([&] { return std::abs(level.CurrentAvgAmp() - 1 / std::numbers::pi) < 0.01; }));
    // The level above was measured although no sound left the client, so a meter works before
    // anyone is heard.
    EXPECT_EQ(sounds, 0) << "the extension does not transmit";
    EXPECT_FALSE(level.IsTransmitting());
    // Half a second of one channel at 48000 samples a second.
    EXPECT_EQ(extension.Window().Size(), 24000);
    EXPECT_NEAR(extension.Window().Peak(), 0.5f, 1e-3);

    level.SetTransmit(true);
    EXPECT_TRUE(level.IsTransmitting());
    // With both switches on, sound reaches the server. It is polled for, as the messages do not
    // arrive at a fixed frame.
    ASSERT_TRUE(StepUntil([&] { return sounds >= 5; }));
}

TEST_F(VoiceObjects, TheMusicObjectCarriesAStreamThatPlays) {
    SceneObject& music = Make(40, 5, "Prefabs/VoiceObject/MusicObject");
    EXPECT_TRUE(music.GetComponent<ZrkNetworkMusic>());
    EXPECT_TRUE(music.GetComponent<DraventMusicExtension>());
    EXPECT_TRUE(music.GetComponent<DraventStreamingPlayer>());
    ASSERT_TRUE(music.GetComponent<SoundSource>());
    EXPECT_TRUE(music.GetComponent<SoundSource>()->IsPlaying());
}

TEST_F(VoiceObjects, TheOperatorsVoiceIsLouderFromItsPlaceAndFadesOut) {
    SceneObject& operatorVoice = Make(41, 5, "Prefabs/VoiceObject/GreetingVoiceChatOperatorObject");
    StepFrames(1);
    EXPECT_TRUE(operatorVoice.GetComponent<SoundSource>()->IsPlaying());
    EXPECT_EQ(operatorVoice.GetComponent<DraventStreamingPlayer>()->CurrentGain(), 6);
    EXPECT_TRUE(operatorVoice.GetComponent<ZrkNetworkMusic>()->Is3D());
    operatorVoice.GetComponent<GreetingVoiceChatOperatorObject>()->DoVoiceFadeOut(0.5f);
    StepSeconds(0.25);
    // Half of the 0.5 seconds has passed, so the volume must be strictly between its two ends.
    const float halfway = operatorVoice.GetComponent<SoundSource>()->Volume();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    // Brings the total to 0.55 seconds, just past the end of the fade, where the volume must be
    // exactly 0.
    StepSeconds(0.3);
    EXPECT_EQ(operatorVoice.GetComponent<SoundSource>()->Volume(), 0);
}

TEST_F(VoiceObjects, TheLoudestVoiceReachesTheMeterByItsFixedId) {
    SceneFiles files({{"Meter.yaml", R"(
MaxVolumeVoiceDecibelController: {lerpSensivity: 0.1, scalingObjectDatas: [{ScalingObject: Bar, ScaleSensivity: 0.01}]}
children: [{name: Bar}])"}});
    SceneObject& meter = files.Spawn("Meter");
    // No message creates this object. Adding the receiver to a scene object is enough for the room
    // to find it under its fixed id.
    meter.AddComponent<MaxVolumeVoiceDecibelReceiver>();
    const ZrkIdentity* identity = ZrkNetworkCore::FindIdentity(MaxVolumeVoiceDecibelReceiver::ZrkIdentityID);
    ASSERT_TRUE(identity);
    const Component& component = *identity;
    EXPECT_EQ(&component.Owner(), &meter);
    const auto call = [&](RpcMarker marker, std::int32_t value) {
        server.Send(wire::Call{.objectId = MaxVolumeVoiceDecibelReceiver::ZrkIdentityID,
                               .method = "SyncAvatarVoiceDecibelBar",
                               .marker = marker,
                               .arguments = {RoomValue(value)}});
        // The bar moves towards its value a little at a time, so it gets a second to settle within
        // the tolerance.
        StepSeconds(1);
    };
    const auto& bar = meter.Find("Bar")->transform;
    // A call that is not marked Operatable is dropped. Had it been taken, the bar would stand at
    // 50 * 0.01 = 0.5.
    call(RpcMarker::Plain, 50);
    EXPECT_NEAR(bar.LocalScale().x, 0, 0.01) << "only an operator's call";
    call(RpcMarker::Operatable, 80);
    // 80 * 0.01, the ScaleSensivity of the template, gives 0.8.
    EXPECT_NEAR(bar.LocalScale().x, 0.8, 0.01);
}

}  // namespace
}  // namespace selvik
