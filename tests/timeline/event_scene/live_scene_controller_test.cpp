/*
 * Runs visits to a venue from installed content to the finished scene, and checks what the room
 * set-up met, what the scene holds afterwards, and what the log and the shell received. Install
 * comes before Enter, because the venue and its timelines are read from the installed content. The
 * recorder, which takes the place of the role's room set-up, writes into the file-wide `seen`, and
 * the tests read it once Enter returns. A show or set-up that throws lets the visit go on, while a
 * venue that cannot be loaded ends it with a message and the way home.
 */
#include "timeline/event_scene/live_scene_controller.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/download/asset_download_manager.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "platform/base/files.h"
#include "platform/render/scene_drawing.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/timeline/track_mixer.h"
#include "platform/ui/pointer.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/beat/sequencer.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/crowd/audience_manager.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "realtime/voice/max_volume_voice_decibel_receiver.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/log_capture.h"
#include "timeline/lights/sync_action_stage_light.h"
#include "timeline/prepare/timeline_wrapper.h"
#include "timeline/screens/video_renderer_controller.h"

namespace selvik {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// What the room set-up finds when its turn comes.
struct SeenByRoomSetup {
    std::string activeScene;
    std::size_t preparedTimelines = 0;
    bool beatPlayersBound = false;
    bool roomClient = false;
    bool playClock = false;
    std::string connectorScene;
    bool crowd = false;
    bool stageLightControl = false;
    bool inputEnabled = true;
    // Compared by address only. It does not keep the option alive, so it must not be followed once
    // the visit's parameter is gone.
    const InGameOption* option = nullptr;
};

// Empty until the recorder has run, so an empty value after Enter means that the visit ended
// before the room set-up.
std::optional<SeenByRoomSetup> seen;
/// As a role whose start-up throws, such as one whose screens' controller is broken.
bool roomSetupThrows = false;

class RoomSetupRecorder final : public Component, public IRoomSetupper {
public:
    Task<> Initialize(IParam param) override {
        // Gives up a frame before looking around. A controller that did not wait for the set-up
        // could have made the stage light control by then, and the check that it is still absent
        // would fail.
        co_await NextFrame();
        const auto* beat = FindComponent<Tamber::Sequencer>();
        const auto* connector = RealTimeServerConnector::Instance();
        seen = SeenByRoomSetup{
            .activeScene = Scenes::Active().Name(),
            .preparedTimelines = TimeLinePlayableCache::TimelineTemplates().size(),
            .beatPlayersBound = beat && beat->playColor.size() == 1,
            .roomClient = ZrkNetworkCore::HasManager(),
            .playClock = SyncTimeManager::Instance() != nullptr,
            .connectorScene = connector ? connector->Owner().GetScene()->Name() : "",
            .crowd = FindComponent<AudienceManager>() != nullptr,
            .stageLightControl = FindComponent<SyncActionStageLightControl>() != nullptr,
            .inputEnabled = UiInput::IsEnabled(),
            .option = param.Get<LiveSceneParam>().InGameOption.get(),
        };
        // Thrown after `seen` is filled, so a test of a failing set-up can still check what the
        // set-up found.
        if (roomSetupThrows) throw std::runtime_error("the screens' controller is broken");
    }
};

// Matches the audience role alone, which the fixture makes the current one, so a visit gets
// RoomSetupRecorder as its room set-up.
class RecordingInitializer final : public RoleInitializer {
public:
    Task<> Initialize() override { co_return; }
    bool IsMatchedType(const std::type_info& roleType) const override { return roleType == typeid(RoleAudience); }
    IRoomSetupper& CreateRoomSetupper() override {
        return SceneObject::Create("RoomSetupper").AddComponent<RoomSetupRecorder>();
    }
};

class Inert : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

// Given to the FragileTrack kind as its binding function, so the failure comes while a timeline is
// being prepared and not while it plays.
Tracked* BreakBinding(SceneObject& /*object*/) { throw std::runtime_error("a track that cannot bind"); }

// The parts of the content that a test can leave out. The defaults install both.
struct Venue {
    bool crowd = true;
    bool shaderCollection = true;
};

/// A venue "Hall" with a beat player and its sequencer, a video surface and a voice-level meter, and the timelines
/// "Show" and "Fragile", whose track throws as it is bound.
class EventScene : public testing::Test {
protected:
    EventScene() {
        RegisterLayers();
        UseContentKeys();
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        auto& roles = RoleManager::Instance();
        roles.Initialize({[] { return std::make_unique<RecordingInitializer>(); }});
        roles.SetCurrentRole<RoleAudience>();
        static constexpr auto FRAGILE = TrackKindOf<NoTrackData, Inert>("FragileTrack", false, BreakBinding);
        // The constructor runs before each test, but the registered kinds last as long as the
        // process, so the kind is added only if an earlier test has not done so.
        if (!TrackKinds::Find(FRAGILE.name)) TrackKinds::Add(FRAGILE);
        // Both variables are file-wide and keep what the last test left in them, so they are reset
        // here.
        seen.reset();
        roomSetupThrows = false;
    }

