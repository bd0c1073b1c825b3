#include "devserver/show_host.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/base/files.h"
#include "support/temp_folder.h"

namespace selvik::devserver {
namespace {

using testing::ElementsAre;

std::filesystem::path Title(const char* name) { return ProgramFolder() / "../share/selvik/sample/source" / name; }

TEST(MotionPacket, PacksRotationsToKnownWords) {
    struct Case {
        Quat rotation;
        std::uint32_t word;
    };
    const Case cases[] = {
        {QuatXyzw(0, 0, 0, 1), 0x7FDFFBFF},
        {QuatXyzw(0, 0, 1, 0), 0xFF9FFBFF},
        {QuatXyzw(0.5, 0.5, 0.5, 0.5), 0xBFAFF5FE},
        // Normalised first, and turned so that w is not negative.
        {QuatXyzw(0, 0, 0, -3), 0x7FDFFBFF},
        {QuatXyzw(-1, -1, -1, -1), 0xBFAFF5FE},
    };
    for (const auto& [rotation, word] : cases)
        EXPECT_EQ(PackRotation(rotation), word)
            << rotation.x << " " << rotation.y << " " << rotation.z << " " << rotation.w;
}

TEST(MotionPacket, LaysOutItsFieldsLittleEndianWithoutAHeader) {
    const Pose pose{.positions = {{1, 0, -2}},
                    .rotations = {QuatXyzw(0, 0, 0, 1)},
                    .unpacked = {QuatXyzw(0, 0, 0, 2)},
                    .lips = {100, 0, 50, 0, 1}};
    EXPECT_THAT(WriteMotionPacket(0x01020304, pose),
                ElementsAre(4, 3, 2, 1,                                         // the sync counter
                            0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0,        // 1, 0, -2
                            0xFF, 0xFB, 0xDF, 0x7F,                             // packed
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40,  // as it stands
                            100, 0, 50, 0, 1));
}

TEST(MotionPacket, ListsBonesAsTheClientDoes) {
    const Rig rig{.humanBones = {HumanBone::Spine, HumanBone::Hips, HumanBone::UpperChest},
                  .springBones = {"tail2", "Tail1"},
                  // An underscore comes before a digit for people, though not in ASCII.
                  .springRoots = {"SkirtBack1", "Hair10_01", "Cowlick1", "Hair1_01", "Spine"},
                  .subBoneOutputs = {"RightTwist", "LeftTwist"},
                  .unpackedBones = {"LeftTwist"}};
    const BoneLists lists = ListBones(rig);
    EXPECT_THAT(lists.positions, ElementsAre("Hips"));
    // Humanoid bones by number, the rest by name, each once, and the unpacked ones apart.
    EXPECT_THAT(lists.rotations, ElementsAre("Hips", "Spine", "UpperChest", "Tail1", "tail2", "Cowlick1", "Hair1_01",
                                             "Hair10_01", "SkirtBack1", "RightTwist"));
    EXPECT_THAT(lists.unpacked, ElementsAre("LeftTwist"));
    EXPECT_EQ(lists.PacketBytes(), 4 + 12 + 4 * 10 + 16 + 5);
}

TEST(MotionPacket, DerivesTheSamplePerformersLists) {
    struct Case {
        const char* costume;
        const char* avatar;
        bool separateHead;
        std::size_t rotations;
        /// The first after the humanoid ones, and the last.
        const char* firstSpring;
        const char* last;
    };
    // 54 humanoid bones (all but the jaw), the roots of the skirt, sash and hair springs, and 4 twist bones.
    const Case cases[] = {
        {"AkariStage", "Akari", false, 54 + 15 + 4, "Cowlick1", "RightSleeveTwist"},
        // Her hair belongs to her separate head; her sash is a spring-bone set of the costume's, which comes before
        // the springs of the models, and whose second bones are marked to be left out.
        {"LunaLounge", "Luna", true, 54 + 2 + 14 + 4, "LeftSash1", "RightSleeveTwist"},
    };
    for (const auto& [costume, avatar, separateHead, rotations, firstSpring, last] : cases) {
        SCOPED_TRACE(costume);
        const BoneLists lists = ListBones(ReadRig(Title("Corvi"), costume, avatar, separateHead));
        EXPECT_THAT(lists.positions, ElementsAre("Hips"));
        ASSERT_EQ(lists.rotations.size(), rotations);
        EXPECT_EQ(lists.rotations[0], "Hips");
        EXPECT_EQ(lists.rotations[53], "UpperChest");
        EXPECT_EQ(lists.rotations[54], firstSpring);
        EXPECT_EQ(lists.rotations.back(), last);
        EXPECT_TRUE(lists.unpacked.empty());
    }
}

/// A room with nobody but the host in it.
struct RecordedStage : HostRoom {
    std::uint32_t Spawn(wire::Instantiate object) override {
        object.objectId = static_cast<std::uint32_t>(objects.size() + 1);
        objects.push_back(object);
        return object.objectId;
    }
    void Send(wire::Message message) override { sent.push_back(std::move(message)); }

