/*
 * Runs a seeded Monkey against a fan from two starting points, the main scene and a live, and then
 * checks the reporting that such runs depend on. One journey plants a component that throws, and
 * expects the result to name the seed, the event and the error. The last test feeds log lines to
 * the check that separates escaped errors from reports of outside trouble.
 */
#include "support/monkey.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";

/// SELVIK_MONKEY_SEED and SELVIK_MONKEY_EVENTS replay a failure, or make a long run.
std::uint64_t Seed(std::uint64_t fixed) {
    const char* text = std::getenv("SELVIK_MONKEY_SEED");
    // Text with no leading number makes std::stoull throw, so the test fails instead of quietly
    // running the fixed seed.
    return text ? std::stoull(text) : fixed;
}
int Events(int fixed) {
    const char* text = std::getenv("SELVIK_MONKEY_EVENTS");
    return text ? std::stoi(text) : fixed;
}

class MonkeyJourney : public Test {
protected:
    Fan fan{std::string("monkey/") + UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(MonkeyJourney, FromTheMainScene) {
    fan.Arrive();
    EXPECT_TRUE(Monkey(fan, Seed(20261229)).Run(Events(600)));
}

TEST_F(MonkeyJourney, FromInsideTheLive) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    fan.Arrive();
    fan.EnterLiveByTaps(OPEN_LIVE);
    EXPECT_TRUE(Monkey(fan, Seed(1229)).Run(Events(600)));
}

/// Breaks once, a while after it is made, as a fault of ours would.
class Saboteur final : public Component {
private:
    void OnUpdate() override {
        // The time is compared first, so the flag is spent only when it is due: made at 10, it
        // stays quiet until 13, throws on that update and never again.
        if (Clock::Time() >= armedAt && std::exchange(armed, false)) throw std::runtime_error("broken on purpose");
    }

    double armedAt = Clock::Time() + 3;
    bool armed = true;
};

TEST_F(MonkeyJourney, NamesTheSeedTheEventAndTheEscapedError) {
    fan.Arrive();
    SceneObject::Create("sabotage").AddComponent<Saboteur>();
    // The seed is given directly, not through Seed(), because the message expected below contains
    // the 5.
    const auto result = Monkey(fan, 5).Run(400);
    ASSERT_FALSE(result);
    EXPECT_THAT(result.message(), AllOf(HasSubstr("seed 5 found at event "), HasSubstr("SELVIK_MONKEY_SEED=5"),
                                        HasSubstr("Saboteur on \"sabotage\": broken on purpose"),
                                        ContainsRegex("The last events:\n  [0-9]+: ")));
}

TEST(MonkeyLog, TellsEscapedErrorsFromReportsOfTheOutside) {
    const LogCapture log;
    Guarded("Pointer", [] { throw std::runtime_error("a handler broke"); });
    Guarded("Remote call ReceiveComment", [] { throw std::out_of_range("no argument 2"); });
    Log::Error("OpenAL cannot be started, so there will be no sound");
    Log::Error("No connection to the room server: refused");
    Log::Error("The room server sent what cannot be read: short");
    std::vector<bool> escaped;
    for (const auto& line : log.Lines()) escaped.push_back(Monkey::IsEscapedError(line));
    EXPECT_THAT(escaped, ElementsAre(true, true, false, false, false));
}

}  // namespace
}  // namespace selvik
