/*
 * Sends room messages from an in-memory server to this client and checks what the receivers do to
 * the scene. The fixture installs the tables and templates, hands the room an object pool and
 * joins as player 1. Its helpers send one message and step one frame, so the effect can be checked
 * as soon as they return. The tests cover movement and visibility, props, texture presets and the
 * eyes' stare, and they include input that must change nothing, such as malformed values or
 * another player's list.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/master/tables.h"
#include "platform/base/clock.h"
#include "platform/render/renderers/renderer.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/frame.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "realtime/avatars/avatar_pool.h"
#include "realtime/receivers/avatar_status_receiver.h"
#include "realtime/receivers/stare_type_receiver.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/memory_room.h"
#include "support/near.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

using namespace testing;

/// Makes the room's objects as the client's own pool does, without equipping the performers.
class TestPool : public AvatarPool, public IZrkObjectPool {
public:
    using AvatarPool::SetInstance;

    // The room reaches the pool through IZrkObjectPool, and forwarding to the base class keeps the
    // objects on the AvatarPool path.
    SceneObject* Instantiate(InstantiateType type, const std::string& modelPath, Vec3 position,
                             Quat rotation) override {
        return avatarInstantiate(type, modelPath, position, rotation);
    }
    void Destroy(SceneObject& object) override { avatarDestroy(object); }
};

// SELF is admitted as this client and the other two as its fellow players. Calls made with the
// Call helper come from OPERATOR.
constexpr std::uint32_t SELF = 1, PERFORMER = 5, OPERATOR = 6;

const char* const AVATARS = "id\tname\nint\ttext\n1\tAkari\n";
// The fileName matches both the template under Room/ and the name given to the avatar in the stare
// test. That is what ties those objects to avatar 1.
const char* const COSTUMES =
    "id\tavatarId\tlabel\tfileName\tseparateHead\nint\tint\ttext\ttext\tbool\n1\t1\tstage\tAkariStage\t0\n";
// A record has 15 cells, because pos, rot and scl span three, four and three columns. The rows
// differ on purpose: 1 can be shown, 3 has no template installed, and 4 belongs to avatar 2.
const char* const PROPS =
    "id\tavatarId\tlabel\tfileName\tbone\tpos\t\t\trot\t\t\t\tscl\nint\n"
    "1\t1\tmic\tMic\tHead\t0\t0.1\t0\t0\t0\t0\t1\t2\t2\t2\n"
    "3\t1\tfan\tFan\tHead\t0\t0\t0\t0\t0\t0\t1\t1\t1\t1\n"
    "4\t2\tother\tMic\tHead\t0\t0\t0\t0\t0\t0\t1\t1\t1\t1\n";

// Head is the bone that the props name. Body starts with the Toon shader, so a switch to the Gold
// preset, which uses Lit, can be seen.
const char* const PERFORMER_TEMPLATE = R"(
tag: Avatar
AvatarSettings: {bones: [{humanBodyBones: Head, target: Head}]}
AvatarStatusPresenter: {}
AvatarStatusReceiver: {}
SyncTransform: {}
AvatarRendererReference: {skinnedMeshRenderers: [Body]}
AvatarTextureChanger: {}
AvatarTextureData: {avatarTextures: [{settingsPath: Gold}]}
children:
  - name: Head
  - {name: Body, SkinnedMeshRenderer: {materials: [{shader: Toon}]}}
)";

/// This client as player 1 in a room in memory, with a performer's client and an operator's.
class RoomReceivers : public Test {
protected:
    RoomReceivers() {
        RegisterLayers();
        InstallContent("Corvi", {{"Data/TSV/avatar.tsv", AVATARS},
                                 {"Data/TSV/avatar_costume.tsv", COSTUMES},
                                 {"Data/TSV/avatar_prop.tsv", PROPS},
                                 {"Prefabs/AvatarProps/mic.yaml", "name: Mic"}});
        // A template is found by its path without the extension, so "Room/AkariStage.yaml" answers
        // to the model path "Room/AkariStage".
        AssetStore::BuiltIn().Mount(
            FilesInMemory({{"Room/AkariStage.yaml", PERFORMER_TEMPLATE},
                           {"Room/Texture.yaml", "ZrkIdentity: {}\nAvatarTextureReceiver: {}"},
                           {"Gold.yaml", "settings: [{meshName: Body, materials: [{shader: Lit}]}]"}}));
        StepFrames(1);
        pool = &SceneObject::Create("Pool").AddComponent<TestPool>();
        TestPool::SetInstance(*pool);
        // Set before the client is admitted, so that the pool is in place for the first object the
        // room makes.
        ZrkNetworkCore::SetObjectPool(pool);
        // This client enters with empty parameters and so not as an operator. The first test
        // relies on that for its refused performer.
        EXPECT_TRUE(server.Admit(SELF, {}, {PERFORMER, OPERATOR}, MemoryRoom::Operator()));
    }
    ~RoomReceivers() override {
        // Disconnects while the pool is still registered, then clears the raw pointer so that it
        // does not carry over into the next test.
        ZrkNetwork::DisconnectServer();
        ZrkNetworkCore::SetObjectPool(nullptr);
    }

    /// A room object that the room makes from an app template.
    SceneObject& Make(std::uint32_t id, std::uint32_t owner, const std::string& path,
                      std::vector<RoomValue> data = {}) {
        server.Send(wire::Instantiate{.objectId = id, .owner = owner, .modelPath = path, .data = std::move(data)});
        StepFrames(1);
        // Works only for an object that the room accepts, as a refused one has no identity to
        // dereference. The qualified call picks the Owner that returns the scene object, not a
        // player's number.
        return ZrkNetworkCore::FindIdentity(id)->Component::Owner();
    }
    void Call(std::uint32_t id, std::string method, RpcMarker marker, std::vector<RoomValue> arguments) {
        server.Send(wire::Call{.objectId = id,
                               .method = std::move(method),
                               .marker = marker,
                               .arguments = std::move(arguments),
                               .sender = OPERATOR});
        StepFrames(1);
    }
    void Set(std::uint32_t player, RoomParameters changes) {
        server.Send(wire::PlayerParametersChanged{player, std::move(changes)});
        StepFrames(1);
    }
    // Holds the calls received since the room began, so a test that wants only the new ones must
    // note the size first.
    std::vector<wire::Call> SentCalls() const { return server.SentOf<wire::Call>(); }

    MemoryRoom server;
    TestPool* pool = nullptr;
};

// Looks at the renderer's own switch, since hiding a performer leaves its objects active.
bool Shown(SceneObject& performer) { return performer.Find("Body")->GetComponent<Renderer>()->IsEnabled(); }

TEST_F(RoomReceivers, APerformerThatThisClientMovesTakesNoVisibilityAndSendsWhereItIs) {
    // Only a client of an operator's role may own a performer; the audience's are refused.
    server.Send(wire::Instantiate{.objectId = 29, .owner = SELF, .modelPath = "Room/AkariStage"});
    StepFrames(1);
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(29), nullptr);
    // With the operator's parameters this client may own a performer, so object 30 is accepted
    // where 29 was not.
    ZrkNetworkCore::SetPlayerParameters(MemoryRoom::Operator());
    auto& mine = Make(30, SELF, "Room/AkariStage");
    auto& theirs = Make(31, PERFORMER, "Room/AkariStage");
    // Steps past the receiver's starting frames, so that the visibility calls below are judged by
    // ownership alone.
    StepFrames(AvatarStatusReceiver::STARTING_FRAMES + 1);
    // Both performers get the same call, and only the owner differs: 30 belongs to this client and
    // ignores it, while 31 obeys.
    for (const std::uint32_t id : {30, 31}) Call(id, "SetVisible", RpcMarker::Operatable, {false});
    EXPECT_TRUE(Shown(mine));
    EXPECT_FALSE(Shown(theirs));

    mine.transform.SetPosition({1, 2, 3});
    const auto before = SentCalls().size();
    // Even at 600 frames a second it sends no more than ten times.
    for (int i = 0; i < 600; ++i) {
        // 600 steps of 1/600 second make one second in all. Nine calls are accepted as well as
        // ten, because the first may fall anywhere within a sending interval.
        Clock::Advance(1.0 / 600);
        Frame::Step();
    }
    const auto sent = SentCalls();
    ASSERT_GE(sent.size() - before, 9);
    EXPECT_LE(sent.size() - before, 10);
    for (auto call = sent.begin() + static_cast<std::ptrdiff_t>(before); call != sent.end(); ++call) {
        EXPECT_EQ(call->objectId, 30);
        EXPECT_EQ(call->method, "syncTransform");
        EXPECT_EQ(call->marker, RpcMarker::Operatable);
        EXPECT_EQ(call->target, RPCTarget::OthersInSession);
        // Stops the test here if the count is wrong, as the next line indexes the arguments.
        ASSERT_EQ(call->arguments.size(), 2);
        EXPECT_EQ(call->arguments[0], RoomValue(Vec3(1, 2, 3)));
    }

    // The second vector holds Euler angles in degrees: a yaw of 90 turns the forward direction to
    // the right.
    Call(31, "syncTransform", RpcMarker::Operatable, {Vec3(4, 5, 6), Vec3(0, 90, 0)});
    EXPECT_THAT(theirs.transform.Position(), IsNear(Vec3(4, 5, 6)));
    EXPECT_THAT(theirs.transform.Forward(), IsNear(RIGHT));
}

// Each matching line stands for one failed attempt to load the fan's template. Comparing only the
// end of the line leaves room for whatever the log puts before the path.
int NullLines(const LogCapture& log) {
    return static_cast<int>(std::ranges::count_if(
        log.Lines(), [](const std::string& line) { return line.ends_with("Prefabs/AvatarProps/fan is null"); }));
}

TEST_F(RoomReceivers, PropsFollowTheirPerformersListOnceThePerformerIsThere) {
    const LogCapture log;
    using Ids = std::vector<std::int32_t>;
    Set(PERFORMER, {{"ap", Ids{1}}});
    Make(40, PERFORMER, "Prefabs/AvatarPropReceiver", {std::int32_t{1}});
    auto& performer = Make(31, PERFORMER, "Room/AkariStage");
    auto& head = *performer.Find("Head");
    // The list was set before the performer came, and its arrival alone attaches nothing. The next
    // change of the list does.
    EXPECT_EQ(head.ChildCount(), 0);

    // The performer has no left hand for the glove.
    Set(PERFORMER, {{"ap", Ids{1, 3, 4, 5, 99}}});
    // Of the five ids only 1 gives an object: 3 has no template, 4 belongs to another avatar, and
    // 5 and 99 have no row in the table.
    ASSERT_EQ(head.ChildCount(), 1);
    auto& mic = head.Child(0);
    EXPECT_EQ(mic.Name(), "Mic");
    EXPECT_TRUE(mic.IsActive());
    // Position and scale come from the table's row and are applied relative to the bone.
    EXPECT_THAT(mic.transform.LocalPosition(), IsNear(Vec3(0, 0.1f, 0)));
    EXPECT_THAT(mic.transform.LocalScale(), IsNear(Vec3(2)));
    EXPECT_EQ(NullLines(log), 1);

    // A missing template is looked for again; a shown prop is hidden, not destroyed.
    Set(PERFORMER, {{"ap", Ids{3}}});
    EXPECT_EQ(NullLines(log), 2);
    EXPECT_FALSE(mic.IsActiveSelf());
    // Another player's list, and a list of another shape, change nothing.
    Set(OPERATOR, {{"ap", Ids{1}}});
    Set(PERFORMER, {{"ap", "1"}});
    EXPECT_FALSE(mic.IsActiveSelf());
    // Listing the prop again must revive the same object. The reference taken earlier is still
    // used, and the child count below stays at 1.
    Set(PERFORMER, {{"ap", Ids{1}}});
    EXPECT_TRUE(mic.IsActiveSelf());
    Set(PERFORMER, {{"ap", Ids{}}});
    EXPECT_FALSE(mic.IsActiveSelf());
    EXPECT_EQ(head.ChildCount(), 1);
    // Still just Head and Body, so no prop was hung on the performer's root.
    EXPECT_EQ(performer.ChildCount(), 2);
}

std::string BodyShader(SceneObject& performer) {
    return performer.Find("Body")->GetComponent<SkinnedMeshRenderer>()->SharedMaterial()->GetShader().name;
}

// The second number of "at" picks from the performer's avatarTextures. That list has one entry, so
// 0 is the only number that fits.
TEST_F(RoomReceivers, ATexturePresetFindsItsPerformerWhenItComes) {
    using Values = std::vector<std::int32_t>;
    Set(PERFORMER, {{"at", Values{1, 0}}});
    Make(50, PERFORMER, "Room/Texture");
    auto& performer = Make(31, PERFORMER, "Room/AkariStage");
    // As with the props, a value set before the performer came is not applied on its arrival.
    EXPECT_EQ(BodyShader(performer), "Toon");
    // In turn: a number too few, an index past the end, a negative index, and text in place of a
    // list.
    for (const RoomValue& dropped :
         {RoomValue(Values{1}), RoomValue(Values{1, 5}), RoomValue(Values{1, -1}), RoomValue("1,0")}) {
        Set(PERFORMER, {{"at", dropped}});
        EXPECT_EQ(BodyShader(performer), "Toon");
    }
    Set(OPERATOR, {{"at", Values{1, 0}}});
    EXPECT_EQ(BodyShader(performer), "Toon");
    Set(PERFORMER, {{"at", Values{1, 0}}});
    EXPECT_EQ(BodyShader(performer), "Lit");
}

// Gives the yaw in degrees as a signed turn from straight ahead, so that 350 counts as -10. A
// plain comparison with 3 would otherwise take a small turn to the left for a large one to the
// right.
float EyeYaw(SceneObject& avatar) {
    return DeltaAngle(0, ToEuler(avatar.Find("Hips/Head/EyeL")->transform.LocalRotation()).y);
}

TEST_F(RoomReceivers, AnyPlayerSetsAPerformersStareWidth) {
    auto& avatar = SpawnSmallAvatar("EyePresenter: {}");
    // The name of avatar 1's costume, which is why the key "stareType1" addresses this avatar and
    // "stareType2" does not.
    avatar.SetName("AkariStage");
    auto& eyes = *avatar.GetComponent<EyePresenter>();
    eyes.Initialize(*avatar.GetComponent<AvatarSettings>());
    avatar.AddComponent<StareTypeReceiver>().Initialize(eyes);
    // The target lies 20 degrees to one side. An eye that follows it turns by more than 3 degrees,
    // and one that does not stays below that.
    eyes.SetRPCTarget(AngleAxis(20, UP) * FORWARD);
    StepSeconds(1);
    EXPECT_GT(EyeYaw(avatar), 3);

    // The rows build on one another, so their order matters. The eyes follow at first; the
    // operator's 2 stops them, which shows that another player's value is taken. The next three
    // are ignored and leave them stopped: a key for another avatar, a number out of range, and
    // text. The performer's 1 lets them follow again.
    const struct {
        std::uint32_t player;
        const char* key;
        RoomValue value;
        bool followed;
    } rows[] = {
        {OPERATOR, "stareType1", std::int32_t{2}, false},  {PERFORMER, "stareType2", std::int32_t{0}, false},
        {PERFORMER, "stareType1", std::int32_t{9}, false}, {PERFORMER, "stareType1", "0", false},
        {PERFORMER, "stareType1", std::int32_t{1}, true},
    };
    for (const auto& row : rows) {
        Set(row.player, {{row.key, row.value}});
        StepSeconds(1);
        EXPECT_EQ(EyeYaw(avatar) > 3, row.followed) << row.key << " from " << row.player;
    }
}

}  // namespace
}  // namespace selvik
