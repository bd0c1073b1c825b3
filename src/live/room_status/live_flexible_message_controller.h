#pragma once

#include "platform/base/subscription.h"
#include "platform/ui/label.h"

namespace selvik {

/// The board's free message, which follows the room's "ifm" while it is shown.
class LiveFlexibleMessageController : public Component {
public:
    static constexpr double REFRESH_INTERVAL = 3;

    Ref<Label> messageText;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    Subscription disposable;

    SELVIK_FIELDS(LiveFlexibleMessageController, Component, messageText)
};

}  // namespace selvik
