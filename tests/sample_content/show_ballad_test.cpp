/*
 * Plays a title's set list at its ballad and checks the scene itself for what the song should
 * show: veil, haze, stars, snow, wind, ribbons, halo, shadows and penlights. SetUp readies venue,
 * performers, crowd and viewer, then finds the ballad's start by adding up the entries before it;
 * PlayFrom uses that sum to turn a time in the song into one of the whole list. Ballad holds no
 * state and looks each object up afresh, since some exist only for part of the song. The tests
 * play it through, join it late, stop it, and let it run into the next song.
 */
#include "app/registry.h"
#include "core/content/path_define.h"
#include "core/master/event_records.h"
#include "core/visit/in_game_option.h"
#include "platform/animation/springs/wind_volume.h"
#include "platform/render/renderers/particle_system.h"
#include "platform/render/screen.h"
#include "platform/render/view/atmosphere.h"
#include "platform/render/view/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/avatar/shadows/meta_ball_shadow.h"
#include "presentation/lights/image_fader.h"
#include "realtime/crowd/audience_manager.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/sample_performer.h"
#include "support/sample_venue.h"
#include "timeline/prepare/timeline_wrapper.h"
#include "timeline/setlist/root_timeline.h"

namespace selvik {
namespace {

/// What a fan in the first seat has in front of her during the ballad.
struct Ballad {
    ImageFader& Fader() const { return *FindComponent<ImageFader>(); }
    // Null both when the object is absent and when it has no particle system; the checks read null
    // as not there yet or already gone.
    ParticleSystem* Particles(const std::string& name) const {
        auto* object = FindObject(name);
        return object ? object->GetComponent<ParticleSystem>() : nullptr;
    }
    float HaloSize() const { return FindObject("MoonHalo", Inactive::Include)->transform.LocalScale().x; }
    WindVolume* Wind() const {
        auto* object = FindObject("GeneratedWindVolume");
        return object ? object->GetComponent<WindVolume>() : nullptr;
    }
    std::vector<MetaBallShadow*> Shadows() const { return FindComponents<MetaBallShadow>(); }
    /// How far the foot of the ribbons hung over the stage has blown aside from under its top, on average.
    float RibbonSwing() const {
        // Each ribbon is a chain of first children, followed down to its last link. Height is left
        // out: a tip 0.3 aside in x and 0.4 in z counts as 0.5 however far it hangs below. A
        // missing ribbon makes the whole result 0, the same as ribbons hanging straight.
        float sum = 0;
        for (int i = 1; i <= RIBBONS; ++i) {
            auto* top = FindObject("Ribbon" + std::to_string(i));
            if (!top) return 0;
            SceneObject* tip = top;
            while (tip->ChildCount() > 0) tip = &tip->Child(0);
            const Vec3 aside = tip->transform.Position() - top->transform.Position();
            sum += glm::length(Vec2(aside.x, aside.z));
        }
        return sum / RIBBONS;
    }
    static constexpr int RIBBONS = 4;
    AudienceManager& Crowd() const { return *FindComponent<AudienceManager>(); }
};

/// A title's venue with both performers on stage and its crowd seated, the show prepared as the event scene prepares
/// it, and the set list's player at the start of the ballad.
class BalladShow : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        OpenSampleVenue(title);

        PrepareSampleSetList();

        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        BringPerformersOnStage();
        SceneObject::Create("AudienceManager").AddComponent<AudienceManager>().Initialize(nullptr, {}, -2);
        SitInFirstSeat(title);

        player = FindComponent<RootTimeline>();
        ASSERT_TRUE(player && player->Repository());
        // Adds up what plays before the ballad: after entries of 30 and 40 seconds it starts at
        // 70. The break comes before the ballad's own length is added.
        for (const auto& entry : player->Repository()->Entries()) {
            if (entry.setList->playableDataName.ends_with("Ballad")) {
                ballad = entry.setList->id;
                break;
            }
            balladStart += entry.Duration;
        }
        // Without a match the sum would be the length of the whole list, so no test may go on.
        ASSERT_NE(ballad, RootTimeline::INVALID_ID);
        firstEntry = player->Repository()->Entries().front().setList->id;
    }

    void TearDown() override { InGameOptionObject::Instance = nullptr; }

