/*
 * Runs the start-up in this process, checks that graphics are ready and saves pictures of the
 * title in both orientations.
 */
#include "app/start_up.h"

#include <gmock/gmock.h>

#include "platform/render/screen.h"
#include "platform/render/screen_info.h"
#include "support/driver.h"

namespace selvik {
namespace {

TEST(StartUp, OpensAWindowOnTheTitle) {
    EXPECT_EQ(ScreenInfo::Current().gpuName, "");
    StartUp();
    EXPECT_THAT(ScreenInfo::Current().gpuVersion, testing::HasSubstr("OpenGL ES 3"));

    Driver driver("splash");
    driver.WaitFor("Selvik");
    driver.Save("portrait");
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // The turned screen gets two frames before its picture is taken.
    StepFrames(2);
    driver.Save("landscape");
}

}  // namespace
}  // namespace selvik
