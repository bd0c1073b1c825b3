/*
 * Runs the whole show of a sample title against the venue it was written for, so that a wrong
 * name, id or binding fails here instead of passing in silence. SetUp opens the venue, follows the
 * set list from entry to entry, loads a PlayableInfo for each, and has the timelines prepared from
 * them. The tests lean on one shared order: the chain, the infos, the timeline templates and the
 * player's entries are matched by position. One test compares the messages of a simulated host
 * with what the scene holds, and the last reads the timeline files directly, without a venue.
 */
#include "app/registry.h"
#include "core/content/asset_load_manager.h"
#include "core/content/content_assets.h"
#include "core/content/path_define.h"
#include "core/master/event_records.h"
#include "core/master/venue_records.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "devserver/show_host.h"
#include "platform/assets/data_node.h"
#include "platform/base/files.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/room/zrk_behaviour.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/timeline/director.h"
#include "platform/timeline/timeline.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "presentation/lights/base_light_changer.h"
#include "presentation/screens/tv_screen_object.h"
#include "presentation/screens/video_renderer.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/sample_performer.h"
#include "support/sample_venue.h"
#include "timeline/prepare/timeline_wrapper.h"
#include "timeline/screens/tv_screen_controller.h"
#include "timeline/screens/video_renderer_controller.h"
#include "timeline/setlist/root_timeline.h"
#include "timeline/tracks/lights/spot_light_group.h"

namespace selvik {
namespace {

namespace fs = std::filesystem;

/// The entries of the title's one set list, in the order in which they play.
std::vector<RecordPtr<SetList>> Chain() {
    // Starts from the first record and follows `next`, so the result is in playing order even
    // where the records are stored in another. Without records it is empty, which SetUp then
    // refuses.
    std::vector<RecordPtr<SetList>> chain;
    const auto& records = SetList::Records();
    if (records.empty()) return chain;
    // The size check ends a list that runs in a circle: three records that point round to each
    // other give four entries, then the loop stops. As the last of those still has a next, the
    // first test reports it. A `next` that finds no record ends the walk in the same way, with an
    // entry that still expects a follower.
    for (auto entry = records.front(); entry && chain.size() <= records.size(); entry = SetList::Find(entry->next)) {
        chain.push_back(entry);
        // Leaves before the loop's own step, so no record is looked up for an entry that has no
        // next.
        if (!entry->HasNext()) break;
    }
    return chain;
}

/// Every track entry of the timelines in a template's bundle, as written.
std::vector<DataNode> TracksAsWritten(const std::string& title, const std::string& templatePath) {
    // The path must begin with the title and a slash, which are cut off here: for "Corvi", a path
    // "Corvi/Prefabs/Timeline/x" loses its first 6 characters and leads to the folder
    // Corvi/Prefabs/Timeline/x.bundle.
    const fs::path bundle = SampleContentSource() / title / (templatePath.substr(title.size() + 1) + ".bundle");
    std::vector<DataNode> tracks;
    // The iterator throws if the folder does not exist, and it promises no order of files. Tracks
    // of different files may therefore come in any order, so callers should judge each track by
    // itself.
    for (const auto& file : fs::directory_iterator(bundle)) {
        const auto node = DataNode::Parse(ReadFile(file.path()).value_or(""), file.path().string());
        // Files of the bundle that hold no track list add nothing.
        if (const auto* list = node.Find("tracks"))
            for (const auto& track : list->List()) tracks.push_back(track);
    }
    return tracks;
}

// A setting that is absent and one that is empty both give "", so a caller can ask any kind of
// track for any setting and skip those that do not have it.
std::string SettingOf(const DataNode& track, std::string_view name) {
    const auto* value = track.Find(name);
    return value ? value->Text() : "";
}

/// A title's venue, prepared for its show as the event scene prepares it.
class SampleShow : public testing::TestWithParam<std::string> {
protected:
    // A failed ASSERT in here keeps the test's body from running, so the tests may take the chain,
    // the infos and a finished preparation for granted.
    void SetUp() override {
        OpenSampleVenue(title);

        chain = Chain();
        // With a single song, the test that plays one song into the next would break out of its
        // loop at once and check nothing.
        ASSERT_GE(chain.size(), 2u);
        for (const auto& entry : chain) {
            // One info is added per entry, and a missing one ends SetUp, so infos[i] belongs to
            // chain[i].
            const auto info = AssetLoadManager::LoadSelvikAssetFromAssetBundle<PlayableInfo>(
                PathDefine::ScriptableObjectsTimeline + "/" + entry->playableDataName);
            ASSERT_TRUE(info) << entry->playableDataName;
            infos.push_back(*info);
        }
        // The preparation is a routine that goes on over several steps, so it is stepped until it
        // reports that it is done. A test that began earlier could meet templates that are not
        // there yet.
        const auto preparation = Routines::Start(TimelineWrapper::Initialize(infos, true, true));
        ASSERT_TRUE(StepUntil([&] { return preparation.IsDone(); }, 5));
    }

