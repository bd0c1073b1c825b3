#include <gmock/gmock.h>

#include "core/content/core_share_asset_loader.h"
#include "core/content/ip_define.h"
#include "core/download/download_assets_popup.h"
#include "core/master/avatar_records.h"
#include "core/master/venue_records.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "platform/base/type_name.h"
#include "platform/debug/reach.h"
#include "platform/render/renderers/particle_system.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/renderers/sprite_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/view/atmosphere.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/light.h"
#include "platform/room/remote_calls.h"
#include "platform/room/sync_time_manager.h"
#include "platform/scene/search.h"
#include "platform/scene/template.h"
#include "platform/timeline/director.h"
#include "platform/timeline/timeline.h"
#include "platform/ui/label.h"
#include "platform/video/video_player.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/face/expression_setting.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "presentation/lights/image_fader.h"
#include "presentation/screens/screen_textures.h"
#include "presentation/screens/tv_screen_object.h"
#include "presentation/screens/video_renderer.h"
#include "realtime/crowd/audience_manager.h"
#include "realtime/joints/avatar_joint_fixation.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/receivers/avatar_move_receivers.h"
#include "realtime/receivers/avatar_voice_object.h"
#include "realtime/receivers/experiencer_transform_data_receiver.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "shell/tickets/event_repository.h"
#include "support/fan.h"
#include "support/room_wire_client.h"
#include "support/show_players.h"
#include "timeline/event_scene/live_scene_controller.h"
#include "timeline/setlist/root_timeline.h"
#include "timeline/tracks/lights/spot_light_group.h"

namespace selvik {
namespace {

using namespace testing;

/// A fan who enters the open live sees its host start the show and run it song into song; the venue is itself again
/// after the show, the show begins again, and a fan who comes in during a song joins it at the same moment.
class ShowJourney : public Test {
protected:
    static constexpr int EVENT = sample::OPEN_LIVE, SLOT = sample::OPEN_LIVE * 10 + 1;
    /// Of the sample set list: the opening (32 s), the ballad (24 s) and the finale (32 s), in this order.
    static constexpr int OPENING = 1, BALLAD = 2, FINALE = 3;
    static constexpr double BALLAD_START = 32, FINALE_START = 56, SHOW_END = 88;
    /// Another member of the audience, who keeps the room open while the fan comes in again.
    static constexpr std::uint32_t NEIGHBOUR = 9'000;

    explicit ShowJourney(const char* journey = "show/journey") : fan(journey) {
        fan.StartIdle();
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    }

    /// As the entering screens do it: the content of the ticket's event, then the event scene with its options.
    void Enter() {
        status = Await(EventRepository().GetEventStatus(EVENT, SLOT));
        ASSERT_TRUE(status->CurrentRoom().has_value());
        IPDefine::ChangeCurrentIPName(status->Event->AssetCode);
        bool downloaded = false;
        PopupDirector::Instance().CreatePopup<DownloadAssetsPopupPresenter>(DownloadAssetsParam{
            DownloadAssetsParam::DownloadType::Normal, status->Event->AssetCode, [&](bool isComplete) {
                downloaded = isComplete;
                PopupDirector::Instance().DestroyPopup();
            }});
        fan.WaitUntil("the download's question",
                      [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); });
        fan.Tap("OK");
        fan.WaitUntil("the content", [&] { return downloaded; }, 120);
        EnterScene();
    }

    /// The event scene, with the content in place.
    void EnterScene() {
        const auto room = *status->CurrentRoom();
        const int contentCode = status->Event->ContentCode.value_or(0);
        const auto live = Live::FindByContentCode(contentCode);
        ASSERT_TRUE(live && live->Scene());
        auto param = LiveSceneParam::Create();
        auto& option = *param.InGameOption;
        option.EventID = EVENT;
        option.EventScheduleID = SLOT;
        option.Set(Vec3(0), Quat(1, 0, 0, 0), VRType::Swipe, contentCode, live->Scene(),
                   InGameOption::SearchSetList(contentCode));
        option.SetConnectionSetting(room.PlayerId, room.IpAddress, room.Port, room.RoomId, room.RoomTicket);
        option.SetEventStatus(status);
        // The app's own audience start-up, as the Enter button picks it.
        RoleManager::Instance().SetCurrentRole<RoleAudience>();
        const auto change = SelvikSceneManager::Instance().ChangeScene<LiveSceneController>(param, true);
        fan.WaitUntil("the event scene", [&] { return change.IsDone(); }, 1);
    }

    /// Moves the room's show on to that moment, as a host that fell that far behind would.
    void MoveShowTo(double seconds) {
        fan.server.Control("room_show", fmt::format(R"({{"at_ms": {}}})", static_cast<int>(seconds * 1000)));
    }
    /// The one playing, and how far into its entry.
    void WatchPlaying(std::string_view what, int entry, double from) {
        fan.Watch(what, [&] { return Player().PlayingId() == entry && Song().Time() >= from; }, 5);
    }

    static RootTimeline& Player() { return show::Player(); }
    static Director& Song() { return show::Song(); }

