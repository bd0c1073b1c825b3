#include <cstdlib>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // Tests need no display and no sound card, and must not use the developer's.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