    // Collects the content as pairs of path and text and installs it as Corvi, the prefix that the
    // set list paths use. A flag in `venue` either changes a value, as for the crowd, or leaves a
    // whole file out, as for the shader collection.
    static void Install(Venue venue = {}) {
        packer::FileSet files;
        files["Scenes/Hall.bundle/Hall.yaml"] = R"(
children:
  - {name: Lamp, PlayColor: {}}
  - {name: Beat, Sequencer: {playColorReferences: [Lamp]}}
  - name: Screen
    MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture}]}
    VideoPlayer: {}
    VideoRenderer: {meshRenderer: ., videoPlayer: .}
  - {name: Meter, MaxVolumeVoiceDecibelController: {}}
  - {name: Stage})";
        // A file that is no scene.
        files["Scenes/Attic.txt"] = "boxes";
        files["ScriptableObjects/CameraParams/Hall.yaml"] =
            std::string("{sceneName: Hall, isEnableMobAudience: ") + (venue.crowd ? "true}" : "false}");
        if (venue.shaderCollection)
            files["ScriptableObjects/ShaderVariantCollections/Hall_svc.yaml"] = "materials: [{shader: Toon}]";
        // A show is a bundle with an object whose Director names the timeline beside it. The Voice
        // track is there so that a test can see it muted for the audience.
        files["Timelines/Show.bundle/Show.yaml"] = "{Director: {timeline: Track}}";
        files["Timelines/Show.bundle/Track.yaml"] = "{duration: 3, tracks: [{kind: AudioTrack, name: Voice}]}";
        files["Timelines/Fragile.bundle/Fragile.yaml"] = "{Director: {timeline: Track}}";
        // The name pairs the track with the object Stage in Hall, which gives the binding function
        // an object to be called with.
        files["Timelines/Fragile.bundle/Track.yaml"] =
            "{duration: 3, tracks: [{kind: FragileTrack, name: BIND_Stage}]}";
        InstallContent("Corvi", files);
    }

    using SetList = std::optional<std::vector<std::shared_ptr<PlayableInfo>>>;
    // Keeps the order of the names and points each entry at its bundle: "Show" gets the path
    // Corvi/Timelines/Show.
    static SetList Entries(std::initializer_list<const char*> names) {
        std::vector<std::shared_ptr<PlayableInfo>> entries;
        for (const char* name : names)
            entries.push_back(std::make_shared<PlayableInfo>(
                PlayableInfo{.displayName = name, .path = std::string("Corvi/Timelines/") + name}));
        return entries;
    }
    /// As the entering screens fill it; no scene file name means no venue record at all.
    static LiveSceneParam Visit(const char* sceneFile, SetList setList) {
        auto param = LiveSceneParam::Create();
        RecordPtr<Scene> scene;
        if (sceneFile) {
            auto record = std::make_shared<Scene>();
            record->fileName = sceneFile;
            scene = std::move(record);
        }
        param.InGameOption->Set(Vec3(0), Quat(1, 0, 0, 0), VRType::Swipe, 101, scene, std::move(setList));
        return param;
    }

    /// As the entering screens change to it, with the load callback noted.
    void Enter(const LiveSceneParam& param) {
        // Reset for each visit, so a test that enters several times does not take an earlier
        // callback for this one's.
        loaded = false;
        const auto change =
            SelvikSceneManager::Instance().ChangeScene<LiveSceneController>(param, true, [this] { loaded = true; });
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests still
        // check `seen` or `loaded` for themselves.
        ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }, 5));
    }

    // Its `scenes` list tells whether the visit went elsewhere: it stays empty while the fan is in
    // the venue and gets "main alone" on the way home. As a member it is made before the
    // constructor's body runs.
    FakeShell& shell = FakeShell::Create();
    bool loaded = false;
};

