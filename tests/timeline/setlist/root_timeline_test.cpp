/*
 * Tests the player of a venue's set list: resolving a time to an entry, seeking, running from one
 * entry into the next, stopping, and following the room's sync commands. Begin installs bundles,
 * settings files and the Live and SetList tables; EnterVisit chooses a show by its content code,
 * and NewPlayer spawns a RootTimeline that loads the list. ShowCommand calls the sync action
 * directly, while ShowInTheRoom sends the same command through a server in memory. Tables and
 * visit options have to be in place before a list can load, and one test delays the options on
 * purpose.
 */
#include "timeline/setlist/root_timeline.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/content/core_share_asset_loader.h"
#include "core/visit/in_game_option.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/search.h"
#include "presentation/viewer/user_camera_mover.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/memory_room.h"
#include "support/scene_files.h"
#include "timeline/setlist/sync_action_time_line.h"
#include "timeline/tracks/base_animation_track.h"

namespace selvik {
namespace {

/// Cells are separated by "|".
void Load(const char* className, std::string rows) {
    // The literal "names" and "types" lines take the place of a table's two heading lines, so the
    // rows passed in are data only.
    std::ranges::replace(rows, '|', '\t');
    CoreShareAssetLoader::CreateModelFromTSV(className, "names\ntypes\n" + rows);
}

/// A timeline settings file and the template it names, whose director plays a timeline of that many seconds.
void AddEntry(packer::FileSet& files, const std::string& name, std::optional<int> seconds,
              bool directorOnChild = false) {
    files["ScriptableObjects/Timeline/" + name + ".yaml"] =
        "{displayName: " + name + ", path: Corvi/Timelines/" + name + "}";
    const std::string bundle = "Timelines/" + name + ".bundle/";
    // Without a length the template has no director at all, which the player must treat as an
    // entry of length 0.
    if (!seconds) {
        files[bundle + name + ".yaml"] = "{name: " + name + "}";
        return;
    }
    // The length comes from the timeline, and directorOnChild moves the director one level down,
    // so finding it requires a search through the children.
    files[bundle + "Show.yaml"] = "{duration: " + std::to_string(*seconds) + ", tracks: []}";
    files[bundle + name + ".yaml"] =
        directorOnChild ? "children: [{name: Inner, Director: {timeline: Show}}]" : "Director: {timeline: Show}";
}

// A global because CountBody is a plain function without a fixture to write to. It outlives a
// test, so Begin sets it back to 0.
int bodiesBound = 0;

// Called for a body track when its director is set up; the tests only need to know how often.
void CountBody(Director& /*director*/, const TimelineTrack& /*track*/, const Director& /*instance*/) { ++bodiesBound; }

/// The viewer's root, which counts how often it was sent home.
class Viewer : public Component, public IMovable {
public:
    void Move(Vec3 /*position*/, Quat /*rotation*/) override {}
    void ResetPositionAndRotation() override { ++resets; }
    bool IsDestroyed() const override { return IsBeingDestroyed(); }

