#pragma once

#include <gtest/gtest.h>

#include "app/registry.h"

namespace selvik {

/// A test whose layers are registered before its members are made, so that members can load templates and
/// timelines.
struct WithLayers : testing::Test {
    WithLayers() { RegisterLayers(); }
};

}  // namespace selvik