TEST_F(EventScene, LoadsTheVenuePreparesTheShowAndHandsOverToTheRoomSetUp) {
    Install();
    // The shaders are compiled only with a window.
    const Driver window("timeline/event-scene");
    // Taken before the visit, so the comparison after it shows that at least one shader was
    // compiled on the way.
    const int compiled = SceneDrawing::CompiledShaderCount();
    const auto param = Visit("Hall", Entries({"Show"}));
    Enter(param);

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->activeScene, "Hall");
    EXPECT_EQ(seen->preparedTimelines, 1u);
    EXPECT_TRUE(seen->beatPlayersBound);
    EXPECT_TRUE(seen->roomClient);
    EXPECT_TRUE(seen->playClock);
    EXPECT_EQ(seen->connectorScene, "Hall") << "the connector goes with the venue";
    EXPECT_TRUE(seen->crowd);
    EXPECT_FALSE(seen->stageLightControl) << "made after the room set-up";
    // Input is off while the scene is being set up. The check after the visit makes sure that it
    // was switched on again.
    EXPECT_FALSE(seen->inputEnabled);
    EXPECT_EQ(seen->option, param.InGameOption.get());
    EXPECT_GT(SceneDrawing::CompiledShaderCount(), compiled);
    // The audience plays no timeline sound.
    const auto& show = TimeLinePlayableCache::TimelineTemplates().at(0);
    EXPECT_TRUE(show->Root().GetComponent<Director>()->GetTimeline()->FindTrack("Voice")->muted);

    // The control and the crowd must belong to the venue's scene, as the connector does, and not
    // to one that outlives it.
    auto* lights = FindObject("SyncActionStageLightControl");
    ASSERT_TRUE(lights && lights->GetComponent<SyncActionStageLightControl>());
    EXPECT_EQ(lights->GetScene()->Name(), "Hall");
    EXPECT_EQ(FindComponent<AudienceManager>()->Owner().GetScene()->Name(), "Hall");
    EXPECT_TRUE(UiInput::IsEnabled());
    EXPECT_TRUE(loaded);
    // Hall's file gives neither object this component. The surface has only its player and
    // renderer and the meter only its level controller; the rest was added during the visit.
    EXPECT_TRUE(FindObject("Screen")->GetComponent<VideoRendererController>());
    EXPECT_TRUE(FindObject("Meter")->GetComponent<MaxVolumeVoiceDecibelReceiver>());
    EXPECT_THAT(shell.scenes, IsEmpty());
}

struct Variant {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores,
    // and must differ from row to row.
    const char* name;
    // False passes no list at all, which is not the same as an empty list.
    bool withSetList;
    Venue venue;
};

// gtest finds this by its parameter type and prints the name in messages; without it a row would
// be shown as raw bytes.
void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

class EventSceneVariant : public EventScene, public testing::WithParamInterface<Variant> {};

/// What a visit or a venue lacks leaves out its own step and nothing else, without a word in the log.
TEST_P(EventSceneVariant, LeavesOutOnlyWhatTheVisitLacks) {
    const auto& variant = GetParam();
    Install(variant.venue);
    // Capturing starts after the content is installed, so only lines written during the visit
    // count.
    const LogCapture log;
    Enter(Visit("Hall", variant.withSetList ? Entries({"Show"}) : SetList()));

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->preparedTimelines, variant.withSetList ? 1u : 0u);
    EXPECT_EQ(seen->crowd, variant.venue.crowd);
    EXPECT_TRUE(seen->beatPlayersBound);
    EXPECT_TRUE(seen->roomClient && seen->playClock);
    EXPECT_EQ(seen->connectorScene, "Hall");
    EXPECT_TRUE(FindComponent<SyncActionStageLightControl>());
    EXPECT_TRUE(loaded);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// Each row takes exactly one thing away from a full visit, so a failing row points at the step
// that handles its absence.
INSTANTIATE_TEST_SUITE_P(, EventSceneVariant,
                         testing::Values(Variant{"NoSetList", false, {}}, Variant{"NoCrowd", true, {.crowd = false}},
                                         Variant{"NoShaderCollection", true, {.shaderCollection = false}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EventScene, LogsAFailedPreparationOrRoomSetUpAndGoesOn) {
    Install();
    roomSetupThrows = true;
    const LogCapture log;
    // Two separate failures in one visit. Fragile throws while the set list is being prepared, and
    // the set-up must still run; then the set-up throws, and the stage light control, the input
    // and the load callback must still follow.
    Enter(Visit("Hall", Entries({"Fragile", "Show"})));

    ASSERT_TRUE(seen) << "the room set-up still runs";
    EXPECT_TRUE(seen->beatPlayersBound && seen->roomClient);
    EXPECT_TRUE(FindComponent<SyncActionStageLightControl>());
    EXPECT_TRUE(UiInput::IsEnabled());
    EXPECT_TRUE(loaded);
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("a track that cannot bind")));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("the screens' controller is broken")));
    EXPECT_THAT(shell.scenes, IsEmpty());
}

// Both tests of a venue file that is present but does not load wait for this text, so a change to
// the dialog's wording has to be made here too.
constexpr char DAMAGED[] = "会場のデータを読み込めませんでした\nもう一度入場すると\nデータをダウンロードし直します";

