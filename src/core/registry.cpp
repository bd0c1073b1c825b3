#include "core/registry.h"

#include "core/util/button_index.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterCore() { ComponentRegistry::Add<ButtonIndex>(); }

}  // namespace selvik
