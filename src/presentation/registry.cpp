#include "presentation/registry.h"

namespace selvik {

void RegisterPresentation() {}

}  // namespace selvik
