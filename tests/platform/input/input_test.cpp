#include <SDL.h>
#include <fmt/format.h>

#include "platform/input/head_pose.h"
#include "platform/render/screen.h"
#include "platform/scene/frame.h"
#include "support/driver.h"
#include "support/near.h"

namespace selvik {
namespace {

struct Typist : Tracked, ITextReceiver {
    void OnText(std::string_view text) override { log += text; }
    void OnComposition(std::string_view text, std::size_t caret) override {
        log += fmt::format("[{}|{}]", text, caret);
    }
    void OnKey(const KeyPress& press) override { keys.push_back(press.key); }
    void OnKeyboardLost() override { log += "(lost)"; }

    std::string log;
    std::vector<Key> keys;
};

TEST(Input, TheKeyboardGoesToOneReceiverAndEscapeIsOtherwiseBack) {
    Driver driver("input");
    int backs = 0;
    Frame::On(Frame::Phase::Timers, [&] { backs += Input::WasBackPressed(); });
    Typist first;
    Input::BeginTextEntry(first);
    driver.Compose("にほ");
    driver.Type("日本");
    driver.PressKey(Key::Paste);
    driver.PressBack();
    EXPECT_THAT(first.keys, testing::ElementsAre(Key::Paste, Key::Escape));
    {
        Typist second;
        Input::BeginTextEntry(second);
        Input::EndTextEntry(first);
        EXPECT_TRUE(Input::IsEnteringText());
    }
    EXPECT_EQ(first.log, "[にほ|6]日本(lost)");
    driver.PressBack();
    EXPECT_EQ(backs, 1);
}

TEST(Input, IgnoresASecondFingerWithoutMultiTouch) {
    Driver driver("input");
    std::vector<std::int64_t> fingers;
    Input::OnTouch([&](const Touch& touch) { fingers.push_back(touch.id); });
    for (const bool isOn : {true, false}) {
        Input::SetMultiTouch(isOn);
        for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP})
            for (const int finger : {1, 2}) {
                SDL_Event event{.tfinger = {.type = type, .fingerId = finger, .x = 0.5f, .y = 0.25f}};
                SDL_PushEvent(&event);
            }
        StepFrames();
    }
    EXPECT_THAT(fingers, testing::ElementsAre(1, 2, 1, 2, 1, 1));
    EXPECT_TRUE(Input::WasPressed() && Input::WasReleased() && !Input::IsHeld());
    EXPECT_EQ(Input::PointerPosition(), Screen::Size() * Vec2(0.5f, 0.75f));
}

TEST(Input, ARightDragTurnsTheHeadAndTheGyroscope) {
    Screen::Resize({500, 1000});
    Driver driver("input");
    driver.Look({900, 300});
    EXPECT_THAT(ToEuler(HeadPose::Rotation()), IsNear(Vec3(330, 90, 0)));
    const Quat attitude = HeadPose::GyroAttitude();
    const Quat camera = AngleAxis(90, RIGHT) * QuatXyzw(-attitude.x, -attitude.y, attitude.z, attitude.w);
    EXPECT_LT(Angle(camera, HeadPose::Rotation()), 0.1f);
}

}  // namespace
}  // namespace selvik