    int resets = 0;
};

/// A venue's player over these set lists: A (100 s) then B (50 s); P (400 s) then Q (600 s); one that runs in a
/// circle through an entry without settings, one without a director and A; and two shows with nested directors.
class SetListPlayer : public testing::Test {
protected:
    static bool Begin() {
        RegisterLayers();
        UseContentKeys();
        packer::FileSet files;
        AddEntry(files, "EntryA", 100);
        AddEntry(files, "EntryB", 50, true);
        AddEntry(files, "EntryP", 400);
        AddEntry(files, "EntryQ", 600);
        AddEntry(files, "Bare", std::nullopt);
        // A show whose body track sits in the root director and in a nested one that starts switched off.
        BaseAnimationTrack::Add(BaseAnimationTrackOf("CountedAnimationTrack", CountBody));
        bodiesBound = 0;
        // Both directors play the same timeline with one body track each, so making one instance
        // has to give two bindings.
        files["ScriptableObjects/Timeline/EntryN.yaml"] = "{displayName: EntryN, path: Corvi/Timelines/EntryN}";
        files["Timelines/EntryN.bundle/Show.yaml"] =
            "{duration: 10, tracks: [{kind: CountedAnimationTrack, name: Body}]}";
        files["Timelines/EntryN.bundle/EntryN.yaml"] =
            "{Director: {timeline: Show}, children: [{name: Nested, active: false, Director: {timeline: Show}}]}";
        // A show whose viewer's glide lies in a nested director, which a control track would only evaluate.
        files["ScriptableObjects/Timeline/EntryV.yaml"] = "{displayName: EntryV, path: Corvi/Timelines/EntryV}";
        files["Timelines/EntryV.bundle/Show.yaml"] = "{duration: 10, tracks: []}";
        files["Timelines/EntryV.bundle/Glide.yaml"] = "{duration: 10, tracks: [{kind: UserCameraTrack, name: Viewer}]}";
        files["Timelines/EntryV.bundle/EntryV.yaml"] =
            "{Director: {timeline: Show}, children: [{name: Crane, Director: {timeline: Glide}}]}";
        InstallContent("Corvi", files);
        // The second column is the content code and the last one the group of set-list rows: 101
        // leads to group 6 and 104 to group 8. Code 103 has no group.
        Load("Live", "1|101|1|6\n2|102|1|7\n3|103|1|\n4|104|1|8\n5|105|1|9\n6|106|1|10");
        // Columns are id, group, settings file and the id that follows, with 0 ending the chain.
        // Row 1 leads to 2 and ends there, whereas 5, 6 and 7 lead back to 5. "Gone" has no
        // settings file.
        Load("SetList",
             "1|6|EntryA|2\n2|6|EntryB|0\n3|7|EntryP|4\n4|7|EntryQ|0\n5|8|Gone|6\n6|8|Bare|7\n7|8|EntryA|5\n8|9|EntryN|"
             "0\n9|10|EntryV|0");
        return true;
    }

    static void EnterVisit(int contentCode) {
        auto option = std::make_shared<InGameOption>();
        option->ContentCode = contentCode;
        InGameOptionObject::Create<InGameOptionObject>(option);
    }

    // The frames stepped here let the player load its list before the test uses it.
    RootTimeline& NewPlayer(int contentCode) {
        EnterVisit(contentCode);
        auto& player = SceneObject::Create("Venue").AddComponent<RootTimeline>();
        StepFrames();
        return player;
    }

    // Counts the shows under the player. The child "EmptyDirector" is the player's own, and an
    // object marked for destruction may still be listed as a child, so both are left out.
    static int Instances(const RootTimeline& player) {
        int count = 0;
        for (int i = 0; i < player.Owner().ChildCount(); ++i) {
            const auto& child = player.Owner().Child(i);
            count += child.Name() != "EmptyDirector" && !child.IsBeingDestroyed();
        }
        return count;
    }

