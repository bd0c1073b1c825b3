#pragma once

namespace selvik::MainLoop {

/// Steps frames at the screen's target rate until the window is closed, SIGINT or SIGTERM arrives, or `RequestQuit` is
/// called. Then it runs `Frame::Shutdown` and closes the window.
void Run();
/// The current frame is the last. Safe on any thread.
void RequestQuit();
/// Whether the frame under way is the last, which then need not be drawn.
bool IsQuitRequested();

}  // namespace selvik::MainLoop
