#include "platform/render/main_loop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

std::atomic<bool> isQuitRequested;

void QuitOn(int signal) {
    struct sigaction action = {};
    action.sa_handler = [](int) { MainLoop::RequestQuit(); };
    // A second signal ends a process that hangs.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void MainLoop::Run() {
    using std::chrono::steady_clock;
    QuitOn(SIGINT);
    QuitOn(SIGTERM);
    for (auto due = steady_clock::now(); !isQuitRequested;) {
        std::this_thread::sleep_until(due);
        // A signal during the wait ends the program now, not after one more frame, which can be long on a busy machine.
        if (isQuitRequested) break;
        Frame::Step();
        // A late frame is not made up for.
        const auto period = steady_clock::duration(std::chrono::seconds(1)) / Screen::TargetFrameRate();
        due = std::max(due + period, steady_clock::now());
    }
    Frame::Shutdown();
    Window::Close();
}

void MainLoop::RequestQuit() { isQuitRequested = true; }

bool MainLoop::IsQuitRequested() { return isQuitRequested; }

}  // namespace selvik
