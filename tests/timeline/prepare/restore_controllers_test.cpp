/*
 * Checks the controllers that put a venue back after a timeline has moved or hidden its objects,
 * and the binder that hands sequencers their beat players. In the restore tests the order matters:
 * objects are posed first, then frames are stepped so that the controller has its record, and only
 * then are they disturbed. The record is put back by a call to RestoreObjects or when the
 * controller's object is destroyed.
 */
#include "timeline/prepare/restore_controllers.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/util/constants.h"
#include "platform/animation/animator.h"
#include "presentation/beat/play_color.h"
#include "presentation/beat/play_transform.h"
#include "presentation/beat/sequencer.h"
#include "support/frames.h"
#include "timeline/prepare/timeline_wrapper.h"

namespace selvik {
namespace {

/// A venue with an animated door whose panel a timeline may move and switch off, an animated stage effect, an
/// animated performer and an object without an animator.
class SceneObjectsRestore : public testing::Test {
protected:
    // Called through the member `begun`, which is declared before the scene objects, so the layers
    // and effect names are ready when the first object is made. A constructor's body would run too
    // late, after all the members.
    static bool Begin() {
        RegisterLayers();
        TimeLinePlayableCache::StageEffectObjectNames() = {"", "Glow"};
        return true;
    }

    // The list is static and outlives the test. Left filled, it would make a later test's Glow
    // count as a stage effect.
    ~SceneObjectsRestore() override { TimeLinePlayableCache::StageEffectObjectNames().clear(); }

    static SceneObject& Animated(const std::string& name) {
        auto& object = SceneObject::Create(name);
        object.AddComponent<Animator>();
        object.transform.SetLocalPosition({1, 0, 0});
        return object;
    }

    /// Moves the object away and switches it off, as a timeline could.
    static void Disturb(SceneObject& object) {
        object.transform.SetLocalPosition({9, 9, 9});
        object.SetActive(false);
    }

    bool begun = Begin();
    SceneObject& door = Animated("Door");
    // Has no animator of its own and is restored because it hangs under the animated door. Crate
    // has neither an animator nor such a parent.
    SceneObject& panel = SceneObject::Create("Panel", &door);
    SceneObject& glow = Animated("Glow");
    SceneObject& singer = Animated("Singer");
    SceneObject& crate = SceneObject::Create("Crate");
    SceneObject& venue = SceneObject::Create("Venue");
    RootTimeline& player = venue.AddComponent<RootTimeline>();
    TimelineSceneObjectsController& controller = venue.AddComponent<TimelineSceneObjectsController>();
};

TEST_F(SceneObjectsRestore, PutsBackOnlyTheAnimatedVenueObjectsAsTheyWereAtTheStart) {
    // Singer is made just like Door, so the tag alone sets the performer apart. It is set before
    // the frames in which the controller makes its record.
    singer.SetTag(CoreTagDefine::Avatar);
    panel.transform.SetLocalPosition({0, 2, 0});
    StepFrames();
    for (auto* each : {&door, &panel, &glow, &singer, &crate}) Disturb(*each);

    controller.RestoreObjects();

    EXPECT_EQ(door.transform.LocalPosition(), Vec3(1, 0, 0));
    EXPECT_TRUE(door.IsActiveSelf());
    EXPECT_EQ(panel.transform.LocalPosition(), Vec3(0, 2, 0));
    EXPECT_TRUE(panel.IsActiveSelf());
    // Each is left out for its own reason: Glow is listed as a stage effect, Singer carries the
    // avatar tag, and Crate has no animator.
    for (auto* untouched : {&glow, &singer, &crate}) {
        SCOPED_TRACE(untouched->Name());
        EXPECT_EQ(untouched->transform.LocalPosition(), Vec3(9, 9, 9));
        EXPECT_FALSE(untouched->IsActiveSelf());
    }
}

TEST_F(SceneObjectsRestore, SkipsWhatWasDestroyedAndRestoresOnceMoreWhenItGoes) {
    StepFrames();
    // Destroyed after it was recorded, so the restore meets an entry whose object is gone and has
    // to pass over it to reach the door.
    panel.Destroy();
    StepFrames();
    Disturb(door);

    // RestoreObjects is not called here; the end of the controller's object sets off the restore.
    venue.Destroy();
    StepFrames();

    EXPECT_EQ(door.transform.LocalPosition(), Vec3(1, 0, 0));
    EXPECT_TRUE(door.IsActiveSelf());
}

TEST(EffectRestore, PutsTheBeatPlayersTargetsBackWhenItGoes) {
    RegisterLayers();
    auto& lamp = SceneObject::Create("Lamp");
    lamp.transform.SetLocalPosition({0, 3, 0});
    // The lamp is listed as a target of its own beat player, which is what brings it into the
    // restore, as it has no animator.
    lamp.AddComponent<Tamber::PlayTransform>().moveTrs.emplace_back(&lamp);
    auto& venue = SceneObject::Create("Venue");
    venue.AddComponent<RestoreEffectController>().rootTimeline = Ref<RootTimeline>(&venue.AddComponent<RootTimeline>());
    StepFrames();
    lamp.transform.SetLocalPosition({5, 5, 5});
    // The scale was not set before the frames were stepped, so it must come back as the default of
    // 1 on each axis.
    lamp.transform.SetLocalScale({2, 2, 2});

    venue.Destroy();
    StepFrames();

    EXPECT_EQ(lamp.transform.LocalPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(lamp.transform.LocalScale(), Vec3(1, 1, 1));
}

TEST(BeatPlayerBinding, HandsEverySequencerThePlayersItNames) {
    RegisterLayers();
    auto& lamp = SceneObject::Create("Lamp");
    auto& move = lamp.AddComponent<Tamber::PlayTransform>();
    auto& colour = lamp.AddComponent<Tamber::PlayColor>();
    std::vector<Tamber::Sequencer*> sequencers;
    // Both sequencers name the same lamp, so binding one must not take the players away from the
    // other.
    for (const char* name : {"Front", "Back"}) {
        auto& sequencer = SceneObject::Create(name).AddComponent<Tamber::Sequencer>();
        // Both lists give the same object name, and each must be matched to the component of its
        // own kind on that object.
        sequencer.playTransformReferences = {"Lamp"};
        sequencer.playColorReferences = {"Lamp"};
        sequencers.push_back(&sequencer);
    }

    SequencerBinder::Bind();

    for (auto* sequencer : sequencers) {
        ASSERT_EQ(sequencer->_playTransform.size(), 1u);
        EXPECT_EQ(sequencer->_playTransform[0].Get(), &move);
        ASSERT_EQ(sequencer->playColor.size(), 1u);
        EXPECT_EQ(sequencer->playColor[0].Get(), &colour);
    }
}

}  // namespace
}  // namespace selvik
