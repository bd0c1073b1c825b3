#pragma once

namespace selvik {

/// The whole life of the client. Gives the exit status: 2 for a bad flag or setting, 1 for any other failure to start.
int RunProgram(int argc, const char* const* argv);

}  // namespace selvik
