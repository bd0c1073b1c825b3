#pragma once

#include "core/master/avatar_records.h"
#include "platform/scene/scene_object.h"

namespace selvik {

/// Says which costume an avatar instance wears, so that the receivers can find a performer by avatar id.
class AvatarObject : public Component {
public:
    /// Only the first call binds; a performer does not change costume while on stage.
    void Initialize(RecordPtr<selvik::AvatarCostume> costume);

    /// None when the instance's template matches no costume.
    const RecordPtr<selvik::AvatarCostume>& AvatarCostume() const { return avatarCostume; }

private:
    RecordPtr<selvik::AvatarCostume> avatarCostume;
    bool initialize = false;
};

}  // namespace selvik
