#pragma once

#include "platform/ui/label.h"

namespace selvik {

/// Shows the app's version and, in a release build, which build it is.
class VersionText final : public Label {
private:
    void OnStart() override;
};

}  // namespace selvik
