#include "app/registry.h"
#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/master/avatar_records.h"
#include "core/master/event_records.h"
#include "core/visit/in_game_option.h"
#include "platform/base/files.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/serialization/binary_util.h"
#include "platform/ui/label.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "presentation/viewer/camera_params.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/sample_performer.h"
#include "support/sample_venue.h"
#include "timeline/prepare/timeline_wrapper.h"
#include "timeline/setlist/root_timeline.h"
#include "timeline/tracks/captions/ruby_control.h"

namespace selvik {
namespace {

/// A title's venue with its show prepared and both performers on stage, seen from the first seat.
class OpeningSong : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        OpenSampleVenue(title);

        std::vector<PlayableInfo> infos;
        for (const auto& entry : SetList::Records()) {
            const auto info = AssetLoadManager::LoadSelvikAssetFromAssetBundle<PlayableInfo>(
                PathDefine::ScriptableObjectsTimeline + "/" + entry->playableDataName);
            ASSERT_TRUE(info) << entry->playableDataName;
            infos.push_back(*info);
            if (entry->playableDataName == "Opening") opening = entry->id;
        }
        ASSERT_NE(opening, 0);
        const auto preparation = Routines::Start(TimelineWrapper::Initialize(infos, true, true));
        ASSERT_TRUE(StepUntil([&] { return preparation.IsDone(); }, 5));

        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        BringPerformersOnStage();
        SpawnYaml("{tag: MainCamera, Camera: {}}");
        const auto seats =
            AssetLoadManager::LoadSelvikAssetFromAssetBundle<CameraParams>("ScriptableObjects/CameraParams/" + venue);
        ASSERT_TRUE(seats && !seats->userSeatPositions.empty());
        Camera::Main()->GetTransform().SetPosition(seats->userSeatPositions[0]);
        // Faces change only once the performers have settled in.
        StepSeconds(6);
        player = FindComponent<RootTimeline>();
        ASSERT_TRUE(player);
    }

    void TearDown() override { InGameOptionObject::Instance = nullptr; }

    /// From half a second before, so that what fades has begun.
    void PlayAt(double seconds) {
        player->PlayTimeLine(opening, static_cast<float>(seconds - 0.5));
        StepSeconds(0.5);
        ASSERT_EQ(player->PlayingId(), opening);
    }

    /// Costume 1 leads in both titles; she is a different performer in each.
    SceneObject& Performer(int costume) const {
        const auto& lead = AvatarCostume::Find(costume)->fileName;
        for (auto* avatar : FindObjectsWithTag("Avatar"))
            if (avatar->Name().starts_with(lead)) return *avatar;
        throw std::runtime_error("no performer " + lead);
    }
    static bool Shown(SceneObject& performer) {
        const auto renderers = performer.GetComponentsInChildren<SkinnedMeshRenderer>(Inactive::Include);
        return !renderers.empty() && std::ranges::all_of(renderers, [](auto* r) { return r->IsEnabled(); });
    }
    static int Expression(SceneObject& performer) {
        return performer.GetComponentInChildren<ExpressionPresenter>()->CurrentIndex();
    }
    static std::string Sign() { return FindObject("OpeningSign")->GetComponent<Label>()->Text(); }

    const std::string title = GetParam();
    const std::string venue = SampleVenueName(title);
    int opening = 0;
    RootTimeline* player = nullptr;
};