    // Runs Begin for each test. As a member of the base class it is initialised before the members
    // of derived fixtures, so ShowCommand can already make a player in its own initializers.
    bool begun = Begin();
};

TEST_F(SetListPlayer, ResolvesATimeToTheEntryThatHoldsIt) {
    auto& player = NewPlayer(101);
    const auto* repository = player.Repository();
    ASSERT_NE(repository, nullptr);
    struct Case {
        int id;
        float time;
        int resolved;
        std::optional<float> startTime;
    };
    // Entry 1 lasts 100 s and entry 2 lasts 50 s. Time 120 from entry 1 is 120 - 100 = 20 in entry
    // 2, and exactly 100 already belongs to entry 2 at 0. At 160 the chain is over: the last id
    // comes back without a position. Id 9 is not in this show and is returned as it came.
    const Case cases[] = {{1, 0, 1, 0},   {1, 120, 2, 20},         {1, 100, 2, 0},          {1, 160, 2, std::nullopt},
                          {2, 10, 2, 10}, {9, 0, 9, std::nullopt}, {2, 50, 2, std::nullopt}};
    for (const auto& c : cases) {
        const auto [id, position] = repository->GetSetListData(c.id, c.time);
        EXPECT_EQ(id, c.resolved) << c.id << " at " << c.time;
        // A null setListDuration means that no entry holds the time, so startTime is compared only
        // when it is set.
        ASSERT_EQ(position.setListDuration != nullptr, c.startTime.has_value()) << c.id << " at " << c.time;
        if (c.startTime) {
            EXPECT_EQ(position.setListDuration->setList->id, c.resolved);
            EXPECT_FLOAT_EQ(position.startTime, *c.startTime);
        }
    }
}

TEST_F(SetListPlayer, GivesEntriesWithoutTemplateOrDirectorNoLengthAndSurvivesACircle) {
    const LogCapture log;
    auto& player = NewPlayer(104);
    const auto* repository = player.Repository();
    ASSERT_NE(repository, nullptr);
    ASSERT_EQ(repository->Entries().size(), 3);
    EXPECT_EQ(repository->Entries()[0].Duration, 0);
    EXPECT_EQ(repository->Entries()[1].Duration, 0);
    EXPECT_EQ(repository->Entries()[2].Duration, 100);
    // Entries 5 and 6 have length 0 and use up none of the 30 s, so the time falls into entry 7 at
    // 30.
    EXPECT_EQ(repository->GetSetListData(5, 30).first, 7);
    // The chain leads back to its start. The search has to end there and report no position
    // instead of going round until the time is used up.
    EXPECT_FALSE(repository->GetSetListData(5, 1e6f).second.setListDuration);
    player.PlayTimeLine(5, 30);
    EXPECT_EQ(player.PlayingId(), 7);
    // 100 - 30 = 70: what remains is counted up to the end of entry 7, without another turn of the
    // circle.
    EXPECT_NEAR(player.GetTotalRemainTime(), 70, 0.1);
}

TEST_F(SetListPlayer, HasAnEmptyListWithoutALiveOrItsGroup) {
    // 103 has a Live row without a group and 999 has no row. Both give an empty list, not a
    // missing one.
    for (const int contentCode : {103, 999}) {
        auto& player = NewPlayer(contentCode);
        ASSERT_NE(player.Repository(), nullptr);
        EXPECT_TRUE(player.Repository()->Entries().empty());
        player.PlayTimeLine(1, 0);
        EXPECT_EQ(player.PlayingId(), RootTimeline::INVALID_ID);
        EXPECT_EQ(Instances(player), 0);
        EXPECT_EQ(player.GetTotalRemainTime(), 0);
        player.Owner().Destroy();
    }
}

TEST_F(SetListPlayer, WaitsForTheVisitsOptionsAndKeepsEarlyListeners) {
    // The options object is reached through a static pointer, which is cleared so that the player
    // starts without a visit.
    InGameOptionObject::Instance = nullptr;
    auto& player = SceneObject::Create("Venue").AddComponent<RootTimeline>();
    int stops = 0;
    player.RegisterStopTimeLineCallback([&] { ++stops; });
    StepFrames();
    EXPECT_EQ(player.Repository(), nullptr);
    // Without options there is no list yet, so this call must do nothing and must not be
    // remembered.
    player.PlayTimeLine(1, 0);
    EXPECT_EQ(Instances(player), 0);
    EnterVisit(101);
    // No frame passes after EnterVisit, so this call itself has to load the list.
    player.PlayTimeLine(1, 0);
    EXPECT_EQ(player.PlayingId(), 1);
    EXPECT_EQ(Instances(player), 1);
    player.StopTimeLine();
    // One call: the listener registered before the list existed is kept, and the ignored play did
    // not count as something to stop.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Instances(player), 0);
    EXPECT_EQ(player.PlayingId(), RootTimeline::INVALID_ID);
}

TEST_F(SetListPlayer, SeeksOnlyWhenMoreThanHalfASecondOff) {
    auto& player = NewPlayer(101);
    player.PlayTimeLine(1, 10);
    ASSERT_TRUE(player.CurrentDirector().IsPlaying());
    // The show's instance is the second child, after the "EmptyDirector" that Instances leaves
    // out.
    const auto* instance = &player.Owner().Child(1);
    EXPECT_DOUBLE_EQ(player.CurrentDirector().Time(), 10);
    // Exactly 0.5 s off is still tolerated, so the director stays at 10; at 10.51 the difference
    // exceeds the limit and it seeks.
    player.PlayTimeLine(1, 10.5f);
    EXPECT_DOUBLE_EQ(player.CurrentDirector().Time(), 10);
    player.PlayTimeLine(1, 10.51f);
    // 10.51 has no exact float value, hence the small tolerance.
    EXPECT_NEAR(player.CurrentDirector().Time(), 10.51, 1e-5);
    EXPECT_EQ(&player.Owner().Child(1), instance) << "never restarted";
    EXPECT_EQ(Instances(player), 1);
}

TEST_F(SetListPlayer, RunsAIntoBAndGoesIdleAfterTheLast) {
    auto& player = NewPlayer(101);
    std::vector<int> stopsWhilePlaying;
    player.RegisterStopTimeLineCallback([&] { stopsWhilePlaying.push_back(player.PlayingId()); });
    // Half a second before the end of A, so the change to B comes within the 2 s allowed below.
    player.PlayTimeLine(1, 99.5f);
    ASSERT_TRUE(StepUntil([&] { return player.PlayingId() == 2; }, 2));
    // The listener still reads id 1, so it is called before the player moves on to the next entry.
    EXPECT_THAT(stopsWhilePlaying, testing::ElementsAre(1));
    EXPECT_LT(player.CurrentDirector().Time(), 0.1);
    EXPECT_EQ(Instances(player), 1);
    // Resolves to 149.5 - 100 = 49.5 in B, which is already playing. The player seeks within the
    // instance, so no stop is reported here; the next one comes when B ends.
    player.PlayTimeLine(1, 149.5f);
    ASSERT_TRUE(StepUntil([&] { return player.PlayingId() == RootTimeline::INVALID_ID; }, 2));
    EXPECT_THAT(stopsWhilePlaying, testing::ElementsAre(1, 2));
    EXPECT_EQ(Instances(player), 0);
    EXPECT_EQ(player.GetTotalRemainTime(), 0);
}

TEST_F(SetListPlayer, LetsTheBodyTracksOfEveryDirectorInTheInstanceBindThemselves) {
    auto& player = NewPlayer(105);
    EXPECT_EQ(bodiesBound, 0) << "loading the list makes no instance";
    player.PlayTimeLine(8, 0);
    // One for the root director and one for the nested director, although that one is switched
    // off.
    EXPECT_EQ(bodiesBound, 2);
    player.PlayTimeLine(8, 1);
    EXPECT_EQ(bodiesBound, 2) << "the same entry is not made again";
}

TEST_F(SetListPlayer, HandsTheViewerBackFromANestedDirectorWhenTheEntryGoes) {
    auto& viewer = SceneObject::Create("Viewer").AddComponent<Viewer>();
    auto& player = NewPlayer(106);
    player.PlayTimeLine(9, 0);
    StepFrames();
    // The mover appears although its track lies in the nested director, not in the entry's root
    // timeline.
    ASSERT_EQ(FindComponents<UserCameraMover>().size(), 1);
    player.StopTimeLine();
    StepFrames();
    EXPECT_TRUE(FindComponents<UserCameraMover>().empty()) << "a mover left behind would hold the viewer for good";
    EXPECT_EQ(viewer.resets, 1);
}

TEST_F(SetListPlayer, TellsListenersWhenItGoesWhilePlaying) {
    auto& player = NewPlayer(101);
    int stops = 0;
    player.RegisterStopTimeLineCallback([&] { ++stops; });
    // Adds 100 so that a call to a listener that was removed could not be mistaken for a second
    // stop.
    auto unregistered = player.RegisterStopTimeLineCallback([&] { stops += 100; });
    player.UnregisterStopTimeLineCallback(unregistered);
    player.PlayTimeLine(1, 0);
    // Destroying the venue in the middle of a show must report one stop, as an ordinary stop
    // would.
    player.Owner().Destroy();
    StepFrames(2);
    EXPECT_EQ(stops, 1);
}

/// Plays a command as the room framework does: a start, then an update.
class ShowCommand : public SetListPlayer {
protected:
    RootTimeline& player = NewPlayer(102);
    // Initialised after player, which it needs. The lambda returns by auto&, so the member refers
    // to the component on the venue and not to a copy.
    SyncActionTimeLineControl& control = [this]() -> auto& {
        auto& made = player.Owner().AddComponent<SyncActionTimeLineControl>();
        made.Initialize(player);
        return made;
    }();
    SyncAction& action = *control.Actions().begin()->second;

