/*
 * Checks how the window opens, turns, loses focus and closes. The failure tests prepare the
 * environment before Window::Open and match the whole message; the others drive frames through
 * Driver or the real MainLoop and watch the Frame phases.
 */
#include "platform/render/window.h"

#include <csignal>

#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/render/main_loop.h"
#include "platform/render/screen.h"
#include "platform/scene/frame.h"
#include "support/driver.h"

namespace selvik {
namespace {

TEST(Window, SaysInOneLineThatThereIsNoDisplay) {
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(variable);
    EXPECT_THAT([] { Window::Open("Test"); },
                testing::ThrowsMessage<WindowError>(testing::MatchesRegex("There is no display[^\n]*")));
    EXPECT_FALSE(Window::IsOpen());
}

TEST(Window, SaysInOneLineThatThereIsNoOpenGl) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_THAT([] { Window::Open("Test"); },
                testing::ThrowsMessage<WindowError>(testing::MatchesRegex("OpenGL ES 3.0 is not available[^\n]*")));
}

TEST(Window, TurnsWithTheScreenAndPausesWithoutFocus) {
    Screen::Resize({300, 600});
    Driver driver("window");
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // Going from one landscape to the other must not swap the sides again: 300 by 600 stays 600 by
    // 300.
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(driver.Capture().width, 600);
    EXPECT_EQ(Screen::SafeArea().Size(), Vec2(600, 300));

    std::string log;
    Frame::On(Frame::Phase::Pause, [&] { log += "pause "; });
    Frame::On(Frame::Phase::Resume, [&] { log += "resume "; });
    driver.SetFocus(false);
    driver.SetFocus(true);
    EXPECT_EQ(log, "pause resume ");
    StepFrames(100);
    // Of the 100 frames stepped, the timings of 60 are kept.
    EXPECT_EQ(Screen::FrameTimings().size(), 60);
}

using MainLoopEnd = testing::TestWithParam<int>;

TEST_P(MainLoopEnd, ShutsDownInGoodOrder) {
    Window::Open("Test");
    bool hasQuit = false;
    Frame::On(Frame::Phase::Quit, [&] { hasQuit = true; });
    // This runs in every frame, so `isFirst` makes sure that the end is asked for once. The
    // parameter 0 stands for closing the window; other values are raised as signals, which would
    // kill the test if nothing handled them.
    Frame::On(Frame::Phase::Timers, [isFirst = true]() mutable {
        SDL_Event close{.type = SDL_QUIT};
        if (std::exchange(isFirst, false)) GetParam() ? std::raise(GetParam()) : SDL_PushEvent(&close);
    });
    MainLoop::Run();
    EXPECT_TRUE(hasQuit);
    EXPECT_FALSE(Window::IsOpen());
}

INSTANTIATE_TEST_SUITE_P(ByClosingOrSignal, MainLoopEnd, testing::Values(0, SIGINT, SIGTERM));

}  // namespace
}  // namespace selvik
