/*
 * Feeds room events to the venue's screen controller and checks which picture each of three
 * screens shows and which sounds are announced. The fixture loads the pictures beforehand under
 * four texture kinds, which lets Shown trace a screen's texture back to kind and file name. Event
 * passes one code with its content to the receiver and steps a frame. The slot depends on order: a
 * ready list names the main screen and the pictures, a start begins the flipping, and a picture or
 * an empty list ends it.
 */
#include "timeline/screens/tv_screen_controller.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/base/clock.h"
#include "platform/render/pixels.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "support/concert.h"
#include "support/frames.h"
#include "support/run_to_end.h"

namespace selvik {
namespace {

using namespace testing;
using Code = NetworkConstants::RoomEventCode;

/// Three tagged screens A, B and C, the venue's controller from its template, and the pictures already at hand.
class TvScreens : public Test {
protected:
    TvScreens() {
        RegisterLayers();
        for (const char* name : {"A", "B", "C"}) {
            auto& screen = *SpawnYaml(std::string("{name: ") + name +
                                      ", tag: TvScreenObject, TvScreenObject: {tvScreen: ., imageRenderer: .},"
                                      " MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Unlit/Texture}]}}")
                                .GetComponent<TvScreenObject>();
            // Events address a screen by its object name, so the name is set once more after
            // spawning to be exactly "A", "B" or "C".
            screen.Owner().SetName(name);
            screens.push_back(&screen);
            // Records each announcement as "screen:sound", for example "A:chime", or "B:" when the
            // sound is empty. AddTo ties the subscription to the screen's lifetime.
            TvScreenObject::ShowScreenMessage::ReceiveObject(
                screen.Owner(),
                [this, name](const TvScreenObject::ShowScreenMessage& m) { sounds.push_back(name + (":" + m.param1)); })
                .AddTo(screen);
        }
        events = &SceneObject::Create("Events").AddComponent<RoomRPCEventReceiver>();
        SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/TvScreenController"));
        // A shade for each kind, since a file of the same bytes is one picture whatever kind of screen shows it.
        for (const auto kind :
             {TextureKind::TvScreen, TextureKind::ImageSlot, TextureKind::TvDefault, TextureKind::ImageOekaki}) {
            // Within one kind the five files have equal bytes and are told apart by name; across
            // kinds the red value differs.
            const Color shade{static_cast<float>(kind) / 8, 0, 0, 1};
            for (const char* file : {"a.png", "b.png", "s0.png", "s1.png", "s2.png"})
                RunToEnd(ScreenTextureBase::AddTextureInfo(kind, file, EncodePng(Pixels::Filled(2, 2, shade))));
        }
        StepFrames(2);
    }

    void Event(Code code, RoomValue content) {
        events->NotifyEvent(static_cast<std::uint8_t>(code), std::move(content));
        StepFrames(1);
    }
    /// The picture on a screen as "kind name", "-" for another or none.
    std::string Shown(int screen) const {
        // Compares texture identity, not pixels. A screen without material or texture must fall
        // through to "-", since a null texture could otherwise equal a lookup that found nothing.
        const auto material = screens[screen]->imageRenderer->SharedMaterial();
        const auto texture = material ? material->MainTexture() : nullptr;
        for (const auto& [kind, label] :
             std::vector<std::pair<TextureKind, std::string>>{{TextureKind::TvScreen, "tv"},
                                                              {TextureKind::ImageSlot, "slot"},
                                                              {TextureKind::TvDefault, "default"},
                                                              {TextureKind::ImageOekaki, "oekaki"}})
            for (const char* file : {"a.png", "b.png", "s0.png", "s1.png", "s2.png"})
                if (texture && texture == ScreenTextureBase::GetTexture(kind, file)) return label + " " + file;
        return "-";
    }
    std::vector<std::string> AllShown() const { return {Shown(0), Shown(1), Shown(2)}; }

