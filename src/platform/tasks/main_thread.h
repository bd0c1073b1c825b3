#pragma once

#include <functional>

namespace selvik {

/// The way from any thread to the frame loop.
namespace MainThread {

bool IsCurrent();

/// Runs `work` at the start of a later frame, in the order of posting. An error is logged and ends that call alone.
void Post(std::function<void()> work);
/// Runs `work` at once on the main thread, and posts it from any other.
void Run(std::function<void()> work);

// For the frame loop.
void RunPosted();
void DropPosted();

}  // namespace MainThread
}  // namespace selvik
