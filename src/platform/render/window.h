#pragma once

#include <stdexcept>
#include <string>

namespace selvik {

/// Its message is one line for the user: what is missing, and the remedy.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The app's one window. SDL_VIDEODRIVER=offscreen gives one that needs no display.
namespace Window {

/// Once in a process. From then on frames read its input and draw into it. Throws `WindowError`.
void Open(const std::string& title);
bool IsOpen();
/// Does nothing when none is open.
void Close();

}  // namespace Window
}  // namespace selvik
