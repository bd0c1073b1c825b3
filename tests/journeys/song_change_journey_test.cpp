#include <chrono>
#include <iostream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/master/avatar_records.h"
#include "platform/base/clock.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/view/light.h"
#include "platform/scene/search.h"
#include "platform/timeline/director.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "support/fan.h"
#include "support/show_players.h"
#include "timeline/setlist/root_timeline.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";

/// A fan watches the open live through each change of song and the end of the show: in every frame drawn around a
/// change both performers are on stage, the stage is lit, and the picture is no flat dark screen.
class SongChangeJourney : public Test {
protected:
    /// Of the sample set list: the opening (32 s), the ballad (24 s) and the finale (32 s), in this order.
    static constexpr int OPENING = 1, BALLAD = 2, FINALE = 3;

    struct Change {
        const char* name;
        /// Seconds into the show.
        double at;
        /// What plays before and after; none for the end of the show.
        int before, after;
    };
    static constexpr Change CHANGES[] = {
        {"opening-to-ballad", 32, OPENING, BALLAD},
        {"ballad-to-finale", 56, BALLAD, FINALE},
        {"end-of-show", 88, FINALE, RootTimeline::INVALID_ID},
    };
    /// Watched on either side of a change.
    static constexpr double BEFORE = 1, AFTER = 1.5;

    /// What one drawn frame shows.
    struct Seen {
        std::int64_t frame = 0;
        int playing = 0;
        double songTime = 0;
        bool performers = false;
        float sun = 0;
        /// Of the stage's part of the picture, the share that is more than dim.
        double lit = 0;
    };

    SongChangeJourney() {
        fan.Arrive();
        fan.EnterLiveByTaps(OPEN_LIVE);
    }

    void MoveShowTo(double seconds) {
        fan.server.Control("room_show", fmt::format(R"({{"at_ms": {}}})", static_cast<int>(seconds * 1000)));
    }

    static RootTimeline& Player() { return show::Player(); }
    static Director& Song() { return show::Song(); }

    /// Shown: the avatar is in the scene and every one of its meshes draws.
    static bool OnStage(int costume) {
        const auto& name = AvatarCostume::Find(costume)->fileName;
        for (auto* avatar : FindObjectsWithTag("Avatar")) {
            if (!avatar->Name().starts_with(name)) continue;
            const auto renderers = avatar->GetComponentsInChildren<SkinnedMeshRenderer>();
            return avatar->IsActive() && !renderers.empty() && std::ranges::all_of(renderers, &Renderer::IsEnabled);
        }
        return false;
    }

    /// Of the stage's part of the picture, between the interface's rows and columns.
    static double LitShare(const Pixels& picture) {
        std::size_t lit = 0, all = 0;
        for (int y = picture.height * 12 / 100; y < picture.height * 72 / 100; ++y) {
            const auto* row = picture.Row(y);
            for (int x = picture.width * 15 / 100; x < picture.width * 85 / 100; ++x, ++all) {
                const auto* pixel = row + static_cast<std::ptrdiff_t>(x) * Pixels::CHANNELS;
                if (std::max({pixel[0], pixel[1], pixel[2]}) > DIM) ++lit;
            }
        }
        return all ? static_cast<double>(lit) / static_cast<double>(all) : 0;
    }

    Seen Look() {
        const auto* sun = FindObject("Sun")->GetComponent<Light>();
        return {Clock::FrameNumber(),
                Player().PlayingId(),
                Song().Time(),
                OnStage(1) && OnStage(2),
                sun && sun->IsActiveAndEnabled() ? sun->intensity : 0,
                LitShare(fan.Capture())};
    }

    void NextFrame() {
        const auto frame = Clock::FrameNumber();
        fan.Watch("a frame", [&] { return Clock::FrameNumber() != frame; }, 1);
    }

    /// A pixel brighter than this in some channel is more than dim.
    static constexpr std::uint8_t DIM = 48;
    /// Of the stage's part of the picture, what must be more than dim: a flat dark screen has next to none.
    static constexpr double LIT = 0.25;
    Fan fan{"song-change"};
};

TEST_F(SongChangeJourney, NeverShowsABlankStageOrOneWithoutItsPerformers) {
    fan.Watch("the performers", [] { return FindComponents<SyncMotionReceiver>().size() == 2; }, 10);
    for (const auto& change : CHANGES) {
        SCOPED_TRACE(change.name);
        MoveShowTo(change.at - BEFORE - 1);
        fan.Watch(
            "the song before the change",
            [&] { return Player().PlayingId() == change.before && Song().Time() >= Song().Duration() - BEFORE - 0.2; },
            5);
        fan.Watch("both performers", [] { return OnStage(1) && OnStage(2); }, 3);

        // Frame by frame, each drawn, from a second before the change until well into what follows.
        std::vector<Seen> seen;
        std::optional<double> changedAt;
        int saved = 0;
        // The work of the frame in which the next song is made, and its drawing, beside those of the others: shown, not
        // asserted. (The first frame drawn is the slowest, for what it draws first.)
        double slowest = 0, ofTheChange = 0, slowestDrawing = 0, drawingOfTheChange = 0;
        while (!changedAt || Clock::Time() - *changedAt < AFTER) {
            const auto started = std::chrono::steady_clock::now();
            NextFrame();
            const auto stepped = std::chrono::steady_clock::now();
            const auto look = Look();
            const double took = std::chrono::duration<double>(stepped - started).count(),
                         drawing = std::chrono::duration<double>(std::chrono::steady_clock::now() - stepped).count();
            const bool changed = look.playing != change.before;
            if (changed && !changedAt) {
                changedAt = Clock::Time();
                ofTheChange = took;
                drawingOfTheChange = drawing;
            } else {
                slowest = std::max(slowest, took);
                slowestDrawing = std::max(slowestDrawing, drawing);
            }
            // The last frame of the song, the first ones after it, and one a second on.
            if ((!changed && look.songTime > Song().Duration() - 0.1 && saved == 0) ||
                (changed && (saved < 4 || (saved == 4 && Clock::Time() - *changedAt > 1)))) {
                fan.Save(fmt::format("{}-{}", change.name, saved++));
            }
            seen.push_back(look);
            if (seen.size() > 600) FAIL() << "the change never came";
        }
        double darkest = 1;
        for (const auto& each : seen) {
            SCOPED_TRACE(fmt::format("frame {}: entry {} at {:.3f} s, sun {:.2f}, lit {:.3f}", each.frame, each.playing,
                                     each.songTime, each.sun, each.lit));
            EXPECT_TRUE(each.performers);
            EXPECT_GT(each.sun, 0.2f);
            EXPECT_GT(each.lit, LIT);
            darkest = std::min(darkest, each.lit);
        }
        std::cout << fmt::format(
            "{}: {} frames, the darkest with {:.0f} % of the stage lit; the change's frame took {:.0f} ms and its "
            "drawing {:.0f} ms, the slowest of the others {:.0f} ms and {:.0f} ms\n",
            change.name, seen.size(), darkest * 100, ofTheChange * 1000, drawingOfTheChange * 1000, slowest * 1000,
            slowestDrawing * 1000);
        if (change.after != RootTimeline::INVALID_ID) EXPECT_EQ(Player().PlayingId(), change.after);
    }
}

}  // namespace
}  // namespace selvik
