#pragma once

namespace selvik {

/// Enters the live client's components and use cases: the room set-up, the avatar pool, the audience list and the
/// fan's place in the venue.
void RegisterLive();

}  // namespace selvik