    // The pointer is static and would otherwise carry over from this test to the next one in the
    // same process.
    void TearDown() override { InGameOptionObject::Instance = nullptr; }

    // The parameter can be read in an initializer because the test framework sets it before it
    // constructs the fixture.
    const std::string title = GetParam();
    std::vector<RecordPtr<SetList>> chain;
    std::vector<PlayableInfo> infos;
};

// A track of a kind that nobody has entered would keep its template from loading at all, and a name that finds
// nothing in the venue would leave its track silent for the whole song.
TEST_P(SampleShow, EveryTimelineLoadsWithKnownTracksAndFindsWhatItDrives) {
    // Fails for a list that broke off at an unknown record or ran in a circle, since Chain then
    // ends on an entry that still has a next.
    EXPECT_FALSE(chain.back()->HasNext());
    // TracksAsWritten cuts this prefix off by its length alone, so a path without it would lead to
    // a wrong folder.
    for (const auto& info : infos) EXPECT_TRUE(info.path.starts_with(title + "/")) << info.path;

    const auto* cones = FindComponent<SpotLightGroupCollection>();
    ASSERT_TRUE(cones);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        SCOPED_TRACE(infos[i].path);
        // The templates stand in the order of the infos that were handed to the preparation. If
        // fewer were loaded, `at` throws and the test fails.
        const auto& original = TimeLinePlayableCache::TimelineTemplates().at(i);
        ASSERT_TRUE(original);
        auto* director = TransformExtension::GetRootComponentInChildren<Director>(original->Root());
        ASSERT_TRUE(director && director->GetTimeline());
        EXPECT_GT(director->GetTimeline()->duration, 0);
        // The prefix marks the tracks that need an object bound to them by the director; tracks
        // with other names may go without one.
        for (const auto& track : director->GetTimeline()->tracks)
            if (track.name.starts_with("BIND_")) EXPECT_TRUE(director->Binding(track.name)) << track.name;

        // These settings refer to venue objects by plain text, so they are taken from the written
        // files and looked up in the open scene.
        for (const auto& track : TracksAsWritten(title, infos[i].path)) {
            if (const auto guid = SettingOf(track, "spotLightGroupGuid"); !guid.empty())
                EXPECT_TRUE(cones->FindSpotLightGroup(guid)) << guid;
            if (const auto name = SettingOf(track, "targetObjectName"); !name.empty())
                EXPECT_TRUE(FindObject(name)) << name;
            // The effect is named twice, by the track and by the last part of the info's effect
            // path. Both must agree, besides the object being in the scene.
            if (const auto name = SettingOf(track, "timelineEffectName"); !name.empty()) {
                EXPECT_TRUE(FindObject(name)) << name;
                EXPECT_EQ(name, FileNameOf(infos[i].effectPath));
            }
        }
    }
}

TEST_P(SampleShow, PlaysItsSongsInTurnAndPutsTheVenueBackAtTheEnd) {
    auto* player = FindComponent<RootTimeline>();
    ASSERT_TRUE(player && player->Repository());
    const auto& entries = player->Repository()->Entries();
    // The loop below takes its songs from the player but its starting id from the chain, so both
    // must describe the same list.
    ASSERT_EQ(entries.size(), chain.size());
    std::vector<Ref<SkinnedMeshRenderer>> cones;
    // Gathers the renderers of all groups into one list before anything plays, so the same cones
    // are asked during the songs and after the stop.
    for (const auto& group : FindComponent<SpotLightGroupCollection>()->spotLightGroups)
        cones.insert(cones.end(), group.renderers.begin(), group.renderers.end());
    // One enabled cone is enough to count as lit. The check after the stop is therefore the strict
    // one: it passes only if every cone is off.
    const auto lit = [&] { return std::ranges::any_of(cones, [](const auto& cone) { return cone->IsEnabled(); }); };

    // From the first seat, with the performers on stage, so that the pictures show the songs as a fan sees them.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    BringPerformersOnStage();
    SitInFirstSeat(title);
    Driver driver("show/" + title);
    // The length of all songs before the current one. With songs of 20 and 30 seconds, the second
    // is entered at 20 + 15 = 35, its middle.
    double start = 0;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.setList->playableDataName);
        // Also keeps the step below within the song: from the middle of more than 10 seconds, at
        // least 5 are left, and only half a second is played.
        EXPECT_GT(entry.Duration, 10);
        // The host counts from the first entry, whatever the song.
        player->PlayTimeLine(chain.front()->id, static_cast<float>(start + entry.Duration / 2));
        StepSeconds(0.5);
        EXPECT_EQ(player->PlayingId(), entry.setList->id);
        EXPECT_TRUE(lit());
        driver.Save(entry.setList->playableDataName);
        start += entry.Duration;
    }
    player->StopTimeLine();
    // The checks look at the venue once it has gone on for two frames without a song, not at the
    // instant of the stop.
    StepFrames(2);
    EXPECT_EQ(player->PlayingId(), RootTimeline::INVALID_ID);
    EXPECT_FALSE(lit());
}

