#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace selvik {

/// One thing that the engine holds in memory, under the name that it goes by.
struct LoadedObject {
    std::string name;
    /// What it takes up while it runs: an object with its name and components, an asset with the files it was made
    /// from.
    std::int64_t bytes = 0;
};

/// Every object of every loaded scene and of the persistent ones, inactive ones too, in search order, then every
/// asset that a store holds. Main thread only.
std::vector<LoadedObject> AllLoadedObjects();

}  // namespace selvik
