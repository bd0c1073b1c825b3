#pragma once

namespace selvik {

/// Animators, spring bones, colliders and jobs.
void RegisterAnimation();

}  // namespace selvik