// A song that ends hides the singers that it showed, so each song shows them for itself: played one into the next, as
// the room plays them, every song has both on stage.
TEST_P(SampleShow, KeepsItsSingersOnStageFromEachSongIntoTheNext) {
    auto* player = FindComponent<RootTimeline>();
    ASSERT_TRUE(player && player->Repository());
    BringPerformersOnStage();
    // Shown means that each singer has at least one enabled mesh, so a singer may keep some meshes
    // hidden. The test for an empty list is needed because `all_of` is true for no singers at all.
    const auto singersShown = [] {
        const auto singers = FindComponents<AvatarStatusPresenter>();
        return !singers.empty() && std::ranges::all_of(singers, [](AvatarStatusPresenter* singer) {
            return std::ranges::any_of(singer->Owner().GetComponentsInChildren<SkinnedMeshRenderer>(),
                                       [](const SkinnedMeshRenderer* renderer) { return renderer->IsEnabled(); });
        });
    };
    double start = 0;
    for (const auto& entry : player->Repository()->Entries()) {
        SCOPED_TRACE(entry.setList->playableDataName);
        // Added before it is used, unlike in the test above, so `start` is the end of this song.
        // If the first lasts 20 seconds, play begins at 19.5 and the 1.5 seconds stepped below
        // reach 21, one second into the second song.
        start += entry.Duration;
        // Nothing follows the last song. It is recognised by its id, so an id that occurred twice
        // in the list would end the loop too soon.
        if (entry.setList->id == player->Repository()->Entries().back().setList->id) break;
        // Half a second before the song's end, and on into the next.
        player->PlayTimeLine(chain.front()->id, static_cast<float>(start - 0.5));
        StepSeconds(1.5);
        EXPECT_NE(player->PlayingId(), entry.setList->id) << "the next song plays";
        EXPECT_TRUE(singersShown());
    }
}

/// A room with nobody but the host in it.
struct RecordedStage : devserver::HostRoom {
    // Ids count up from 1, so the host gets a different one for each object and does not meet 0.
    std::uint32_t Spawn(wire::Instantiate /*object*/) override { return ++objects; }
    void Send(wire::Message message) override { sent.push_back(std::move(message)); }

    std::uint32_t objects = 0;
    // In the order of sending. The test reads it after the host has run.
    std::vector<wire::Message> sent;
};

