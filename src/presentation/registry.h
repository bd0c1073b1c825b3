#pragma once

namespace selvik {

/// Lets templates name the components of avatars and of the stage.
void RegisterPresentation();

}  // namespace selvik