    std::vector<TvScreenObject*> screens;
    std::vector<std::string> sounds;
    RoomRPCEventReceiver* events = nullptr;
};

TEST_F(TvScreens, ShowAPictureOnOneOrAllScreensWithTheSoundOnlyOnce) {
    // This name addresses all the screens at once, as the three results below show.
    Event(Code::ShowTvScreen, std::vector<std::string>{"全て", "a.png", "chime"});
    EXPECT_THAT(AllShown(), ElementsAre("tv a.png", "tv a.png", "tv a.png"));
    // Every screen is told to show the picture, but only the first one gets the sound's name;
    // otherwise the chime would start three times.
    EXPECT_THAT(sounds, ElementsAre("A:chime", "B:", "C:"));
    Event(Code::ShowTvScreen, std::vector<std::string>{"B", "b.png", "pop"});
    EXPECT_THAT(AllShown(), ElementsAre("tv a.png", "tv b.png", "tv a.png"));

    // Contents of another shape, other codes and unknown screens change nothing.
    sounds.clear();
    // ShowTvScreen needs exactly three strings: screen, picture and sound. The default and oekaki
    // codes need two, and the ready list needs a screen name followed by a list of strings. A
    // vector of RoomValue that happens to hold strings does not count as a vector of strings.
    const std::vector<std::pair<Code, RoomValue>> ignored = {
        {Code::ShowTvScreen, std::vector<std::string>{"A", "b.png"}},
        {Code::ShowTvScreen, std::vector<std::string>{"A", "b.png", "x", "y"}},
        {Code::ShowTvScreen, std::int32_t{3}},
        {Code::ShowTvScreen, std::vector<RoomValue>{"A", "b.png", "x"}},
        {Code::ShowTvScreen, std::vector<std::string>{"Nowhere", "b.png", "x"}},
        {Code::ShowCoverScreen, std::vector<std::string>{"A", "b.png", "x"}},
        {Code::ShowDefaultTvScreen, std::vector<std::string>{"A", "b.png", "x"}},
        {Code::ShowOekakiTvScreen, std::vector<std::string>{"A"}},
        {Code::ReadySlotImageList, std::vector<RoomValue>{"A"}},
        {Code::ReadySlotImageList, std::vector<RoomValue>{std::int32_t{1}, std::vector<std::string>{"s0.png"}}},
    };
    for (const auto& [code, content] : ignored) Event(code, content);
    EXPECT_THAT(AllShown(), ElementsAre("tv a.png", "tv b.png", "tv a.png"));
    EXPECT_THAT(sounds, IsEmpty());

    Event(Code::ShowDefaultTvScreen, std::vector<std::string>{"C", "b.png"});
    // Replaces the default picture just put on C, so the last event wins whatever kind was shown
    // before.
    Event(Code::ShowOekakiTvScreen, std::vector<std::string>{"全て", "s1.png"});
    EXPECT_THAT(AllShown(), ElementsAre("oekaki s1.png", "oekaki s1.png", "oekaki s1.png"));
    Event(Code::ShowDefaultTvScreen, std::vector<std::string>{"A", "b.png"});
    EXPECT_THAT(AllShown(), ElementsAre("default b.png", "oekaki s1.png", "oekaki s1.png"));
}

TEST_F(TvScreens, TheSlotFlipsFasterOnTheFirstMainScreenUntilAPictureStopsIt) {
    Event(Code::ReadySlotImageList,
          std::vector<RoomValue>{"B", std::vector<std::string>{"s0.png", "s1.png", "s2.png"}});
    // A later list keeps the first main screen.
    Event(Code::ReadySlotImageList,
          std::vector<RoomValue>{"C", std::vector<std::string>{"s0.png", "s1.png", "s2.png"}});
    StepSeconds(1);
    // The loop below counts changes, so it needs the picture shown before the start. The first
    // change leads to s1, the second entry of the list.
    std::string last = Shown(1);
    events->NotifyEvent(static_cast<std::uint8_t>(Code::StartImageSlot), RoomValue());
    std::vector<std::string> seen;
    std::vector<double> times;
    // Collects nine changes, and gives up if a single one takes longer than 2 s, so a slot that
    // stops early fails at the size check.
    while (times.size() < 9 && StepUntil([&] { return Shown(1) != last; }, 2)) {
        last = Shown(1);
        seen.push_back(Shown(1));
        times.push_back(Clock::Time());
    }
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_THAT(seen, ElementsAre("slot s1.png", "slot s2.png", "slot s0.png", "slot s1.png", "slot s2.png",
                                  "slot s0.png", "slot s1.png", "slot s2.png", "slot s0.png"));
    // Nine changes give eight intervals. Each is 0.1 s shorter than the one before until 0.1 s is
    // reached, where the pace stays. The tolerance of 0.05 absorbs the length of a frame and is
    // still half a step.
    const std::vector<double> intervals = {0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.1, 0.1};
    for (std::size_t i = 0; i < intervals.size(); ++i) EXPECT_NEAR(times[i + 1] - times[i], intervals[i], 0.05) << i;
    // The second list named C, but the main screen stays B, so C has shown nothing.
    EXPECT_THAT(Shown(2), Eq("-"));

    // A picture during the slot is one of the slot's, and stops it; the next is a screen picture again.
    Event(Code::ShowTvScreen, std::vector<std::string>{"B", "s2.png", ""});
    EXPECT_EQ(Shown(1), "slot s2.png");
    // By now the slot would flip every 0.1 s, so a second without a change proves that it has
    // stopped.
    StepSeconds(1);
    EXPECT_EQ(Shown(1), "slot s2.png");
    Event(Code::ShowTvScreen, std::vector<std::string>{"B", "a.png", ""});
    EXPECT_EQ(Shown(1), "tv a.png");
}

TEST_F(TvScreens, AnEmptyListStopsTheSlotAndAnUnknownMainScreenFlipsNothing) {
    // The list is accepted but its screen does not exist, so starting the slot has nothing to
    // flip.
    Event(Code::ReadySlotImageList, std::vector<RoomValue>{"Nowhere", std::vector<std::string>{"s0.png", "s1.png"}});
    Event(Code::StartImageSlot, RoomValue());
    StepSeconds(2);
    EXPECT_THAT(AllShown(), Each(Eq("-")));
    // The main screen is still to be found.
    Event(Code::ReadySlotImageList, std::vector<RoomValue>{"A", std::vector<std::string>{"s0.png", "s1.png"}});
    Event(Code::StartImageSlot, RoomValue());
    ASSERT_TRUE(StepUntil([&] { return Shown(0) == "slot s1.png"; }));
    // The empty list ends the running slot, and a start after it has no pictures to show. The
    // screen keeps the last one.
    Event(Code::ReadySlotImageList, std::vector<RoomValue>{"A", std::vector<std::string>{}});
    Event(Code::StartImageSlot, RoomValue());
    // Longer than 0.6 s, the longest interval measured in the test above, so a slot still running
    // would have flipped.
    StepSeconds(2);
    EXPECT_EQ(Shown(0), "slot s1.png");
    // A default picture stops a slot even when its content is of another shape.
    Event(Code::ReadySlotImageList, std::vector<RoomValue>{"A", std::vector<std::string>{"s0.png", "s1.png"}});
    Event(Code::StartImageSlot, RoomValue());
    // Three strings where two are expected: no default picture appears, yet the slot ends.
    Event(Code::ShowDefaultTvScreen, std::vector<std::string>{"A", "a.png", "x"});
    StepSeconds(2);
    EXPECT_EQ(Shown(0), "slot s1.png");
}

}  // namespace
}  // namespace selvik
