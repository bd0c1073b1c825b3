#pragma once

#include "support/fake_device.h"
#include "support/temp_folder.h"

namespace selvik {

/// Keeps a test, and the programs that it starts, away from the developer's display, sound card, desktop and data.
class TestEnvironment {
public:
    TestEnvironment();

private:
    TempFolder home;
    FakeDevice device;
};

}  // namespace selvik