    /// As the host does: the time counts from the start of the set list.
    void PlayFrom(double songTime) {
        // Names the first entry and lets the time run past it: with the ballad at 70, PlayFrom(15)
        // asks for 85 seconds. The check below confirms that this lands in the ballad.
        player->PlayTimeLine(firstEntry, static_cast<float>(balladStart + songTime));
        StepFrames(2);
        ASSERT_EQ(player->PlayingId(), ballad);
    }

    const std::string title = GetParam();
    RootTimeline* player = nullptr;
    int ballad = RootTimeline::INVALID_ID;
    int firstEntry = RootTimeline::INVALID_ID;
    double balladStart = 0;
    Ballad stage;
};

// The song is played through as a fan sees it, and each moment is checked as the time reaches it.
TEST_P(BalladShow, EachTrackTakesEffectAtItsMomentOfTheSong) {
    Driver driver("show-ballad/" + title);
    const auto near = [](float value, float expected, float within) { return std::abs(value - expected) <= within; };
    // Green is ignored: red 0.1 with blue 0.3 passes, red 0.2 with the same blue does not, as 0.3
    // is under twice 0.2.
    const auto bluish = [](Color color) { return color.b > 0.15f && color.b > 2 * color.r; };
    const auto isDefaultShadow = [&] {
        // all_of holds for an empty list, so having shadows at all is asked first.
        const auto shadows = stage.Shadows();
        // The partner's; the lead's shadows are her feet's.
        return !shadows.empty() && std::ranges::all_of(shadows, [&](const MetaBallShadow* shadow) {
            return shadow->color.r < 0.01f && shadow->color.b < 0.01f && near(shadow->darkness, 1, 0.01f);
        });
    };
    std::vector<float> haloSizes;

    struct Moment {
        // Seconds into the song. The table must stay in rising order, as the loop steps by the
        // difference to the moment before.
        double time;
        const char* seen;
        std::function<bool()> check;
        const char* picture = nullptr;
    };
    const Moment moments[] = {
        {0.6, "the song opens out of a blue veil", [&] { return stage.Fader().OverlayColor().a > 0.45f; }, "opening"},
        {0.7, "the veil sits just in front of the viewer",
         [&] {
             const auto distance = glm::distance(FindObject("BalladFader")->transform.Position(),
                                                 Camera::Main()->GetTransform().Position());
             return near(distance, 0.35f, 0.01f);
         }},
        {1.0, "a thin blue haze lies far off",
         [&] {
             return Fog::Current().mode == FogMode::Linear && Fog::Current().start > 10 && bluish(Fog::Current().color);
         }},
        {2.0, "the stars are out, and no snow yet",
         [&] {
             return stage.Particles("Stars") && !stage.Particles("Snow") &&
                    !stage.Particles("Stars")->Particles().empty();
         }},
        {2.5, "a light breeze stirs the ribbons",
         [&] { return stage.Wind() && stage.Wind()->strength < 60 && stage.RibbonSwing() < 0.35f; }},
        {4.0, "the halo stands out beyond the moon",
         [&] { return stage.HaloSize() > 2.4f && stage.HaloSize() < 3.7f; }},
        {6.0, "the veil has cleared, the crowd holds still and the shadows are plain",
         [&] { return stage.Fader().OverlayColor().a == 0 && !stage.Crowd().IsSwinging() && isDefaultShadow(); }},
        {10.0, "snow drifts down from above the singers",
         [&] {
             auto* snow = stage.Particles("Snow");
             // Twenty flakes first, so that neither test below is decided by a handful. None may
             // be at 4.7 or above, and at least one must have sunk under 3.5, which shows that
             // they fall.
             if (!snow || snow->Particles().size() < 20) return false;
             return std::ranges::all_of(snow->Particles(), [](const auto& flake) { return flake.position.y < 4.7f; }) &&
                    std::ranges::any_of(snow->Particles(), [](const auto& flake) { return flake.position.y < 3.5f; });
         },
         "snow"},
        {13.2, "the chorus: the haze is thick and the wind streams the ribbons",
         [&] {
             // Set against the checks at 1.0 and 2.5 seconds: the haze now starts nearer than 4.5
             // instead of beyond 10, and the wind has more than doubled from under 60.
             return Fog::Current().start < 4.5f && stage.Wind()->strength > 120 && stage.RibbonSwing() > 0.6f &&
                    stage.Crowd().IsSwinging();
         }},
        {16.0, "the penlights sway and the shadows are deep blue",
         [&] {
             const auto shadows = stage.Shadows();
             return stage.Crowd().IsSwinging() && !shadows.empty() &&
                    std::ranges::all_of(shadows, [&](const MetaBallShadow* shadow) {
                        return bluish(shadow->color) && near(shadow->darkness, 0.85f, 0.02f);
                    });
         },
         "chorus"},
        {21.5, "after the chorus the penlights come down and the shadows are plain again",
         [&] { return !stage.Crowd().IsSwinging() && isDefaultShadow(); }},
        {23.8, "the last line sinks into a blue veil",
         [&] { return stage.Fader().OverlayColor().a > 0.6f && bluish(stage.Fader().OverlayColor()); }, "ending"},
    };

    PlayFrom(0.5);
    double now = 0.5;
    for (const auto& moment : moments) {
        StepSeconds(moment.time - now);
        now = moment.time;
        haloSizes.push_back(stage.HaloSize());
        EXPECT_TRUE(moment.check()) << "at " << moment.time << " s " << moment.seen;
        if (moment.picture) driver.Save(moment.picture);
    }
    // It breathes with the song rather than standing still.
    EXPECT_GT(*std::ranges::max_element(haloSizes) - *std::ranges::min_element(haloSizes), 0.1f);
}