    static bool ConesLit() {
        const auto* collection = FindComponent<SpotLightGroupCollection>();
        if (!collection) return false;
        for (const auto& group : collection->spotLightGroups)
            for (const auto& cone : group.renderers)
                if (cone && cone->IsEnabled()) return true;
        return false;
    }
    static SceneObject& Performer(int costume) {
        const auto& name = AvatarCostume::Find(costume)->fileName;
        for (auto* avatar : FindObjectsWithTag("Avatar"))
            if (avatar->Name().starts_with(name)) return *avatar;
        throw std::runtime_error("no performer " + name);
    }
    static ExpressionPresenter& Face(int costume) {
        return *Performer(costume).GetComponentInChildren<ExpressionPresenter>();
    }
    /// The costume's dress, whose fourth material is the skirt.
    static SkinnedMeshRenderer& Dress(int costume) {
        for (auto* mesh : Performer(costume).GetComponentsInChildren<SkinnedMeshRenderer>())
            if (mesh->Owner().Name() == "Costume") return *mesh;
        throw std::runtime_error("no dress");
    }
    static EyePresenter& Eyes(int costume) { return *Performer(costume).GetComponentInChildren<EyePresenter>(); }
    static Light& Sun() { return *FindObject("Sun")->GetComponent<Light>(); }
    static std::string Sign() { return FindObject("OpeningSign")->GetComponent<Label>()->Text(); }
    static ParticleSystem* Particles(const char* name) {
        auto* object = FindObject(name);
        return object ? object->GetComponent<ParticleSystem>() : nullptr;
    }
    static std::size_t ParticleCount(const char* name) {
        auto* particles = Particles(name);
        return particles ? particles->Particles().size() : 0;
    }
    static Renderer& RendererOf(const char* name) {
        return *FindObject(name, Inactive::Include)->GetComponent<Renderer>();
    }
    /// The portal's rings; the disc itself is the light presets' too.
    static std::vector<Renderer*> Portal() { return {&RendererOf("InnerRing"), &RendererOf("OuterRing")}; }
    /// What each ring of the portal shows as its colour: its own block's, else its material's.
    static std::vector<Color> PortalColours() {
        static const auto COLOR = PropertyIdOf("_Color");
        std::vector<Color> colours;
        for (auto* renderer : Portal()) {
            const auto* set = renderer->GetPropertyBlock().FindVector(COLOR);
            colours.push_back(set ? Color(set->x, set->y, set->z, set->w) : renderer->SharedMaterial()->MainColor());
        }
        return colours;
    }
    static std::shared_ptr<Texture> Shown(const Renderer& surface) {
        const auto material = surface.SharedMaterial();
        return material ? material->MainTexture() : nullptr;
    }
    static std::shared_ptr<Texture> Shown(const char* name) { return Shown(RendererOf(name)); }
    static std::shared_ptr<Texture> OnScreen(const char* name) {
        return Shown(*FindObject(name)->GetComponent<TvScreenObject>()->imageRenderer);
    }
    static bool Near(float value, float expected, float within = 0.01f) { return std::abs(value - expected) <= within; }
    static float HeightOf(const char* name) { return FindObject(name)->transform.LocalScale().y; }
    /// The red of the flash that a beat pad shows now.
    static float FlashOf(const char* name) {
        static const auto COLOR = PropertyIdOf("_Color");
        const auto& renderer = RendererOf(name);
        const auto* set = renderer.GetPropertyBlock().FindVector(COLOR);
        return set ? set->x : renderer.SharedMaterial()->GetColor(COLOR).r;
    }
    static float VoiceLevel() { return FindObject("VoiceLevel")->transform.LocalScale().x; }
    static float StageWash() { return FindObject("StageWash")->GetComponent<Light>()->intensity; }

