/*
 * Runs the client from command line to exit: flags, log, settings, data folder, start-up, then the
 * main loop. The order matters, since StartUp expects the settings and the data folder to be in
 * place. Errors thrown on the way end here as one line on stderr and an exit status.
 */
#include "app/program.h"

#include <fmt/format.h>

#include "app/flags.h"
#include "app/start_up.h"
#include "platform/base/log.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"
#include "platform/render/main_loop.h"

namespace selvik {
namespace {

/// Those without which nobody gets past the first screen.
constexpr std::pair<std::string_view, std::string Settings::*> REQUIRED_SETTINGS[] = {
    {"apiBaseUrl", &Settings::apiBaseUrl},
    {"startupParametersUrl", &Settings::startupParametersUrl},
    {"webBaseUrl", &Settings::webBaseUrl},
    {"supportMail", &Settings::supportMail},
};

// The loaded settings become the current ones before the check, and the first empty required field
// ends it, so one missing name is reported at a time.
void UseSettings(const std::filesystem::path& file) {
    Settings::Current() = Settings::Load(file);
    for (const auto& [name, field] : REQUIRED_SETTINGS)
        if ((Settings::Current().*field).empty())
            throw SettingError(fmt::format("{}: {} is missing; add it, or use the file that selvik-devserver writes",
                                           file.string(), name));
}

// Rethrown as SettingError so that an unusable folder ends with status 2, like a bad flag.
void UseDataFolder(const std::filesystem::path& folder) {
    try {
        DataFolder::Set(folder);
    } catch (const std::system_error& error) {
        throw SettingError(fmt::format("cannot keep data in {} ({}); name a writable folder with --data-dir",
                                       folder.string(), error.code().message()));
    }
}

int Fail(const std::exception& error, int status) {
    fmt::print(stderr, "selvik: {}\n", error.what());
    return status;
}

}  // namespace

int RunProgram(int argc, const char* const* argv) {
    try {
        const auto flags = Flags::Parse(argc, argv);
        // Help was printed, so nothing is loaded and the exit counts as success.
        if (!flags) return 0;
        Log::SetVerbose(flags->verbose);
        UseSettings(flags->settingsFile);
        UseDataFolder(flags->dataFolder);
        StartUp();
        MainLoop::Run();
        return 0;
    } catch (const SettingError& error) {
        // Must come before the std::exception handler, which would also match and give 1.
        return Fail(error, 2);
    } catch (const std::exception& error) {
        return Fail(error, 1);
    }
}

}  // namespace selvik