// The lead's expressions, from 0: Default, Joy, Wink, Surprise, Sorrow, Angry, Excited, Shy, Love. The partner's are
// her head model's, where Joy is 1 and Love 8 too.
TEST_P(OpeningSong, EachTrackTakesEffectOnTheStageAtItsTime) {
    struct Moment {
        double time;
        const char* picture;
        bool partnerShown, titleCardShown, starShown;
        const char* sign;
        int leadFace, partnerFace;
    };
    const Moment moments[] = {
        {1, "welcome", true, true, false, "ようこそ！", 1, 0},
        {3, "partner", true, true, false, "ようこそ！", 1, 1},
        {10, "title", true, false, false, "一曲目「はじまりの歌」", 1, 1},
        {14.5, "wink", true, false, false, "一曲目「はじまりの歌」", 2, 1},
        {18, "chorus", true, false, true, "みんなで歌おう！", 6, 8},
    };
    auto& lead = Performer(1);
    auto& partner = Performer(2);
    const Vec3 leadPlace = lead.transform.Position();
    Driver driver("show-opening/" + title);
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.time);
        PlayAt(moment.time);
        EXPECT_TRUE(Shown(lead));
        EXPECT_EQ(Shown(partner), moment.partnerShown);
        EXPECT_EQ(Sign(), moment.sign);
        EXPECT_EQ(Expression(lead), moment.leadFace);
        EXPECT_EQ(Expression(partner), moment.partnerFace);
        EXPECT_TRUE(FindObject("UserCameraMover"));

        auto* card = FindObject("TitleCard", Inactive::Include);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->IsActive(), moment.titleCardShown);
        if (moment.titleCardShown) {
            const auto& eye = Camera::Main()->GetTransform();
            EXPECT_LT(glm::distance(card->transform.Position(), eye.Position() + eye.Rotation() * Vec3(0, -0.2f, 1.1f)),
                      0.01f);
        }
        auto* star = FindObject("Star", Inactive::Include);
        ASSERT_TRUE(star);
        EXPECT_EQ(star->IsActive(), moment.starShown);
        if (moment.starShown) {
            const auto head = lead.GetComponentInChildren<AvatarSettings>()->GetBoneTransform(HumanBone::Head);
            ASSERT_TRUE(head);
            EXPECT_LT(glm::distance(star->transform.Position(),
                                    head->transform.Position() + head->transform.Rotation() * Vec3(0, 0.4f, 0)),
                      0.01f);
            // The chorus brings both to the front of the stage.
            EXPECT_LT(glm::distance(lead.transform.Position(), Vec3(-0.45f, 0, -0.6f)), 0.01f);
            EXPECT_LT(glm::distance(partner.transform.Position(), Vec3(0.45f, 0, -0.6f)), 0.01f);
        } else {
            EXPECT_LT(glm::distance(lead.transform.Position(), leadPlace), 0.01f);
        }
        driver.Save(moment.picture);
    }

    // Back where they stood, the room in charge of who is shown, the face its own and the viewer handed back.
    player->StopTimeLine();
    StepFrames(2);
    EXPECT_LT(glm::distance(lead.transform.Position(), leadPlace), 0.01f);
    EXPECT_TRUE(lead.GetComponentInChildren<AvatarStatusPresenter>()->EnableRPC());
    EXPECT_TRUE(partner.GetComponentInChildren<AvatarStatusPresenter>()->EnableRPC());
    StepSeconds(1);
    EXPECT_EQ(Expression(lead), 0);
    EXPECT_FALSE(FindObject("UserCameraMover"));
}

// The caption's code hands it the lyric line with its readings; each reading sits above its own characters.
TEST_P(OpeningSong, LyricLineShowsItsReadingsAboveTheirCharacters) {
    // Shown, as the opening shows it.
    FindObject("OpeningLyric", Inactive::Include)->SetActive(true);
    auto* lyric = FindComponent<RubyControl>();
    ASSERT_TRUE(lyric);
    lyric->SetText("[始:はじ]まりの[歌:うた]、[今:いま]ここで");
    StepFrames(2);
    EXPECT_EQ(FindObject("LyricLine")->GetComponent<Label>()->Text(), "始まりの歌、今ここで");
    const auto& slots = lyric->Slots();
    ASSERT_EQ(slots.size(), std::size_t(RubyControl::SLOT_COUNT));
    const char* const readings[] = {"はじ", "うた", "いま", "", ""};
    float lastX = -1e9f;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].textMesh->Text(), readings[i]) << i;
        if (!*readings[i]) continue;
        const auto place = slots[i].textMesh->GetTransform().LocalPosition();
        EXPECT_GT(place.y, 0) << i;
        EXPECT_GT(place.x, lastX) << "readings go left to right";
        lastX = place.x;
    }
    Driver("show-opening/" + title + "-lyric").Save("line");
}

// The lead's lip sync is generated with the content; the client's own reader must take it.
TEST(OpeningSongContent, LipSyncListReadsAsTheLyricLine) {
    for (const auto* title : {"Corvi", "Lumen"}) {
        const auto bytes =
            ReadFile(SampleContentSource() / title / "Prefabs/Timeline/Opening.bundle/Lips/Opening.bytes").value_or("");
        const auto list = BinaryUtil::Deserialize<AdxLipSyncDataList>(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_EQ(list.List.size(), 321u) << title;
        EXPECT_TRUE(std::ranges::is_sorted(list.List, {}, &AdxLipSyncData::msec));
        // Silent before the line; the first syllable, "ha", opens on A.
        EXPECT_EQ(list.List[10].A + list.List[10].I + list.List[10].O, 0);
        EXPECT_GT(list.List[82].A, 0.5f);
        EXPECT_EQ(list.List[82].I, 0);
    }
}

// Only Corvi's set list opens with this song; Lumen carries its timeline through the shared show.
INSTANTIATE_TEST_SUITE_P(, OpeningSong, testing::Values("Corvi"), [](const auto& row) { return row.param; });

}  // namespace
}  // namespace selvik
