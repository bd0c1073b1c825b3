#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/describe.h"
#include "platform/render/texture.h"

// The small settings assets that a title's content carries.

namespace selvik {

/// One timeline of a set list. Both paths begin with the title's folder.
struct PlayableInfo {
    std::string displayName;
    std::string path;
    /// The stage effect that goes with it; may be empty.
    std::string effectPath;

    SELVIK_DATA(PlayableInfo, displayName, path, effectPath)
};

struct FixedPhraseSetting {
    std::vector<std::string> texts;

    SELVIK_DATA(FixedPhraseSetting, texts)
};

struct StampSetting {
    /// A stamp's code is its index.
    std::vector<std::shared_ptr<Sprite>> sprites;

    SELVIK_DATA(StampSetting, sprites)
};

}  // namespace selvik
