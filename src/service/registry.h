#pragma once

namespace selvik {

/// Lets `ImplementsFactory` build the service layer's use cases and repositories.
void RegisterService();

}  // namespace selvik