    std::vector<wire::Instantiate> objects;
    std::vector<wire::Message> sent;
};

TEST(ShowHost, PutsThePerformersOnStageAndKeepsTime) {
    const auto show = std::make_shared<const Show>(ReadShow(Title("Corvi")));
    RecordedStage stage;
    constexpr std::uint64_t START = 5'000, SECONDS = 10;
    ShowHost host(stage, show, START);
    std::vector<std::string> models;
    for (const auto& object : stage.objects) models.push_back(object.modelPath);
    EXPECT_THAT(models, ElementsAre("Prefabs/AvatarCostumes/akaristage", "Prefabs/AvatarCostumes/lunalounge",
                                    "Prefabs/HeartBeat", "Prefabs/HeartBeat", "Prefabs/VoiceObject/MusicObject",
                                    "Prefabs/VoiceObject/PerformerVoiceObject", "Prefabs/AvatarPropReceiver",
                                    "Prefabs/AvatarPropReceiver", "Prefabs/AvatarReceivers/avatartextures",
                                    "Prefabs/AvatarReceivers/avatarjoints", "Prefabs/AvatarReceivers/avatarjoints"));
    EXPECT_EQ(stage.objects[0].type, InstantiateType::Assetbundle);
    EXPECT_EQ(stage.objects[2].type, InstantiateType::Resources);

    for (std::uint64_t now = START; now <= START + SECONDS * 1000; now += 5) host.Tick(now);

    std::map<std::pair<std::uint32_t, std::string>, int> calls;
    std::map<std::uint32_t, std::set<std::size_t>> sizes;
    std::set<std::int32_t> counters;
    std::vector<std::uint64_t> soundTimes;
    std::set<std::uint32_t> expressed;
    for (const auto& message : stage.sent) {
        if (const auto* call = std::get_if<wire::Call>(&message)) {
            ++calls[{call->objectId, call->method}];
            if (call->method == "SyncMotionData") {
                EXPECT_FALSE(call->reliable);
                EXPECT_EQ(call->marker, RpcMarker::Operatable);
                const auto& packet = *call->arguments.at(0).Get<std::vector<std::uint8_t>>();
                sizes[call->objectId].insert(packet.size());
                counters.insert(packet[0] | packet[1] << 8 | packet[2] << 16 | packet[3] << 24);
            }
        } else if (const auto* sound = std::get_if<wire::Sound>(&message)) {
            EXPECT_EQ(sound->objectId, 5);
            EXPECT_FALSE(sound->packet.empty());
            soundTimes.push_back(sound->time);
        } else if (const auto* action = std::get_if<wire::ActionCommand>(&message); action && action->kind == 1) {
            expressed.insert(*action->parameters.at(0).Get<std::uint32_t>());
        }
    }
    // Twice a second from the start, 30 times a second, and 20 ms of sound at a time.
    EXPECT_EQ((calls[{3, "receiveHeartBeat"}]), 2 * SECONDS + 1);
    EXPECT_EQ((calls[{4, "receiveHeartBeat"}]), 2 * SECONDS + 1);
    EXPECT_EQ((calls[{1, "SyncMotionData"}]), 30 * SECONDS + 1);
    EXPECT_EQ((calls[{2, "SyncMotionData"}]), 30 * SECONDS + 1);
    EXPECT_EQ(sizes[1], (std::set<std::size_t>{show->performers[0].bones.PacketBytes()}));
    EXPECT_EQ(sizes[2], (std::set<std::size_t>{show->performers[1].bones.PacketBytes()}));
    EXPECT_EQ(counters.size(), 1);
    ASSERT_EQ(soundTimes.size(), 50 * SECONDS + 1);
    for (std::size_t i = 0; i < soundTimes.size(); ++i) EXPECT_EQ(soundTimes[i], START + 20 * i);
    EXPECT_EQ(expressed, (std::set<std::uint32_t>{1, 2}));
    EXPECT_GT((calls[{1, "ReceiveGazing"}] + calls[{2, "ReceiveGazing"}]), 0);
    EXPECT_GT((calls[{1, "ReceiveEyeTargetSelect"}] + calls[{2, "ReceiveEyeTargetSelect"}]), 0);
    EXPECT_EQ((calls[{6, "ReceiveTargetName"}]), 1) << "the lead's voice, on her head";
}

TEST(ShowHost, ShowsThePropsInTimeWithTheDance) {
    struct Case {
        const char* title;
        /// Of each receiver, the avatar id; the prop in the right hand, then that in the left.
        std::vector<std::int32_t> holders;
        std::int32_t right, left;
    };
    // Akari's microphone is prop 1 in one title and 2 in the other, and so is her avatar.
    const Case cases[] = {{"Corvi", {1, 2}, 1, 2}, {"Lumen", {1, 2}, 2, 1}};
    for (const auto& [title, holders, right, left] : cases) {
        SCOPED_TRACE(title);
        RecordedStage stage;
        constexpr std::uint64_t START = 7'000;
        ShowHost host(stage, std::make_shared<const Show>(ReadShow(Title(title))), START);
        std::vector<std::int32_t> receivers;
        for (const auto& object : stage.objects)
            if (object.modelPath == "Prefabs/AvatarPropReceiver") {
                EXPECT_EQ(object.type, InstantiateType::Resources);
                receivers.push_back(*object.data.at(0).Get<std::int32_t>());
            }
        EXPECT_EQ(receivers, holders);

        // When each list went out, and what it held.
        std::vector<std::pair<std::uint64_t, std::vector<std::int32_t>>> lists;
        std::size_t seen = 0;
        for (std::uint64_t now = START; now <= START + 17'000; now += 5) {
            if (now > START) host.Tick(now);
            for (; seen < stage.sent.size(); ++seen)
                // The host's hand signs and texture presets are its parameters too.
                if (const auto* changed = std::get_if<wire::PlayerParametersChanged>(&stage.sent[seen]);
                    changed && changed->changes.contains("ap")) {
                    EXPECT_EQ(changed->playerId, ShowHost::PLAYER_ID);
                    lists.emplace_back(now, *changed->changes.at("ap").Get<std::vector<std::int32_t>>());
                }
        }
        // Half a loop each, the right hand's first; a change only when the list changes.
        const std::vector<std::pair<std::uint64_t, std::vector<std::int32_t>>> expected{{START, {right}},
                                                                                        {START + 4'000, {left}},
                                                                                        {START + 8'000, {right}},
                                                                                        {START + 12'000, {left}},
                                                                                        {START + 16'000, {right}}};
        EXPECT_EQ(lists, expected);
    }
}

TEST(ShowHost, WithoutPropsHasNoReceiverAndNothingOverdue) {
    auto show = ReadShow(Title("Corvi"));
    show.props.clear();
    RecordedStage stage;
    ShowHost host(stage, std::make_shared<const Show>(std::move(show)), 0);
    for (std::uint64_t now = 0; now <= 2'000; now += 5) {
        host.Tick(now);
        // A time that stayed behind would have the rooms spin.
        ASSERT_GT(host.NextDue(), now);
    }
    EXPECT_EQ(std::ranges::count(stage.objects, "Prefabs/AvatarPropReceiver", &wire::Instantiate::modelPath), 0);
    EXPECT_EQ(std::ranges::count_if(
                  stage.sent,
                  [](const auto& message) { return std::holds_alternative<wire::PlayerParametersChanged>(message); }),
              0);
}

TEST(ShowHost, PausesItsHeartbeatsAloneAndResumesWithoutABurst) {
    RecordedStage stage;
    ShowHost host(stage, std::make_shared<const Show>(ReadShow(Title("Corvi"))), 0);
    const auto count = [&](std::uint64_t from, std::uint64_t to) {
        std::map<std::string, int> calls;
        for (std::uint64_t now = from; now < to; now += 5) host.Tick(now);
        for (const auto& message : std::exchange(stage.sent, {}))
            if (const auto* call = std::get_if<wire::Call>(&message)) ++calls[call->method];
        return std::pair{calls["receiveHeartBeat"], calls["SyncMotionData"]};
    };
    EXPECT_EQ(count(0, 2000), std::pair(8, 120));
    host.SetHeartbeatsPaused(true);
    EXPECT_EQ(count(2000, 4000), std::pair(0, 120));
    host.SetHeartbeatsPaused(false);
    EXPECT_EQ(count(4000, 6000), std::pair(8, 120));
}

TEST(ShowHost, StreamsTheConnectivityTestsPacketsOnlyWhereAsked) {
    const auto show = std::make_shared<const Show>(ReadShow(Title("Corvi")));
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        RecordedStage stage;
        ShowHost host(stage, show, 0);
        if (asked) host.SendTestPackets();
        for (std::uint64_t now = 0; now <= 2'000; now += 5) {
            host.Tick(now);
            ASSERT_GT(host.NextDue(), now);
        }
        int packets = 0;
        for (const auto& message : stage.sent) {
            const auto* call = std::get_if<wire::Call>(&message);
            if (!call || call->method != "receive") continue;
            ++packets;
            EXPECT_EQ(call->objectId, ShowHost::STREAMING_ROTATER);
            EXPECT_EQ(call->marker, RpcMarker::Operatable);
            EXPECT_FALSE(call->reliable);
            ASSERT_EQ(call->arguments.size(), 1u);
            ASSERT_TRUE(call->arguments[0].Get<std::vector<std::uint8_t>>());
            EXPECT_EQ(call->arguments[0].Get<std::vector<std::uint8_t>>()->size(), ShowHost::TEST_PACKET_BYTES);
        }
        // Ten a second, from the host's start.
        EXPECT_EQ(packets, asked ? 21 : 0);
    }
}

/// What a message is, apart from its time: the kind of a command, the object and method of a call.
std::string KindOf(const wire::Message& message) {
    if (const auto* call = std::get_if<wire::Call>(&message)) return fmt::format("{} {}", call->objectId, call->method);
    if (const auto* action = std::get_if<wire::ActionCommand>(&message)) return fmt::format("action {}", action->kind);
    return fmt::format("message {}", message.index());
}

TEST(ShowHost, SkipsWhatFellDueLongAgoButKeepsTheShowAndItsLightsInForce) {
    RecordedStage stage;
    ShowHost host(stage, std::make_shared<const Show>(ReadShow(Title("Corvi"))), 0);
    // The props' first list, which goes out at once.
    stage.sent.clear();
    host.Tick(60'000);
    // A couple of each at most, not a minute's worth.
    std::map<std::string, int> kinds;
    for (const auto& message : stage.sent) ++kinds[KindOf(message)];
    for (const auto& [kind, count] : kinds) EXPECT_LE(count, 2) << kind;
    // The show began at 2 s, and the finale's lights at 58 s: clients that hear them now join at the same moment.
    std::map<std::int32_t, wire::ActionCommand> actions;
    for (const auto& message : stage.sent)
        if (const auto* action = std::get_if<wire::ActionCommand>(&message)) actions[action->kind] = *action;
    ASSERT_TRUE(actions.contains(2) && actions.contains(3));
    EXPECT_EQ(actions[2].commandTime, ShowHost::SHOW_LEAD_MS);
    EXPECT_EQ(actions[3].commandTime, 58'000);
    EXPECT_EQ(*actions[3].parameters.at(0).Get<std::int32_t>(), 2);
}

// A test moves the show on rather than wait through it, and clients must join the moment it is moved to as they would
// join a host that fell that far behind, even one further into the show than the shared clock has run.
TEST(ShowHost, MovesOnToAMomentOfTheShowAndShortensItsGap) {
    RecordedStage stage;
    ShowHost host(stage, std::make_shared<const Show>(ReadShow(Title("Corvi"))), 0);
    host.Tick(3'000);
    stage.sent.clear();
    // 20 s into the ballad, at 30 s on the clock: further into the show than the clock has run.
    host.MoveTo(30'000, 52'000);
    host.SetGap(500);
    host.Tick(30'000);
    std::map<std::int32_t, wire::ActionCommand> actions;
    for (const auto& message : stage.sent)
        if (const auto* action = std::get_if<wire::ActionCommand>(&message); action && action->kind != 1)
            actions[action->kind] = *action;
    ASSERT_TRUE(actions.contains(2) && actions.contains(3));
    EXPECT_EQ(*actions[2].parameters.at(0).Get<std::int32_t>(), 2);
    EXPECT_EQ(actions[2].commandTime, 10'000);
    EXPECT_EQ(*actions[3].parameters.at(0).Get<std::int32_t>(), 1);
    EXPECT_EQ(actions[3].commandTime, 10'000);

    // The rest of the ballad and the finale in their turn, then half a second of dark and the show from the top.
    std::vector<std::pair<std::uint64_t, std::string>> commands;
    stage.sent.clear();
    for (std::uint64_t now = 30'000; now <= 68'000; now += 20) host.Tick(now);
    for (const auto& message : stage.sent)
        if (const auto* action = std::get_if<wire::ActionCommand>(&message); action && action->kind != 1)
            commands.emplace_back(action->commandTime,
                                  fmt::format("{} {}", action->kind, *action->parameters.at(0).Get<std::int32_t>()));
    const std::vector<std::pair<std::uint64_t, std::string>> expected{
        {34'000, "3 2"}, {66'000, "3 3"}, {66'500, "2 1"}, {66'500, "3 0"}};
    EXPECT_EQ(commands, expected);
}

// The host's own parameters stand for its performer clients' (their hand signs and texture presets): a host that moves
// on sends each as it stands at that moment, once.
TEST(ShowHost, MovesOnWithItsPerformersParametersAsTheyStand) {
    RecordedStage stage;
    ShowHost host(stage, std::make_shared<const Show>(ReadShow(Title("Corvi"))), 0);
    host.Tick(3'000);
    stage.sent.clear();
    // 14 s into the finale: past the ballad's peace sign and its end, and the finale's change of dress.
    host.MoveTo(30'000, 70'000);
    host.Tick(30'000);
    std::vector<RoomParameters> own;
    for (const auto& message : stage.sent)
        if (const auto* changed = std::get_if<wire::PlayerParametersChanged>(&message);
            changed && !changed->changes.contains("ap"))
            own.push_back(changed->changes);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(*own[0].at("aj").Get<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{1, 1, -1}));
    EXPECT_EQ(*own[0].at("at").Get<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{1, 1}));
}

// The operators' levers follow the show: open through the songs, closed with the lobby's music and videos in the dark
// after the last, and a client that comes in late or a host that moves on finds them as they stand.
TEST(ShowHost, PullsTheRoomsLeversAtTheEndOfTheSongsAndAtTheTop) {
    RecordedStage stage;
    ShowHost host(stage, std::make_shared<const Show>(ReadShow(Title("Corvi"))), 0);
    const auto levers = [&] {
        std::vector<RoomParameters> got;
        for (const auto& message : stage.sent)
            if (const auto* changed = std::get_if<wire::RoomParametersChanged>(&message))
                got.push_back(changed->changes);
        stage.sent.clear();
        return got;
    };
    const RoomParameters open{{"iil", 0}, {"playpv", false}, {"bgm", ""}, {"disable_user_ui", false}};
    const RoomParameters closed{{"iil", 1}, {"playpv", true}, {"bgm", "lobby_loop"}, {"disable_user_ui", true}};
    for (std::uint64_t now = 0; now <= 3'000; now += 20) host.Tick(now);
    EXPECT_EQ(levers(), std::vector{open});
    // The songs end at 90 s, which the audience sees 0.2 s later.
    for (std::uint64_t now = 3'000; now <= 90'100; now += 20) host.Tick(now);
    EXPECT_TRUE(levers().empty());
    for (std::uint64_t now = 90'100; now <= 90'300; now += 20) host.Tick(now);
    EXPECT_EQ(levers(), std::vector{closed});
    host.MoveTo(91'000, 10'000);
    host.Tick(91'000);
    EXPECT_EQ(levers(), std::vector{open}) << "what holds at the moment it moved to";
}

TEST(ShowHost, StartsTheSetListOnceThePerformersStandCuesEachSongAndLoops) {
    RecordedStage stage;
    constexpr std::uint64_t START = 3'000, LOOP = 88'000 + ShowHost::SHOW_GAP_MS;
    const std::string movie = "http://127.0.0.1:9/movies/registry.mp4";
    ShowHost host(stage, std::make_shared<const Show>(ReadShow(Title("Corvi"))), START, movie);
    // Everything is on stage before anything plays.
    const auto spawned = stage.objects.size();
    for (std::uint64_t now = START; now < START + ShowHost::SHOW_LEAD_MS + 2 * LOOP; now += 20) host.Tick(now);
    EXPECT_EQ(stage.objects.size(), spawned);

    // Milliseconds after the first song's start, and what: "time 1" for the show from entry 1, "light 2" for a preset,
    // the code of a room event, or the props' lists.
    std::vector<std::pair<std::uint64_t, std::string>> cues;
    std::vector<std::uint64_t> ball;
    const auto from = [&](std::uint64_t time) { return time - START - ShowHost::SHOW_LEAD_MS; };
    for (const auto& message : stage.sent) {
        if (const auto* action = std::get_if<wire::ActionCommand>(&message)) {
            if (action->kind == 1) continue;
            // The client ignores a command of other types or too few values.
            ASSERT_EQ(action->parameters.size(), action->kind == 2 ? 1 : 2);
            const auto* first = action->parameters[0].Get<std::int32_t>();
            ASSERT_TRUE(first);
            if (action->kind == 3) EXPECT_EQ(*action->parameters[1].Get<float>(), 1.5f);
            cues.emplace_back(from(action->commandTime),
                              fmt::format("{} {}", action->kind == 2 ? "time" : "light", *first));
        } else if (const auto* call = std::get_if<wire::Call>(&message)) {
            if (call->objectId == ShowHost::EVENT_RECEIVER) {
                EXPECT_EQ(call->method, "NotifyEvent");
                EXPECT_EQ(call->marker, RpcMarker::Operatable);
                const auto code = *call->arguments.at(0).Get<std::uint8_t>();
                const auto& content = call->arguments.at(1);
                if (code == 1) EXPECT_EQ(content.Get<std::vector<std::string>>()->size(), 3);
                // Boxed arrays, as the receivers take them.
                if (code == 13 || code == 14) {
                    ASSERT_TRUE(content.Items()) << int(code);
                    EXPECT_EQ(content.Items()->size(), 2);
                }
                if (code == 3 || code == 4) {
                    const auto& entry = *content.Items()->at(0).Items();
                    EXPECT_EQ(*entry.at(0).Get<std::string>(), movie);
                    EXPECT_EQ(*entry.at(1).Get<std::int32_t>(), 1);
                }
                cues.emplace_back(from(call->time), fmt::format("event {}", code));
            } else if (call->method == "ReceiveScenePropIds" || call->method == "ReceivePhysicPropIds") {
                EXPECT_EQ(call->objectId,
                          call->method == "ReceiveScenePropIds" ? ShowHost::SCENE_PROPS : ShowHost::PHYSIC_PROPS);
                const auto ids = *call->arguments.at(0).Get<std::vector<std::int32_t>>();
                cues.emplace_back(from(call->time),
                                  fmt::format("{} {}", call->method.substr(7, 5), fmt::join(ids, ",")));
            } else if (call->objectId == ShowHost::VOICE_METER) {
                EXPECT_EQ(call->method, "SyncAvatarVoiceDecibelBar");
                cues.emplace_back(from(call->time),
                                  fmt::format("meter {}", *call->arguments.at(0).Get<std::int32_t>()));
            } else if (call->method == "ReceiveTransform") {
                ball.push_back(from(call->time) % LOOP);
            } else if (call->objectId >= 1 && call->objectId <= stage.objects.size() &&
                       stage.objects[call->objectId - 1].type == InstantiateType::Assetbundle &&
                       call->method != "SyncMotionData" && call->method != "ReceiveGazing" &&
                       call->method != "ReceiveEyeTargetSelect") {
                // As the performer client that owns her sends them.
                EXPECT_EQ(call->sender, ShowHost::PLAYER_ID);
                cues.emplace_back(from(call->time), call->method);
            }
        }
    }
    // Resent every 5 s for those who came in since: only their first after a change counts here.
    std::vector<std::pair<std::uint64_t, std::string>> changes;
    std::map<std::string, std::string> lists;
    for (const auto& [time, what] : cues) {
        const auto space = what.find(' ');
        if (what.starts_with("Scene") || what.starts_with("Physi")) {
            if (std::exchange(lists[what.substr(0, space)], what) == what) continue;
        }
        changes.emplace_back(time, what);
    }
    // What takes effect as it arrives goes out as late as the audience plays the show, which is when the actions
    // take effect.
    const std::vector<std::pair<std::uint64_t, std::string>> loop{{0, "time 1"},
                                                                  {0, "light 0"},
                                                                  {200, "event 1"},
                                                                  {200, "event 21"},
                                                                  {4'200, "event 3"},
                                                                  {20'200, "event 15"},
                                                                  {22'200, "event 16"},
                                                                  {24'200, "changeAutoEyeBlink"},
                                                                  {28'200, "event 1"},
                                                                  {30'200, "changeAutoEyeBlink"},
                                                                  {32'000, "light 1"},
                                                                  {32'200, "event 4"},
                                                                  {32'200, "event 1"},
                                                                  {32'200, "Scene 3"},
                                                                  {40'200, "event 5"},
                                                                  {40'200, "event 13"},
                                                                  {46'200, "ChangeShaderColor"},
                                                                  {46'200, "ChangeShaderColor"},
                                                                  {52'200, "RecvBlendLip"},
                                                                  {54'200, "Scene "},
                                                                  {56'000, "light 2"},
                                                                  {56'200, "ChangeShaderColor"},
                                                                  {56'200, "ChangeShaderColor"},
                                                                  {56'200, "Scene 1,2"},
                                                                  {56'200, "Physi 1"},
                                                                  {64'200, "event 14"},
                                                                  {80'200, "meter 45"},
                                                                  {81'200, "meter 70"},
                                                                  {82'200, "meter 90"},
                                                                  {84'200, "meter 60"},
                                                                  {88'000, "light 3"},
                                                                  {88'200, "event 4"},
                                                                  {88'200, "event 19"},
                                                                  {88'200, "Scene "},
                                                                  {88'200, "Physi "},
                                                                  {88'200, "meter 0"},
                                                                  {88'200, "SetVisible"},
                                                                  {88'200, "SetVisible"},
                                                                  {88'500, "ReceivePosition"},
                                                                  {89'700, "ReceivePosition"}};
    std::vector<std::pair<std::uint64_t, std::string>> twice = loop;
    for (const auto& [time, what] : loop) twice.emplace_back(time + LOOP, what);
    // The second loop is the first again.
    EXPECT_EQ(changes, twice);
    // The ball bounces through the finale alone.
    ASSERT_FALSE(ball.empty());
    EXPECT_GE(*std::ranges::min_element(ball), 56'000);
    EXPECT_LT(*std::ranges::max_element(ball), 88'000);
}

TEST(ShowHost, ReadsEachTitlesSetListInTheOrderItPlays) {
    struct Case {
        const char* title;
        std::vector<std::tuple<std::int32_t, std::string, double>> songs;
    };
    const Case cases[] = {{"Corvi", {{1, "Opening", 32}, {2, "Ballad", 24}, {3, "Finale", 32}}},
                          {"Lumen", {{1, "Ballad", 24}, {2, "Finale", 32}}}};
    for (const auto& [title, songs] : cases) {
        SCOPED_TRACE(title);
        const auto show = ReadShow(Title(title));
        std::vector<std::tuple<std::int32_t, std::string, double>> read;
        for (const auto& song : show.setList) read.emplace_back(song.id, song.name, song.length);
        EXPECT_EQ(read, songs);
        std::vector<std::pair<std::int32_t, std::string>> props;
        for (const auto& prop : show.sceneProps) props.emplace_back(prop.id, prop.fileName);
        EXPECT_THAT(props, ElementsAre(std::pair(1, "Balloons"), std::pair(2, "Balloons"), std::pair(3, "MicStand")));
        ASSERT_EQ(show.physicProps.size(), 1);
        EXPECT_EQ(show.physicProps[0].fileName, "Ball");
    }
}

TEST(ShowHost, FollowsAChainOnceAndPassesOverASongItCannotFind) {
    TempFolder folder;
    const auto title = folder / "Demo";
    const auto write = [&](const std::string& path, std::string_view text) {
        std::filesystem::create_directories((title / path).parent_path());
        WriteFileAtomically(title / path, text);
    };
    for (const char* table : {"avatar", "avatar_costume", "avatar_prop", "scene_prop", "physic_prop"})
        write(fmt::format("Data/TSV/{}.tsv", table), "names\ntypes\n");
    write("Data/TSV/live.tsv", "names\ntypes\n1\t101\t1\t\n2\t102\t1\t7\n");
    // 1 leads to a song without settings and back to itself; 4 is of another list.
    write("Data/TSV/set_list.tsv", "names\ntypes\n4\t8\tA\t0\n1\t7\tA\t2\n2\t7\tGone\t3\n3\t7\tEscape\t1\n");
    write("ScriptableObjects/Timeline/A.yaml", "{displayName: A, path: Demo/Prefabs/Timeline/A}");
    write("ScriptableObjects/Timeline/Escape.yaml", "{displayName: E, path: Demo/../../Elsewhere/A}");
    write("Prefabs/Timeline/A.bundle/A.yaml", "{Director: {timeline: Show}}");
    // Without a duration, the end of its last clip.
    write("Prefabs/Timeline/A.bundle/Show.yaml",
          "tracks: [{kind: ActivationTrack, clips: [{start: 1, duration: 5}]}, {kind: AudioTrack, clips: [{start: 2, "
          "duration: 2}]}]");

    const auto show = ReadShow(title);
    std::vector<std::tuple<std::int32_t, std::string, double>> read;
    for (const auto& song : show.setList) read.emplace_back(song.id, song.name, song.length);
    EXPECT_THAT(read, ElementsAre(std::tuple(1, "A", 6.0), std::tuple(2, "Gone", 0.0), std::tuple(3, "Escape", 0.0)));
    EXPECT_EQ(SongLength(title, "../Demo/ScriptableObjects/Timeline/A"), 0);

    // Only the commands go out for songs without cues; the show lasts what the venue can play.
    RecordedStage stage;
    ShowHost host(stage, std::make_shared<const Show>(show), 0);
    for (std::uint64_t now = 0; now <= 20'000; now += 20) host.Tick(now);
    std::vector<std::uint64_t> starts;
    for (const auto& message : stage.sent)
        if (const auto* action = std::get_if<wire::ActionCommand>(&message); action && action->kind == 2)
            starts.push_back(action->commandTime);
    EXPECT_THAT(starts, ElementsAre(2'000, 12'000));
}

}  // namespace
}  // namespace selvik::devserver