    Fan fan;
    std::shared_ptr<EventStatus> status;
};

TEST_F(ShowJourney, RunsSongIntoSongPutsTheVenueBackAndBeginsAgain) {
    Enter();
    auto* player = FindComponent<RootTimeline>();
    ASSERT_TRUE(player);
    fan.Watch("the performers", [] { return FindComponents<SyncMotionReceiver>().size() == 2; }, 10);
    EXPECT_FALSE(FindObject("TurnPhoneHint", Inactive::Include)) << "the phone app's own";
    // What the venue is before the show touches it: the opening leaves the fog and the portal's rings alone.
    const Fog fogBefore = Fog::Current();
    const auto portalBefore = PortalColours();
    const auto viewer = Camera::Main()->GetTransform().Position();

    // The host starts the first song: the cones light, the screens and the room's video show what it puts on them,
    // the lead smiles and the sign greets.
    fan.Watch("the first song", [&] { return player->PlayingId() == OPENING; }, 10);
    fan.Watch("the cones", ConesLit, 5);
    fan.Watch(
        "the pictures", [] { return ScreenTextureBase::IsFileDownloaded(TextureKind::TvScreen, "cover-live.png"); }, 5);
    // The video comes in 4 s into the song.
    fan.Watch(
        "the video",
        [] {
            const auto surfaces = FindComponents<VideoRenderer>();
            return std::ranges::any_of(surfaces, [](const VideoRenderer* surface) {
                const auto* video = surface->Owner().GetComponent<VideoPlayer>();
                return video && video->Url().ends_with("/movies/registry.mp4") && video->IsPlaying();
            });
        },
        8);
    EXPECT_EQ(Sign(), "ようこそ！");
    EXPECT_TRUE(Near(Sun().intensity, 1, 0.05f)) << Sun().intensity;
    const auto ownDress = Dress(1).SharedMaterials();
    // The partner's faces are her head model's own, and both smile from their first clips: the show began as they
    // came in, before their faces took changes.
    auto* partnerFaces = dynamic_cast<VrmExpression*>(Performer(2).GetComponentInChildren<ExpressionSetting>());
    ASSERT_TRUE(partnerFaces);
    EXPECT_EQ(Face(1).CurrentIndex(), 1) << "the lead's joy";
    EXPECT_EQ(partnerFaces->GetExpression(Face(2).CurrentIndex()).name, "BlendShape.Joy");
    fan.Save("first-song");

    // The wink on the verse's last beat, under the song's title on the sign, the halo turning.
    MoveShowTo(14.2);
    WatchPlaying("the wink", OPENING, 14.4);
    EXPECT_EQ(Face(1).CurrentIndex(), 2) << "wink";
    EXPECT_EQ(Eyes(1).TargetType(), EyeTargetType::Position);
    EXPECT_EQ(Sign(), "一曲目「はじまりの歌」");
    EXPECT_TRUE(FindObject("Halo"));
    // The lead's voice is heard from her head.
    {
        const auto& rig = *Performer(1).GetComponentInChildren<AvatarSettings>();
        const auto* voice = FindComponent<AvatarVoiceObject>();
        ASSERT_TRUE(voice);
        EXPECT_LT(glm::distance(voice->Owner().transform.Position(),
                                rig.GetBoneTransform(HumanBone::Head)->transform.Position()),
                  0.001f);
        // Her gem stays at her throat, midway between her shoulders, as they move.
        const auto* gem = Performer(1).Find("Gem");
        ASSERT_TRUE(gem);
        const Vec3 left = rig.GetBoneTransform(HumanBone::LeftShoulder)->transform.Position();
        const Vec3 right = rig.GetBoneTransform(HumanBone::RightShoulder)->transform.Position();
        const Vec3 midway = (left + right) / 2.0f;
        EXPECT_LT(glm::distance(gem->transform.Position(), midway), 0.1f);
        EXPECT_LT(std::abs(dot(gem->transform.Position() - midway, normalize(right - left))), 0.002f);
        EXPECT_GT(gem->transform.Position().y, midway.y);
        const auto* leftGuide = Performer(1).Find("Hips/Spine/Chest/UpperChest/LeftShoulder/LeftGemGuide");
        const auto* rightGuide = Performer(1).Find("Hips/Spine/Chest/UpperChest/RightShoulder/RightGemGuide");
        ASSERT_TRUE(leftGuide && rightGuide);
        EXPECT_LT(glm::distance(gem->transform.Position(),
                                (leftGuide->transform.Position() + rightGuide->transform.Position()) / 2.0f),
                  0.0001f);
    }
    fan.Save("wink");

    // The ballad's chorus: stars and snow, a thick blue haze, blue shadows and swaying penlights.
    MoveShowTo(BALLAD_START + 12.6);
    WatchPlaying("the chorus", BALLAD, 13);
    fan.Watch("the snow", [] { return ParticleCount("Snow") >= 20 && ParticleCount("Stars") > 0; }, 2);
    const auto snowInFirstRun = ParticleCount("Snow");
    EXPECT_EQ(Fog::Current().mode, FogMode::Linear);
    EXPECT_LT(Fog::Current().start, 4.5f);
    EXPECT_TRUE(FindComponent<AudienceManager>() == nullptr || FindComponent<AudienceManager>()->IsSwinging());
    // The opening has handed the viewer back and taken its sign and lyric line down.
    EXPECT_FALSE(FindObject("UserCameraMover"));
    EXPECT_FALSE(FindObject("OpeningSignBoard", Inactive::Include)->IsActive());
    EXPECT_FALSE(FindObject("OpeningLyric", Inactive::Include)->IsActive());
    // The chorus's own timeline, nested in the ballad's, puts the singers' pictures on the side screens.
    const auto Chorus = [](const char* picture) {
        return ScreenTextureBase::GetTexture(TextureKind::ImageTimeline, picture);
    };
    fan.Watch(
        "the chorus's pictures", [&] { return Chorus("icon-1.png") && OnScreen("LeftScreen") == Chorus("icon-1.png"); },
        2);
    EXPECT_EQ(OnScreen("RightScreen"), Chorus("icon-2.png"));
    fan.Save("ballad-chorus");

    // The chorus's second line: the skirts in the evening's shade, the lead's peace sign, and a soft shadow under each
    // of her feet on the floor.
    WatchPlaying("the peace sign", BALLAD, 15);
    for (const int costume : {1, 2}) {
        static const auto SHADE_SHIFT = PropertyIdOf("_ShadeShift");
        EXPECT_NEAR(Dress(costume).OwnMaterial(3)->GetFloat(SHADE_SHIFT), 1.4f, 0.01f) << costume;
    }
    for (const char* side : {"ShadowL/ShadowL_Spr0", "ShadowR/ShadowR_Spr0"}) {
        const auto* sprite = Performer(1).Find(std::string("FootShadow/") + side);
        ASSERT_TRUE(sprite) << side;
        EXPECT_GT(sprite->GetComponent<SpriteRenderer>()->color.a, 0.2f) << side;
        EXPECT_LT(std::abs(sprite->transform.Position().y), 0.1f) << side;
    }
    const auto peace = std::ranges::count_if(FindComponents<AvatarJointFixation>(), [](const auto* joints) {
        return joints->JointIndexOf(JointParam::JointGroupType::LeftArm) == 2;
    });
    EXPECT_EQ(peace, 2) << "the lead's left hand, and the partner's preset 2 with it";
    fan.Save("peace-sign");

    // The last line sinks into blue, and the ballad runs on into the finale with no new command from the host.
    MoveShowTo(BALLAD_START + 23.2);
    WatchPlaying("the last line", BALLAD, 23.6);
    EXPECT_GT(FindComponent<ImageFader>()->OverlayColor().a, 0.5f);
    EXPECT_NE(OnScreen("LeftScreen"), Chorus("icon-1.png")) << "the chorus has handed the screens back";
    fan.Save("ballad-end");
    fan.Watch("the finale", [&] { return player->PlayingId() == FINALE; }, 3);
    // The finale opens out of the veil, and clears it over its first second and a half.
    WatchPlaying("the finale's first bar", FINALE, 1.6);
    EXPECT_EQ(FindComponent<ImageFader>()->OverlayColor().a, 0) << "the veil is cleared";
    EXPECT_EQ(Fog::Current().mode, fogBefore.mode);

    // The finale's second half: the light show on the big screen, the beating ring and flashing sign, pictures and
    // stars on the side screens, and the lamps popping.
    MoveShowTo(FINALE_START + 17);
    WatchPlaying("the second half", FINALE, 17.2);
    auto& bigScreen = *FindObject("MainScreen")->GetComponent<VideoPlayer>();
    fan.Watch(
        "the light show",
        [&] {
            return bigScreen.Url() == CoreShareAssetLoader::GetVideoURL("FinaleLights.mp4") && bigScreen.IsPlaying() &&
                   RendererOf("MainScreen").IsEnabled() && Shown("MainScreen") == bigScreen.Picture();
        },
        3);
    EXPECT_FALSE(RendererOf("FinaleRing").GetPropertyBlock(0).IsEmpty());
    EXPECT_FALSE(RendererOf("FinaleSign").GetPropertyBlock(0).IsEmpty());
    EXPECT_EQ(Shown("FinaleStarLeft"), ScreenTextureBase::GetTexture(TextureKind::ImageTimeline, "finale-star.png"));
    EXPECT_EQ(OnScreen("LeftScreen"), ScreenTextureBase::GetTexture(TextureKind::ImageTimeline, "finale-thanks.png"));
    EXPECT_NE(PortalColours(), portalBefore);
    EXPECT_EQ(StageWash(), 1.25f) << "the finale's light preset";
    // The lead in her partner's colours: the dress's materials are another set, of as many.
    ASSERT_EQ(Dress(1).SharedMaterials().size(), ownDress.size());
    EXPECT_NE(Dress(1).SharedMaterials()[3]->MainTexture(), ownDress[3]->MainTexture());
    const auto partnerColours = Dress(1).SharedMaterials()[3]->MainTexture();
    fan.Save("finale-light-show");

    // The beat itself: the columns beside the stage jump on the first and third beats of each bar, and the pads in
    // front of them flash on the second and fourth.
    float tallest = 0, shortest = 10, brightest = 0;
    fan.Watch(2.1);
    fan.Watch(
        "the beat",
        [&] {
            tallest = std::max(tallest, HeightOf("ColumnLeft"));
            shortest = std::min(shortest, HeightOf("ColumnRight"));
            brightest = std::max(brightest, FlashOf("BeatPadLeft"));
            return tallest > 2 && shortest < 1 && brightest > 0.8f;
        },
        2.1);
    fan.Watch("a column up", [] { return HeightOf("ColumnLeft") > 1.8f && FlashOf("BeatPadRight") < 0.5f; }, 2.1);
    fan.Save("finale-beat");

    // The hall cheers the last chorus, and the orb beside the stage swells with the loudest voice.
    EXPECT_LT(VoiceLevel(), 0.2f);
    MoveShowTo(FINALE_START + 24.5);
    WatchPlaying("the cheers", FINALE, 27);
    EXPECT_GT(VoiceLevel(), 0.6f);
    fan.Save("voice-meter");

    // The end of the show: the venue is itself again, and the performers are the room's.
    fan.server.Control("room_show", R"({"gap_ms": 2500})");
    MoveShowTo(SHOW_END - 1);
    fan.Watch("the end of the show", [&] { return player->PlayingId() == RootTimeline::INVALID_ID; }, 4);
    StepFrames(2);
    EXPECT_EQ(Fog::Current().mode, fogBefore.mode);
    EXPECT_EQ(Fog::Current().start, fogBefore.start);
    EXPECT_EQ(Fog::Current().end, fogBefore.end);
    EXPECT_EQ(Fog::Current().color, fogBefore.color);
    EXPECT_EQ(FindComponent<ImageFader>()->OverlayColor().a, 0);
    EXPECT_EQ(PortalColours(), portalBefore);
    EXPECT_FALSE(RendererOf("FinaleStarLeft").IsEnabled()) << "the star screens' own state";
    EXPECT_TRUE(RendererOf("FinaleRing").GetPropertyBlock(0).IsEmpty());
    fan.Watch("the video's stop", [&] { return !bigScreen.IsPlaying(); }, 1);
    for (const int costume : {1, 2}) {
        SCOPED_TRACE(costume);
        EXPECT_TRUE(Performer(costume).GetComponentInChildren<AvatarStatusPresenter>()->EnableRPC());
        EXPECT_TRUE(Performer(costume).GetComponentInChildren<MotionSettings>()->motionEnabled);
    }
    for (auto* joints : FindComponents<AvatarJointFixation>())
        for (const auto group : {JointParam::JointGroupType::LeftArm, JointParam::JointGroupType::RightArm})
            EXPECT_EQ(joints->JointIndexOf(group), AvatarJointFixation::DEFAULT_JOINT_INDEX);
    EXPECT_FALSE(FindObject("UserCameraMover"));
    EXPECT_LT(glm::distance(Camera::Main()->GetTransform().Position(), viewer), 0.01f);
    // The sun the finale held has its own intensity back, and the room's dark preset gives it its colour over a
    // second and a half.
    fan.Watch(1.7);
    EXPECT_EQ(Sun().intensity, 0.8f);
    EXPECT_NEAR(Sun().color.r, 0x30 / 255.0f, 0.01f);
    EXPECT_NEAR(Sun().color.b, 0x5C / 255.0f, 0.01f);
    EXPECT_EQ(StageWash(), 0.3f) << "the dark preset";
    EXPECT_FALSE(FindObject("FinaleBeat", Inactive::Include)->IsActive());
    EXPECT_LT(VoiceLevel(), 0.2f) << "the hall is quiet again";
    ASSERT_TRUE(Dress(1).SharedMaterials()[3]->MainTexture());
    EXPECT_NE(Dress(1).SharedMaterials()[3]->MainTexture(), partnerColours) << "her own colours again";
    fan.Save("after-show");

    // The host begins again after its moment of dark, and the second run shows the ballad's chorus as the first did.
    fan.Watch("the show again", [&] { return player->PlayingId() == OPENING; }, 4);
    // Past the partner's first face and the title card, which a jump out of the song would leave as they were.
    WatchPlaying("the partner's first face", OPENING, 4.2);
    EXPECT_EQ(Face(1).CurrentIndex(), 1) << "joy";
    EXPECT_EQ(Sign(), "ようこそ！");
    MoveShowTo(BALLAD_START + 12.6);
    WatchPlaying("the chorus again", BALLAD, 13);
    fan.Watch("the snow again", [] { return ParticleCount("Snow") >= 20 && ParticleCount("Stars") > 0; }, 2);
    EXPECT_NEAR(static_cast<double>(ParticleCount("Snow")), static_cast<double>(snowInFirstRun),
                static_cast<double>(snowInFirstRun) / 2);
    EXPECT_EQ(Fog::Current().mode, FogMode::Linear);
    EXPECT_LT(Fog::Current().start, 4.5f);
    fan.Save("second-run-chorus");

    // Someone else in the audience keeps the room open, and the show with it, while the fan comes in again after the
    // ballad's first veil and haze have ended: she joins the song where the room is, under what they left.
    const auto room = *status->CurrentRoom();
    fan.server.Control("set", fmt::format(R"({{"room_guests": [{}]}})", NEIGHBOUR));
    RoomWireClient neighbour(RoomWireClient::Transport::Tcp, room.Port);
    const auto roomId = std::stoull(room.RoomId);
    ASSERT_TRUE(std::holds_alternative<wire::Joined>(
        neighbour.Join(roomId, NEIGHBOUR, fan.server.RoomTicket(roomId, NEIGHBOUR))));
    const auto TimeLine = [&] {
        for (auto command = neighbour.Await<wire::ActionCommand>();; command = neighbour.Await<wire::ActionCommand>())
            if (command.kind == 2 || command.kind == 0) return command;
    };
    // The command in force, which the room gives to whoever joins.
    TimeLine();
    MoveShowTo(BALLAD_START + 15);
    const auto moved = TimeLine();
    ASSERT_EQ(moved.kind, 2);
    const double songStart = static_cast<double>(moved.commandTime) / 1000 +
                             (*moved.parameters.at(0).Get<std::int32_t>() == OPENING ? BALLAD_START : 0);
    EnterScene();
    fan.Watch(
        "the ballad for the fan who came in again",
        [&] { return FindComponent<RootTimeline>()->PlayingId() == BALLAD; }, 10);
    StepFrames(2);
    const double roomTime = SyncTimeManager::GetSyncPlayTime(false) - songStart;
    EXPECT_NEAR(Song().Time(), roomTime, 0.5);
    ASSERT_GT(roomTime, 14.5);
    ASSERT_LT(roomTime, 22);
    EXPECT_EQ(FindComponent<ImageFader>()->OverlayColor().a, 0) << "the first veil has cleared";
    // The second haze goes on from where the first one left it.
    const auto haze = static_cast<float>((Song().Time() - 14) / 10);
    EXPECT_EQ(Fog::Current().mode, FogMode::Linear);
    EXPECT_NEAR(Fog::Current().start, 3 + 7 * haze, 0.3f);
    EXPECT_NEAR(Fog::Current().end, 26 + 22 * haze, 1);
    // They stay hidden for their first frames, until their motion has come.
    fan.Watch(
        "the performers for the fan who came in again",
        [] {
            return FindComponents<SyncMotionReceiver>().size() == 2 &&
                   std::ranges::all_of(std::array{1, 2}, [](int costume) {
                       const auto renderers = Performer(costume).GetComponentsInChildren<SkinnedMeshRenderer>();
                       return !renderers.empty() && std::ranges::all_of(renderers, &Renderer::IsEnabled);
                   });
        },
        5);
    fan.Watch(1.5);
    fan.Save("came-in-again");
}

// Why the show leaves a thing out.
/// This fan plays no timeline audio, and her performers' bodies follow the room, so the preparation mutes the kind.
constexpr const char* MUTED = "muted in every director of this fan's show";
constexpr const char* SHELL = "of the app's screens outside the venue, which the show never opens";
constexpr const char* NOBODY_CALLS =
    "nothing in the app calls its Initialize or writes its fields, so it would do nothing";
/// The live journeys tap them.
constexpr const char* FAN_TAPS = "it opens at a tap of the fan's, which this run of the show does not make";
constexpr const char* FAULTS = "it shows only when the room is lost or the fan is sent out";
constexpr const char* CONNECTIVITY = "of the connectivity test's scene, not of a show";
constexpr const char* DEVELOPER = "of the developer's options, which the show never opens";
constexpr const char* NO_TEMPLATE =
    "in no template of the app or the sample title, and made by no code that the show runs";
constexpr const char* GREETING = "of a greeting's talk, the welcome or the wait for them, not of a show";
constexpr const char* HEADSET = "of the headset view, which this fan does not choose";
constexpr const char* NOT_SENT = "the show's host and operators never send it";
constexpr const char* TO_THE_SEAT = "it puts the performer at the fan's own seat, which no moment of a show wants";
/// Still to be looked at: whether the show should use it, or why it cannot.
constexpr const char* UNSORTED = "not in the show; not yet sorted";

/// What the whole show never uses, though the app can: a component that it never makes, a kind of track that no song
/// has, a call and a room event that neither its host nor its operators ever send. Each has its reason.
const std::map<std::string, std::string, std::less<>> NOT_IN_THE_SHOW = {
    {"AvatarMoveReceiver.resetPosition", TO_THE_SEAT},
    {"AvatarFacialDetailManager", NOBODY_CALLS},
    {"AudioTrack", MUTED},
    {"AvatarAnimationTrack", MUTED},
    {"AccountCreateSceneController", SHELL},
    {"AccountSettingPage", SHELL},
    {"AgreementSceneController", SHELL},
    {"ChangeNicknamePage", SHELL},
    {"CoinHistoryListItem", SHELL},
    {"CoinHistoryPage", SHELL},
    {"CoinListItem", SHELL},
    {"CoinPurchaseForLivePopup", SHELL},
    {"CoinPurchasePopup", SHELL},
    {"CommerceInfoButton", SHELL},
    {"EnterEventPopup", SHELL},
    {"FooterController", SHELL},
    {"FundSettlementInfoButton", SHELL},
    {"HeaderController", SHELL},
    {"MailAddressChangePage", SHELL},
    {"MicHandler", SHELL},
    {"NavigationBar", SHELL},
    {"NotificationSettingPage", SHELL},
    {"PasswordChangePage", SHELL},
    {"PasswordResetSceneController", SHELL},
    {"PreDownloadAssetsButton", SHELL},
    {"PreDownloadAssetsPopup", SHELL},
    {"ProfilePage", SHELL},
    {"RegistryMovieDownloader", SHELL},
    {"RegistrySelectSceneController", SHELL},
    {"SelectTicketSchedulePopup", SHELL},
    {"ServerCheckPage", SHELL},
    {"SettingPage", SHELL},
    {"Slider", SHELL},
    {"StreamingMaterialChanger", SHELL},
    {"StreamingSceneController", SHELL},
    {"TabButtonsController", SHELL},
    {"TabPageManager", SHELL},
    {"TicketConfirmPopup", SHELL},
    {"TicketDetailPage", SHELL},
    {"TicketItem", SHELL},
    {"TicketPage", SHELL},
    {"TicketPurchaseNotePopup", SHELL},
    {"TicketScheduleItem", SHELL},
    {"Toggle", SHELL},
    {"UITextEllipsis", SHELL},
    {"UserLoginSceneController", SHELL},
    {"UserMainPageManager", SHELL},
    {"UserMainSceneController", SHELL},
    {"UserPricingConfirmPopup", SHELL},
    {"UserPricingPopup", SHELL},
    {"UserPricingThankYouPopup", SHELL},
    {"ValidationEmojiInputField", SHELL},
    {"VoiceCheckPopup", SHELL},
    {"VolumeGauge", SHELL},
    {"WebviewContent", SHELL},
    {"BackKey", FAN_TAPS},
    {"CommaNumberText", FAN_TAPS},
    {"Grid", FAN_TAPS},
    {"LeaveUserPopup", FAN_TAPS},
    {"LeaveUserUICommon", FAN_TAPS},
    {"LiveGiftCommentInputPopup", FAN_TAPS},
    {"LiveGiftPriceNode", FAN_TAPS},
    {"LiveGiftPriceSelectPopup", FAN_TAPS},
    {"PenlightChangeElement", FAN_TAPS},
    {"PenlightControl", FAN_TAPS},
    {"PurchaseSheet", FAN_TAPS},
    {"DummyAudienceAnimation", GREETING},
    {"GreetingAudienceController", GREETING},
    {"GreetingDummyAudienceController", GREETING},
    {"GreetingInfoBoard", GREETING},
    {"GreetingMessage", GREETING},
    {"GreetingNGUser", GREETING},
    {"GreetingVoiceChatControllerImple", GREETING},
    {"GreetingVoiceChatMobileObjectController", GREETING},
    {"GreetingVoiceChatOperatorObject", GREETING},
    {"RemainingTimeUI", GREETING},
    {"WaitingForTalkEventPresenter", GREETING},
    {"WaitingForTalkOrderSceneController", GREETING},
    {"WelcomeLiveController", GREETING},
    {"WelcomeLiveSceneController", GREETING},
    {"ZrkNetworkVoice", GREETING},
    {"BoxCollider", HEADSET},
    {"DecideUIWithGauge", HEADSET},
    {"DelayedRecenter", HEADSET},
    {"EyeRaycaster", HEADSET},
    {"EyeSelectButton", HEADSET},
    {"EyeSelectButtonWithGauge", HEADSET},
    {"FieldOfViewSwitcher", HEADSET},
    {"HMDTappedRecenter", HEADSET},
    {"LongTappedRecenter", HEADSET},
    {"RemoveHMDSceneController", HEADSET},
    {"SingleEyeCamera", HEADSET},
    {"TrackingObject", HEADSET},
    {"VRFowardLimitTracker", HEADSET},
    {"VRFowardTracker", HEADSET},
    {"VRFrontUI", HEADSET},
    {"VRInGameUI", HEADSET},
    {"VRUIGazingActivator", HEADSET},
    {"ViewingMethodSceneController", HEADSET},
    {"VrUiButtonPositionSetter", HEADSET},
    {"ErrorUI", FAULTS},
    {"InGameKicked2dSceneController", FAULTS},
    {"Kick", FAULTS},
    {"ReconnectAnimation", FAULTS},
    {"StreamingAnalyzer", CONNECTIVITY},
    {"StreamingRotater", CONNECTIVITY},
    {"StreamingRotater.receive", CONNECTIVITY},
    {"DebugOptionsPanel", DEVELOPER},
    {"AvatarDecibel", NOT_SENT},
    {"BackgroundColorChange", NOT_SENT},
    {"BroadcasterVRWipeEnable", NOT_SENT},
    {"ChangeSkyWayVolume", NOT_SENT},
    {"Clapperboard", NOT_SENT},
    {"Credit", NOT_SENT},
    {"CreditCallback", NOT_SENT},
    {"DepthOfFieldApperture", NOT_SENT},
    {"DepthOfFieldTarget", NOT_SENT},
    {"ImageWipe", NOT_SENT},
    {"LoopCameraParam", NOT_SENT},
    {"LoopCameraSyncTiming", NOT_SENT},
    {"PlayEndroll", NOT_SENT},
    {"PlayRecodeing", NOT_SENT},
    {"ScenePropReceiver.ReceiveAnimation", NOT_SENT},
    {"ScenePropReceiver.ReceivePosition", NOT_SENT},
    {"ScenePropReceiver.ReceiveRotation", NOT_SENT},
    {"SetEndrollImage", NOT_SENT},
    {"ShowCoverScreen", NOT_SENT},
    {"ShowOekakiTvScreen", NOT_SENT},
    {"StopEndroll", NOT_SENT},
    {"SwitcherSelectingCamera", NOT_SENT},
    {"SwitcherTimelineEnabled", NOT_SENT},
    {"SyncTransform.syncTransform", NOT_SENT},
    {"TargetCameraParam", NOT_SENT},
    {"BasePopup", NO_TEMPLATE},
    {"BatteryInfoView", NO_TEMPLATE},
    {"ButtonIndex", NO_TEMPLATE},
    {"CameraGraphicsMask", NO_TEMPLATE},
    {"DelayAnimationStarter", NO_TEMPLATE},
    {"Draggable", NO_TEMPLATE},
    {"DraventMusic", NO_TEMPLATE},
    {"DraventVoice", NO_TEMPLATE},
    {"FrameTimingViewer", NO_TEMPLATE},
    {"LumivoAvatarStatusPresenter", NO_TEMPLATE},
    {"MouseInput", NO_TEMPLATE},
    {"PlaySounds", NO_TEMPLATE},
    {"ReflectionProbe", NO_TEMPLATE},
    {"RigidJoint", NO_TEMPLATE},
    {"SceneTemplateLoader", NO_TEMPLATE},
    {"SoundListener", NO_TEMPLATE},
    {"SpriteAnimation", NO_TEMPLATE},
    {"StareDefine", NO_TEMPLATE},
    {"TargetRotater", NO_TEMPLATE},
    {"TimelineEffectNameComponent", NO_TEMPLATE},
    {"ToggleGroup", NO_TEMPLATE},
    {"VolumeChanger", NO_TEMPLATE},
    {"WebView", NO_TEMPLATE},
    {"AudienceWithJobSystem", UNSORTED},
    {"DraventVoiceExtension", UNSORTED},
};

/// The room's event codes, by the names under which the operator clients know them.
const std::pair<int, const char*> ROOM_EVENTS[] = {
    {1, "ShowTvScreen"},
    {2, "ShowCoverScreen"},
    {3, "PlayMovie"},
    {4, "StopMovie"},
    {5, "SetEyeTargetIsExperiencer"},
    {6, "LoopCameraParam"},
    {7, "LoopCameraSyncTiming"},
    {8, "SwitcherSelectingCamera"},
    {9, "SwitcherTimelineEnabled"},
    {10, "DepthOfFieldApperture"},
    {11, "DepthOfFieldTarget"},
    {12, "TargetCameraParam"},
    {13, "EyeTargetPosition"},
    {14, "ExperiencerTransform"},
    {15, "ReadySlotImageList"},
    {16, "StartImageSlot"},
    {17, "ImageWipe"},
    {18, "BroadcasterVRWipeEnable"},
    {19, "ShowDefaultTvScreen"},
    {20, "ShowOekakiTvScreen"},
    {21, "MoviePlayVolumeChange"},
    {22, "ChangeSkyWayVolume"},
    {23, "PlayRecodeing"},
    {24, "Credit"},
    {25, "CreditCallback"},
    {26, "Clapperboard"},
    {27, "BackgroundColorChange"},
    {28, "SetEndrollImage"},
    {29, "PlayEndroll"},
    {30, "StopEndroll"},
    {31, "AvatarDecibel"},
    {32, "Kick"},
    {33, "GreetingMessage"},
    {101, "GreetingNGUser"},
};

/// The whole show, noted from the app's start-up on.
class WholeShow : public ShowJourney {
protected:
    WholeShow() : ShowJourney("show/whole") {}
    static void SetUpTestSuite() { Reach::Start(); }
    static void TearDownTestSuite() { Reach::Stop(); }
};

/// The sample show played whole, with its operators' cues, reaches every component, kind of track, call and room
/// event of the app but those that it says it leaves out; and those that it leaves out it does leave out, so that the
/// list says what the show is still without.
TEST_F(WholeShow, UsesEveryComponentTrackCallAndRoomEvent) {
    Enter();
    fan.Watch("the first song", [&] { return Player().PlayingId() == OPENING; }, 10);
    std::optional<Vec3> experiencer;
    const auto crew = FindObject("ExperiencerView");
    ASSERT_TRUE(crew);
    const Vec3 crewPlace = crew->transform.Position();
    auto heard = crew->GetComponent<ExperiencerTransformDataReceiver>()
                     ->OnDataReceive
                     .Subscribe([&](const ExperiencerTransformDataReceiver::ExperiencerTransformData& data) {
                         experiencer = data.position;
                     })
                     .AddTo(*crew);
    // Each song from its first moment to its last, and the dark after the last one, frame by frame on the test's
    // clock; every tenth of a second the room's hosts catch up with it, so that each cue of theirs comes at its moment
    // however long a frame of the whole show takes to draw.
    const auto playUntil = [&](std::string_view what, const std::function<bool()>& condition, double seconds) {
        for (double played = 0; !condition() && played < seconds; played += 0.1) {
            StepSeconds(0.1);
            fan.server.AwaitRooms();
        }
        ASSERT_TRUE(condition()) << what;
    };
    playUntil("the ballad", [&] { return Player().PlayingId() == BALLAD; }, BALLAD_START + 2);
    playUntil("the finale", [&] { return Player().PlayingId() == FINALE; }, FINALE_START - BALLAD_START + 2);
    playUntil(
        "the end of the show", [&] { return Player().PlayingId() == RootTimeline::INVALID_ID; },
        SHOW_END - FINALE_START + 2);
    auto& lead = Performer(1).GetComponentInChildren<AvatarMoveReceiver>()->Owner().transform;
    const Vec3 leadPlace = lead.Position();
    // In the dark after the last song the lead steps forward to bow, towards the audience, and then back.
    playUntil("the lead's bow", [&] { return glm::distance(lead.Position(), leadPlace) > 0.25f; }, 1.5);
    EXPECT_NEAR(glm::distance(lead.Position(), leadPlace), 0.3f, 0.01f);
    const Vec3 viewer = Camera::Main()->GetTransform().Position();
    EXPECT_LT(glm::distance(lead.Position(), viewer), glm::distance(leadPlace, viewer));
    // The performers' clients have shown them again as the songs handed them back, and the partner stands by.
    for (const int costume : {1, 2}) {
        const auto renderers = Performer(costume).GetComponentsInChildren<SkinnedMeshRenderer>();
        EXPECT_TRUE(!renderers.empty() && std::ranges::all_of(renderers, &Renderer::IsEnabled)) << costume;
    }
    fan.Save("bow-in-the-dark");
    playUntil("the lead back", [&] { return glm::distance(lead.Position(), leadPlace) < 0.01f; }, 2);
    // The room told where the experiencer stands; the crew's camera stays put, since the view is not theirs.
    ASSERT_TRUE(experiencer);
    EXPECT_EQ(*experiencer, Vec3(0, 1.6f, -4));
    EXPECT_EQ(crew->transform.Position(), crewPlace);
    heard.Dispose();
    Reach::Stop();

    std::vector<std::string> unused, used;
    const auto check = [&](const std::string& name, bool reached) {
        const bool excepted = NOT_IN_THE_SHOW.contains(name);
        if (!reached && !excepted) unused.push_back(name);
        if (reached && excepted) used.push_back(name);
    };
    const auto components = Reach::Seen(Reach::Kind::Component);
    for (const auto& name : ComponentRegistry::Names())
        check(name, components.contains(ComponentRegistry::Find(name)->info.name()));
    const auto tracks = Reach::Seen(Reach::Kind::Track);
    for (const auto name : TrackKinds::Names()) check(std::string(name), tracks.contains(std::string(name)));
    const auto calls = Reach::Seen(Reach::Kind::RemoteCall);
    for (const auto& handler : RemoteCalls::All())
        check(ShortTypeName(handler.component) + "." + std::string(handler.name),
              calls.contains(
                  Reach::RemoteCallKey(handler.component.name(), handler.name, static_cast<int>(handler.marker))));
    const auto events = Reach::Seen(Reach::Kind::RoomEvent);
    for (const auto& [code, name] : ROOM_EVENTS) check(name, events.contains(std::to_string(code)));
    EXPECT_THAT(unused, IsEmpty()) << "never reached by the show";
    EXPECT_THAT(used, IsEmpty()) << "reached by the show now, so no longer an exception";
}

}  // namespace
}  // namespace selvik
