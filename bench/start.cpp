#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/start_up.h"
#include "figure.h"
#include "platform/base/files.h"
#include "platform/device/settings.h"
#include "platform/render/main_loop.h"
#include "platform/scene/frame.h"
#include "platform/scene/search.h"
#include "support/dev_server.h"

namespace selvik::bench {
namespace {

// The time of loading the program counts, so the figure starts this program anew, and that one is the client.
constexpr char NAME[] = "start.first_screen_ms";
constexpr char SETTINGS_VARIABLE[] = "SELVIK_BENCH_CLIENT_SETTINGS";

/// The same in every process of the machine.
double Milliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Gives the moment at which the registry-select scene had been drawn.
double RunClient(const char* settingsFile) {
    Settings::Current() = Settings::Load(settingsFile);
    StartUp();
    double drawnAt = 0;
    // In the frame after the one that drew it.
    Frame::On(Frame::Phase::Input, [&] {
        if (drawnAt > 0 || !FindObject("SignUp")) return;
        drawnAt = Milliseconds();
        MainLoop::RequestQuit();
    });
    MainLoop::Run();
    return drawnAt;
}

double StartOnce(const TempFolder& folder) {
    const auto result = folder / "result.json";
    const auto program = ProgramFolder() / "selvik-bench";
    const char* arguments[] = {program.c_str(), result.c_str(), NAME, nullptr};
    posix_spawn_file_actions_t quietly;
    posix_spawn_file_actions_init(&quietly);
    posix_spawn_file_actions_addopen(&quietly, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const double startedAt = Milliseconds();
    pid_t client = 0;
    if (posix_spawn(&client, arguments[0], &quietly, nullptr, const_cast<char**>(arguments), environ) != 0)
        std::abort();
    waitpid(client, nullptr, 0);
    posix_spawn_file_actions_destroy(&quietly);
    const auto json = ReadFile(result).value();
    return std::stod(json.substr(json.find(':') + 1)) - startedAt;
}

const Figure firstScreen(NAME, AtMost(600), [] {
    if (const char* settingsFile = std::getenv(SETTINGS_VARIABLE)) return RunClient(settingsFile);
    const DevServer server;
    setenv(SETTINGS_VARIABLE, server.SettingsFile().c_str(), 1);
    std::array<double, 5> times;
    for (double& time : times) time = StartOnce(TempFolder());
    std::ranges::sort(times);
    return times[times.size() / 2];
});

}  // namespace
}  // namespace selvik::bench
