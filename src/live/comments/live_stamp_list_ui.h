#pragma once

#include <memory>

#include "core/content/content_assets.h"
#include "platform/scene/component.h"

namespace selvik {

/// The strip of stamp buttons under the comment bar.
class LiveStampListUI : public Component {
public:
    /// The running event's stamps, or the built-in "UI/LiveUI/DefaultStampSetting".
    static std::shared_ptr<StampSetting> LoadStampSetting();
};

}  // namespace selvik
