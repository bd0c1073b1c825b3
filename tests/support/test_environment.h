#pragma once

#include "support/temp_folder.h"

namespace selvik {

/// Keeps a test, and the programs that it starts, away from the developer's display, sound card, desktop and data.
class TestEnvironment {
public:
    TestEnvironment();

private:
    TempFolder home;
};

}  // namespace selvik