TEST_F(EventScene, ShowsTheErrorAndGoesHomeWhenTheVenueCannotBeLoaded) {
    Install();
    Driver user("timeline/event-scene-lost");
    // No venue record, a bundle that is not there, one that is no scene, and a path out of the content. A file that is
    // there but does not load is fetched again.
    const std::pair<const char*, const char*> cases[] = {{nullptr, "エラーが発生しました。"},
                                                         {"Cellar", "エラーが発生しました。"},
                                                         {"Attic", DAMAGED},
                                                         {"../Corvi/Scenes/Hall", "エラーが発生しました。"}};
    for (const auto& [venue, message] : cases) {
        SCOPED_TRACE(venue ? venue : "none");
        // All four cases share one fixture, so the list is cleared for each. `seen` is not, since
        // it must stay empty through all of them.
        shell.scenes.clear();
        Enter(Visit(venue, Entries({"Show"})));
        EXPECT_FALSE(seen);
        EXPECT_FALSE(ZrkNetworkCore::HasManager()) << "the visit stops at the venue";
        EXPECT_TRUE(UiInput::IsEnabled());
        EXPECT_TRUE(loaded) << "which lifts the entering screens' black cover";
        user.WaitFor(message);
        EXPECT_THAT(shell.scenes, IsEmpty()) << "before the fan has read it";
        user.Tap("OK");
        // The dialog has to be gone before the next case, because three of the four show the same
        // text and a leftover one would satisfy the next wait.
        user.WaitUntilGone(message);
        EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    }
}

TEST_F(EventScene, AVenueWhoseFileIsDamagedIsToldAndDownloadedAgain) {
    Install();
    const auto& items = SelvikAssetCatalog::Current().assets;
    const auto hall =
        std::ranges::find(items, std::string("Corvi/Scenes/hall"), &SelvikAssetCatalogItem::LocalFilePath);
    ASSERT_NE(hall, items.end());
    const auto file = AssetDownloadManager::DownloadPath(*hall);
    WriteFileAtomically(AssetDownloadManager::GetMd5Path(*hall), hall->checksum);
    // The good bytes. Each round damages a new copy of them, so the damage does not add up.
    const auto whole = ReadFile(file).value();
    Driver user("timeline/event-scene-damaged");
    // A byte changed in the first file's data, and one in the last block, which spoils the padding.
    for (const auto at : {std::size_t{48}, whole.size() - 1}) {
        SCOPED_TRACE(at);
        auto damaged = whole;
        // An exclusive or with a value other than zero changes the byte whatever it held, for
        // example 0x00 to 0x55, and the file keeps its length.
        damaged[at] ^= 0x55;
        WriteFileAtomically(file, damaged);
        // Written again in each round, since the failed load makes the file due for download. It
        // is the catalogue's checksum and not that of the damaged bytes, so the file passes for
        // current, as the next check confirms, and the damage shows only on loading.
        WriteFileAtomically(AssetDownloadManager::GetMd5Path(*hall), hall->checksum);
        ASSERT_FALSE(AssetDownloadManager::ShouldDownload(*hall));
        shell.scenes.clear();

        Enter(Visit("Hall", Entries({"Show"})));
        EXPECT_FALSE(ZrkNetworkCore::HasManager());
        user.WaitFor(DAMAGED);
        if (at == 48) {
            StepSeconds(1);
            user.Save("told");
        }
        // Checked before OK is tapped: the file is already due for download while the message is
        // still on screen.
        EXPECT_TRUE(AssetDownloadManager::ShouldDownload(*hall));
        user.Tap("OK");
        user.WaitUntilGone(DAMAGED);
        EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    }
}

TEST_F(EventScene, GivesAVideoSurfaceItsControllerOnlyWhileItLives) {
    Install();
    Enter(Visit("Hall", SetList()));
    // Has what both added components go with, a video renderer and a level controller, but neither
    // of the added components themselves.
    const auto surface =
        "{MeshRenderer: {mesh: Shapes/Quad}, VideoPlayer: {}, VideoRenderer: {meshRenderer: ., "
        "videoPlayer: .}, MaxVolumeVoiceDecibelController: {}}";
    auto& during = SpawnYaml(surface);
    StepFrames();
    EXPECT_TRUE(during.GetComponent<VideoRendererController>());
    EXPECT_TRUE(during.GetComponent<MaxVolumeVoiceDecibelReceiver>());

    // Once the controller is gone, the same YAML must stay as it was written. The frames stepped
    // here let the destruction take effect before the second object is spawned.
    FindComponent<LiveSceneController>()->Owner().Destroy();
    StepFrames();
    auto& after = SpawnYaml(surface);
    StepFrames();
    EXPECT_FALSE(after.GetComponent<VideoRendererController>());
    EXPECT_FALSE(after.GetComponent<MaxVolumeVoiceDecibelReceiver>());
}

}  // namespace
}  // namespace selvik
