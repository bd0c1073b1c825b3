/*
 * Runs all tests within one TestEnvironment, which outlives the last of them.
 */
#include <gmock/gmock.h>

#include "support/test_environment.h"

int main(int argc, char** argv) {
    const selvik::TestEnvironment environment;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
