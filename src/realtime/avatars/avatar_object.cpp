/*
 * Keeps the costume of the first call; a flag rather than the pointer marks it as bound, so even a
 * null costume shuts out later calls.
 */
#include "realtime/avatars/avatar_object.h"

namespace selvik {

void AvatarObject::Initialize(RecordPtr<selvik::AvatarCostume> costume) {
    if (initialize) return;
    avatarCostume = std::move(costume);
    initialize = true;
}

}  // namespace selvik
