#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// The ears, usually on a camera. Of several, the one that was enabled last hears; with none, they are at the origin.
class SoundListener : public Component {
public:
    static SoundListener* Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace selvik