// A late fan who joins in the chorus sees what the song shows then, not what it showed at its start.
TEST_P(BalladShow, AFanWhoJoinsInTheChorusSeesItAsItIs) {
    PlayFrom(15);
    StepSeconds(0.3);
    EXPECT_EQ(stage.Fader().OverlayColor().a, 0);
    EXPECT_TRUE(stage.Crowd().IsSwinging());
    ASSERT_TRUE(stage.Particles("Snow"));
    // Snow that began only at the jump would have had 0.3 seconds to gather, so this many flakes
    // speak for a fall already under way.
    EXPECT_GT(stage.Particles("Snow")->Particles().size(), 50u);
    EXPECT_LT(Fog::Current().start, 6);
}

TEST_P(BalladShow, TheStopPutsTheHallBack) {
    // Taken before the ballad plays, as the hall's own fog is what the stop must bring back.
    const auto fogBefore = Fog::Current();
    PlayFrom(16);
    StepSeconds(0.5);
    // Shows that the ballad had taken hold; otherwise the checks after the stop could pass on a
    // stage it never touched.
    ASSERT_TRUE(stage.Crowd().IsSwinging());
    player->StopTimeLine();
    StepFrames(2);

    EXPECT_EQ(player->PlayingId(), RootTimeline::INVALID_ID);
    EXPECT_EQ(stage.Fader().OverlayColor().a, 0);
    EXPECT_EQ(Fog::Current().mode, fogBefore.mode);
    EXPECT_EQ(Fog::Current().color, fogBefore.color);
    EXPECT_EQ(stage.HaloSize(), 0);
    EXPECT_FALSE(stage.Crowd().IsSwinging());
    EXPECT_FALSE(stage.Wind());
    if (auto* snow = stage.Particles("Snow")) EXPECT_TRUE(snow->Particles().empty());
}

// The next song starts on a clear stage: nothing of the ballad's stays in view or in the air.
TEST_P(BalladShow, LeavesNothingOfItsOwnToTheNextSong) {
    const auto fogBefore = Fog::Current();
    // Past the veil that the next song opens out of.
    PlayFrom(22.5);
    // 22.5 + 3.2 puts the time at 25.7 seconds, beyond the ballad's end, which the next two checks
    // confirm: another song plays, and not merely silence after the last one.
    StepSeconds(3.2);
    ASSERT_NE(player->PlayingId(), ballad);
    ASSERT_NE(player->PlayingId(), RootTimeline::INVALID_ID);

    EXPECT_EQ(stage.Fader().OverlayColor().a, 0);
    EXPECT_EQ(Fog::Current().mode, fogBefore.mode);
    EXPECT_EQ(stage.HaloSize(), 0);
    EXPECT_FALSE(stage.Wind());
    EXPECT_FALSE(FindObject("Ribbons"));
    // The snow's object may be gone or may stay without flakes; both leave the air clear.
    if (auto* snow = stage.Particles("Snow")) EXPECT_TRUE(snow->Particles().empty());
}

INSTANTIATE_TEST_SUITE_P(, BalladShow, testing::Values("Corvi", "Lumen"), [](const auto& row) { return row.param; });

}  // namespace
}  // namespace selvik
