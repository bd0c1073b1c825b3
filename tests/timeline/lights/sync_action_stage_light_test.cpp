/*
 * Checks how a stage light command becomes a fade on the venue's light changer. A run begins with
 * StartAction, and each DoAction after it carries the current time, a light index and an end time.
 * The first update that finds a changer asks it for one fade, and later updates of that run do
 * nothing. FadeLog takes the changer's place and keeps the calls for the tests to read.
 */
#include "timeline/lights/sync_action_stage_light.h"

#include <gmock/gmock.h>

#include "platform/scene/scene_object.h"
#include "presentation/lights/directional_light_changer.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

/// A venue light changer that writes down the fades it is asked for.
class FadeLog : public DirectionalLightChanger {
public:
    void Fade(int index, float duration) override { fades.emplace_back(index, duration); }

    std::vector<std::pair<int, float>> fades;

private:
    // Empty, so the base class's own start and update stay out of the test.
    void OnStart() override {}
    void OnUpdate() override {}
};

struct StageLight : WithLayers {
    // Initialised in place because `action` below reads the control's actions, and members are set
    // up in the order they are declared. Initialize has to be done by then.
    SyncActionStageLightControl& control = []() -> auto& {
        auto& made = SceneObject::Create("SyncActionStageLightControl").AddComponent<SyncActionStageLightControl>();
        made.Initialize();
        return made;
    }();
    SyncAction& action = *control.Actions().begin()->second;

    /// A new run, as the room framework plays it: a start and the update that follows at once.
    void Run(float current, std::int32_t index, float endTime) {
        action.StartAction();
        action.DoAction(current, {index, endTime});
    }
};

TEST_F(StageLight, FadesOverWhatIsLeftUntilTheEndTime) {
    ASSERT_EQ(control.Actions().size(), 1);
    EXPECT_EQ(control.Actions().begin()->first, CommandType::StageLight);
    EXPECT_EQ(action.ActionType, SyncActionType::STOP_AT_END);
    EXPECT_EQ(action.ActionPeriod, std::numeric_limits<float>::max());
    auto& changer = SceneObject::Create("Lights").AddComponent<FadeLog>();
    struct Case {
        float current;
        float endTime;
        float duration;
    };
    // The duration is the end time less the current time: 5 - 2 = 3 and 5 - 5 = 0. Past the end, 5
    // - 6 is negative and 0.01 is used instead, while zero stays zero.
    const Case cases[] = {{2, 5, 3}, {6, 5, 0.01f}, {5, 5, 0}};
    for (const auto& c : cases) {
        changer.fades.clear();
        Run(c.current, 1, c.endTime);
        action.DoAction(c.current + 0.1f, {1, c.endTime});
        ASSERT_EQ(changer.fades.size(), 1) << "later updates of a run do nothing";
        EXPECT_EQ(changer.fades[0].first, 1);
        EXPECT_FLOAT_EQ(changer.fades[0].second, c.duration) << c.current << " of " << c.endTime;
    }
}

TEST_F(StageLight, KeepsTheFirstLightChangerItFound) {
    auto& first = SceneObject::Create("Lights").AddComponent<FadeLog>();
    Run(0, 0, 1);
    // With the first changer switched off and another one present, the second run must still reach
    // the first. A new run does not look for a changer again.
    first.Owner().SetActive(false);
    auto& second = SceneObject::Create("Other").AddComponent<FadeLog>();
    Run(0, 2, 1);
    EXPECT_EQ(first.fades.size(), 2);
    EXPECT_TRUE(second.fades.empty());
}

TEST_F(StageLight, WarnsEveryUpdateUntilALightChangerExists) {
    const LogCapture log;
    Run(0, 0, 5);
    action.DoAction(1, {0, 5.0f});
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr("LightChangerが存在しません")).Times(2));
    auto& changer = SceneObject::Create("Lights").AddComponent<FadeLog>();
    // No fade has been made yet, so the run is still waiting. The duration is counted from this
    // update, 5 - 2 = 3, and not from the start of the run.
    action.DoAction(2, {0, 5.0f});
    action.DoAction(3, {0, 5.0f});
    ASSERT_EQ(changer.fades.size(), 1);
    EXPECT_FLOAT_EQ(changer.fades[0].second, 3);
}

TEST_F(StageLight, IgnoresACommandWithWrongValues) {
    auto& changer = SceneObject::Create("Lights").AddComponent<FadeLog>();
    // No values, one too few, a float as the index, and an integer as the end time. The types must
    // match exactly; numbers are not converted.
    const std::vector<RoomValue> ignored[] = {{}, {1}, {1.0f, 5.0f}, {1, 5}};
    for (const auto& parameters : ignored) {
        action.StartAction();
        action.DoAction(0, parameters);
    }
    EXPECT_TRUE(changer.fades.empty());
}

}  // namespace
}  // namespace selvik