    // Entry 3 is P (400 s), followed by Q (600 s), so the show started by default lasts 1000 s.
    void Update(float current, int id = 3) { action.DoAction(current, {std::int32_t{id}}); }
};

TEST_F(ShowCommand, LetsALateJoinerPlayTheRestOfTheShow) {
    EXPECT_EQ(control.Actions().begin()->first, CommandType::TimeLine);
    EXPECT_EQ(action.ActionType, SyncActionType::STOP_AT_END);
    // A placeholder length that holds until the first update has computed the real one.
    EXPECT_EQ(action.ActionPeriod, 99999);
    action.StartAction();
    Update(600);
    // 600 s after the start, P's 400 s are over, so the joiner lands in Q at 600 - 400 = 200.
    EXPECT_EQ(player.PlayingId(), 4);
    EXPECT_DOUBLE_EQ(player.CurrentDirector().Time(), 200);
    // The period is the elapsed time plus what remains: 600 + 400 = 1000.
    EXPECT_FLOAT_EQ(action.ActionPeriod, 1000);
    StepSeconds(1);
    // Only one second has been played while the command has moved on by five. About 4 s off is
    // more than the tolerated half second, so the director seeks to 605 - 400 = 205. The period
    // stays 605 + 395 = 1000.
    Update(605);
    EXPECT_NEAR(player.CurrentDirector().Time(), 205, 1e-3);
    EXPECT_FLOAT_EQ(action.ActionPeriod, 1000);
}

TEST_F(ShowCommand, RestartsTheLastEntryWhenItEndedAhead) {
    action.StartAction();
    // Starts Q at 599.5, so it ends about half a second later, while the command itself is still
    // running.
    Update(999.5f);
    ASSERT_TRUE(StepUntil([&] { return player.PlayingId() == RootTimeline::INVALID_ID; }, 2));
    // Nothing is playing any more, but the time still lies within Q, so Q is made again at 999.9 -
    // 400 = 599.9.
    Update(999.9f);
    EXPECT_EQ(player.PlayingId(), 4);
    EXPECT_NEAR(player.CurrentDirector().Time(), 599.9, 1e-3);
}

TEST_F(ShowCommand, BeyondTheChainPlaysNothingAndEndsAtTheNextUpdate) {
    action.StartAction();
    Update(2000);
    EXPECT_EQ(Instances(player), 0);
    // The chain ends at 1000, so nothing remains to be added and the period is about the current
    // time. The next update is then at or past the end of the action.
    EXPECT_LE(action.ActionPeriod, 2000.1f);
    Update(2000.1f);
    EXPECT_LE(action.ActionPeriod, 2000.1f);
}

TEST_F(ShowCommand, GivesEveryRunItsOwnPeriod) {
    action.StartAction();
    Update(600);
    EXPECT_FLOAT_EQ(action.ActionPeriod, 1000);
    // The run ends by itself; the host then starts the show at Q.
    action.PauseAction();
    action.StartAction();
    Update(0, 4);
    // Q alone lasts 600 s. The 1000 of the previous run must not carry over into this one.
    EXPECT_FLOAT_EQ(action.ActionPeriod, 600);

    int stops = 0;
    player.RegisterStopTimeLineCallback([&] { ++stops; });
    action.StopAction();
    // Stopping the action is one stop for the listeners, not one from the action and another from
    // the player.
    EXPECT_EQ(stops, 1);
    StepFrames(3);
    EXPECT_EQ(player.PlayingId(), RootTimeline::INVALID_ID);
    EXPECT_EQ(Instances(player), 0);
    action.StartAction();
    Update(500);
    // Starting at P again gives 500 + 500 = 1000, so the 600 of the previous run has been dropped.
    EXPECT_FLOAT_EQ(action.ActionPeriod, 1000);
}

TEST_F(ShowCommand, IgnoresCommandsWithoutAnEntryId) {
    // No parameter, a float, an unsigned integer, and a well-formed id that is in no list. The id
    // has to be a signed 32-bit integer.
    const std::vector<RoomValue> ignored[] = {{}, {3.0f}, {std::uint32_t{3}}, {std::int32_t{99}}};
    action.StartAction();
    for (const auto& parameters : ignored) {
        action.DoAction(10, parameters);
        EXPECT_EQ(Instances(player), 0) << parameters.size();
        EXPECT_EQ(player.PlayingId(), RootTimeline::INVALID_ID);
    }
}

TEST_F(SetListPlayer, ReceiverAttachesTheControlWhenActive) {
    EnterVisit(102);
    SceneFiles venue{{{"Venue.yaml", R"(
children:
  - {name: Show, RootTimeline: {}}
  - {name: ShowCommands, TimelineReceiver: {rootTimeline: Show}})"}}};
    auto& spawned = venue.Load<Template>("Venue")->Instantiate();
    StepFrames();
    auto& player = *spawned.Find("Show")->GetComponent<RootTimeline>();
    // The template holds no control. The TimelineReceiver adds it to its own object and connects
    // it to the player it names.
    const auto* control = spawned.Find("ShowCommands")->GetComponent<SyncActionTimeLineControl>();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->Actions().size(), 1);
    control->Actions().begin()->second->DoAction(0, {std::int32_t{3}});
    EXPECT_EQ(player.PlayingId(), 3);
}

/// The venue in a room whose host started the show 600 s before this client came in.
class ShowInTheRoom : public SetListPlayer {
protected:
    ShowInTheRoom() {
        StepFrames(1);
        SyncTimeManager::Initialize(false);
        SyncTimeManager::SetHostClient(true);
        ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TCP, "memory", 1, 1000);
        EXPECT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
        // The join is completed by hand: the client asks for the room, the server answers with
        // Joined, and the client's room becomes available some frames later.
        ZrkNetwork::JoinRoom(42, {.m_playerId = 1, .m_parameters = {{"rl", std::int32_t{1}}}});
        StepFrames(1);
        server.Send(wire::Joined{.room = {.Id = 42}, .playerId = 1});
        EXPECT_TRUE(StepUntil([] { return ZrkNetworkCore::Room() != nullptr; }));
        // The latest ping is answered with its own send time, so that the client can set its
        // clock. At() relies on that clock for the command's time.
        const auto ping = server.SentOf<wire::ClockPing>().back();
        server.Send(wire::ClockPong{ping.sentAt, 1'000'000});
        StepFrames(1);
    }
    ~ShowInTheRoom() override { ZrkNetwork::DisconnectServer(); }

    // Turns an offset in seconds from the synchronised clock into whole milliseconds; a negative
    // offset lies in the past. Now() plus the offset must not fall below zero, because the result
    // is cast to an unsigned type.
    static std::uint64_t At(double seconds) {
        return static_cast<std::uint64_t>(std::llround((SyncTimeManager::Now() + seconds) * 1000));
    }

    MemoryRoom server;
};

TEST_F(ShowInTheRoom, ALateJoinerPlaysOnUntilTheHostStops) {
    // Arrives before there is a player or receiver, so the command has to be kept until the
    // control exists and can take it up.
    server.Send(wire::ActionCommand{.kind = 2, .parameters = {std::int32_t{3}}, .commandTime = At(-600)});
    StepFrames(1);
    auto& player = NewPlayer(102);
    auto& receiver = SceneObject::Create("Receiver").AddComponent<TimelineReceiver>();
    // Set in the same frame as the component is added, before the receiver has had a frame to use
    // it.
    receiver.rootTimeline = player;
    ASSERT_TRUE(StepUntil([&] { return player.PlayingId() == 4; }, 2));
    // The command began 600 s ago; after P's 400 s that leaves 200 in Q.
    EXPECT_NEAR(player.CurrentDirector().Time(), 200, 0.5);
    const auto& action = *receiver.Owner().GetComponent<SyncActionTimeLineControl>()->Actions().begin()->second;
    EXPECT_NEAR(action.ActionPeriod, 1000, 0.5);
    int stops = 0;
    player.RegisterStopTimeLineCallback([&] { ++stops; });
    // Uses the same kind as the command above, so it stops that action.
    server.Send(wire::ActionStop{2});
    ASSERT_TRUE(StepUntil([&] { return player.PlayingId() == RootTimeline::INVALID_ID; }, 2));
    // Further frames would reveal a second stop call or an instance that comes back.
    StepFrames(3);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Instances(player), 0);
}

}  // namespace
}  // namespace selvik
