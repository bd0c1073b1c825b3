#include "presentation/registry.h"

#include "presentation/avatar/registry.h"

namespace selvik {

void RegisterPresentation() { RegisterAvatars(); }

}  // namespace selvik