// The client ignores a preset, a screen or a prop that its venue does not have, so a slip in the host's cues would
// pass unseen.
TEST_P(SampleShow, HasAllThatTheHostAddresses) {
    RecordedStage stage;
    // The stage is declared before the host, and so outlives it, because the host writes to it
    // during each Tick.
    devserver::ShowHost host(
        stage, std::make_shared<const devserver::Show>(devserver::ReadShow(SampleContentSource() / title)), 0,
        "http://127.0.0.1:9/movies/registry.mp4");
    // The time is made up and nothing waits for it: 2400 ticks, from 0 to 119,950, run at once and
    // collect the host's messages.
    for (std::uint64_t now = 0; now < 120'000; now += 50) host.Tick(now);

    // The host may send this constant in place of a screen's name, so it counts as known beside
    // the names of the tagged objects.
    std::set<std::string> screens{TvScreenController::CHANGE_ALL_STRING};
    for (auto* object : FindObjectsWithTag(TvScreenObject::TAG)) screens.insert(object->Name());
    // Kept as separate sets, so that an id sent for the wrong kind of object fails even if another
    // kind has it.
    std::set<std::int32_t> displays, sceneProps, physicProps;
    for (auto* surface : FindComponents<VideoRenderer>()) displays.insert(surface->displayId);
    const auto scene = Scene::Find(Live::Records().front()->sceneId);
    ASSERT_TRUE(scene);
    for (const auto& prop : scene->SceneProps()) sceneProps.insert(prop->id);
    for (const auto& prop : scene->PhysicProps()) physicProps.insert(prop->id);
    // Valid presets run from 0 to one below this count: with 8 settings, 7 passes and 8 fails.
    const auto presets = static_cast<std::int32_t>(BaseLightChanger::FindLightChanger()->LightSettings().size());
    const auto fixed = [](std::uint32_t id) {
        // Inactive objects are searched as well, since an identity counts as present even while
        // its object is switched off.
        for (auto* identity : FindComponents<ZrkIdentity>(Inactive::Include))
            if (identity->CustomId() == id) return true;
        return false;
    };
    EXPECT_TRUE(fixed(devserver::ShowHost::SCENE_PROPS) && fixed(devserver::ShowHost::PHYSIC_PROPS));

    // Counts the references that were really compared. Without it, a host that sent nothing of
    // interest would pass.
    int checked = 0;
    for (const auto& message : stage.sent) {
        // Other actions are left alone here; they are no calls either, so the loop moves on to the
        // next message.
        if (const auto* action = std::get_if<wire::ActionCommand>(&message); action && action->kind == 3) {
            const auto preset = *action->parameters.at(0).Get<std::int32_t>();
            EXPECT_TRUE(preset >= 0 && preset < presets) << preset;
            ++checked;
        }
        const auto* call = std::get_if<wire::Call>(&message);
        if (!call) continue;
        // The shape of the content is tried before the event code. A list of texts has its screen
        // first, whatever the code; for code 15 the screen is the first item; for 3 and 4 the
        // first item is itself a list, with the URL at 0 and the display id at 1.
        if (call->method == "NotifyEvent") {
            const auto code = *call->arguments.at(0).Get<std::uint8_t>();
            const auto& content = call->arguments.at(1);
            if (const auto* texts = content.Get<std::vector<std::string>>()) {
                EXPECT_TRUE(screens.contains(texts->at(0))) << texts->at(0);
                ++checked;
            } else if (code == 15) {
                EXPECT_TRUE(screens.contains(*content.Items()->at(0).Get<std::string>()));
                ++checked;
            } else if (code == 3 || code == 4) {
                const auto& entry = *content.Items()->at(0).Items();
                EXPECT_TRUE(displays.contains(*entry.at(1).Get<std::int32_t>()));
                EXPECT_TRUE(VideoRendererController::IsAllowedUrl(*entry.at(0).Get<std::string>()));
                ++checked;
            }
        } else if (call->method == "ReceiveScenePropIds" || call->method == "ReceivePhysicPropIds") {
            // Both methods carry a list of ids, and the method's name decides which set they must
            // be in. Each id adds one to the count, so a message with three ids adds three.
            const auto& known = call->method == "ReceiveScenePropIds" ? sceneProps : physicProps;
            for (const auto id : *call->arguments.at(0).Get<std::vector<std::int32_t>>()) {
                EXPECT_TRUE(known.contains(id)) << call->method << " " << id;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10);
}

// A kind of track that no sample timeline uses is never seen working on the sample stage, nor checked against it.
TEST(SampleTimelines, UseEveryKindOfTrack) {
    // No fixture opens a venue here, so the layers are registered by hand before the kinds are
    // asked for below.
    RegisterLayers();
    std::set<std::string> used;
    // The titles are pooled: a kind passes if a timeline of either one uses it.
    for (const char* title : {"Corvi", "Lumen"})
        for (const auto& file : fs::recursive_directory_iterator(SampleContentSource() / title / "Prefabs/Timeline")) {
            if (file.path().extension() != ".yaml") continue;
            const auto node = DataNode::Parse(ReadFile(file.path()).value_or(""), file.path().string());
            if (const auto* tracks = node.Find("tracks"))
                for (const auto& track : tracks->List()) used.insert(SettingOf(track, "kind"));
        }
    const auto kinds = TrackKinds::Names();
    // An empty or nearly empty list of kinds would let the loop below pass without proving
    // anything.
    ASSERT_GT(kinds.size(), 40u);
    for (const auto kind : kinds) EXPECT_TRUE(used.contains(std::string(kind))) << kind;
}

// The names come from the titles, so a run can be filtered by them. They must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, SampleShow, testing::Values("Corvi", "Lumen"), [](const auto& row) { return row.param; });

}  // namespace
}  // namespace selvik
