#pragma once

namespace selvik {

/// Brings the client up to its first scene, for the program and for the journeys alike. The settings and the data
/// folder are set before it, and frames are stepped after it. Once in a process.
void StartUp();

}  // namespace selvik
