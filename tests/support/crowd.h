#pragma once

#include "presentation/crowd/audience_setting.h"

namespace selvik {

/// A built-in crowd in rows of twenty that run from the origin towards -z. Everyone swings, and every fourth seat has
/// the first penlight colour, the others the second.
std::unique_ptr<IAudienceGroup> SeatCrowd(AudienceType type, int seats);

}  // namespace selvik
