/*
 * Turns the command line into Flags, filling in the standard user folders for paths that were not
 * given. Parse errors, unknown arguments and a missing home all leave as SettingError, so a caller
 * has one type to catch. A request for help is no error and gives an empty result.
 */
#include "app/flags.h"

#include <cstdlib>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <fmt/format.h>

#include "platform/device/settings.h"

namespace selvik {
namespace {

namespace fs = std::filesystem;

/// Our folder of one of the XDG kinds. By that standard a relative path counts as not set.
fs::path UserFolder(const char* variable, const char* underHome, std::string_view flag) {
    // An unset, empty or relative value falls through to HOME. With XDG_CONFIG_HOME=/cfg the
    // result is /cfg/selvik; with only HOME=/home/me it is /home/me/.config/selvik.
    if (const char* folder = std::getenv(variable); folder && *folder == '/') return fs::path(folder) / "selvik";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / underHome / "selvik";
    throw SettingError(fmt::format("neither {} nor HOME is set; give {}", variable, flag));
}

}  // namespace

std::optional<Flags> Flags::Parse(int argc, const char* const* argv) {
    std::optional<std::string> settingsFile;
    std::optional<std::string> dataFolder;
    bool verbose = false;

    CLI::App parser("Selvik: attend a virtual live event.", "selvik");
    const auto addPath = [&](const char* flag, const char* kind, std::optional<std::string>& path, const char* help) {
        const auto take = [&path, flag](const std::string& text) {
            // This is a CLI::ParseError too, so the catch below turns it into a SettingError like
            // the parser's own errors.
            if (text.empty()) throw CLI::ValidationError(flag, "the path is empty");
            path = text;
        };
        parser.add_option_function<std::string>(flag, take, help)->type_name(kind);
    };
    addPath("--settings", "FILE", settingsFile, "Hosts and keys [$XDG_CONFIG_HOME/selvik/settings.yaml]");
    addPath("--data-dir", "DIR", dataFolder, "Where the login and downloads are kept [$XDG_DATA_HOME/selvik]");
    parser.add_flag("--verbose", verbose, "Keep the log on");
    // Keeps the parser from throwing on unknown arguments, so that the check below can word the
    // message itself: --key=abc is reported as --key.
    parser.allow_extras();
    try {
        parser.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", parser.help());
        // CallForHelp is itself a ParseError, so its catch has to stay ahead of the general one.
        return {};
    } catch (const CLI::ParseError& error) {
        throw SettingError(fmt::format("{}; see selvik --help", error.what()));
    }
    // Only its name: the value of a mistaken flag may be a secret.
    if (const auto extras = parser.remaining(); !extras.empty())
        throw SettingError(
            fmt::format("unknown argument {}; see selvik --help", extras[0].substr(0, extras[0].find('='))));

    // UserFolder runs just for a path that was not given, so with both flags set neither HOME nor
    // the XDG variables are needed.
    return Flags{
        .settingsFile = settingsFile ? fs::path(*settingsFile)
                                     : UserFolder("XDG_CONFIG_HOME", ".config", "--settings") / "settings.yaml",
        .dataFolder = dataFolder ? fs::path(*dataFolder) : UserFolder("XDG_DATA_HOME", ".local/share", "--data-dir"),
        .verbose = verbose,
    };
}

}  // namespace selvik
