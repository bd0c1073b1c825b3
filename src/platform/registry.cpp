#include "platform/registry.h"

#include "platform/scene/template.h"

namespace selvik {

void RegisterPlatform() {}

}  // namespace selvik
