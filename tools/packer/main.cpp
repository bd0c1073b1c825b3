/*
 * Parses the command line, then either checks a single file or packs a whole title, and turns the
 * outcome into an exit status. 0 is success, 1 means that the work itself failed, and 2 means that
 * the flags or the settings were wrong.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/registry.h"
#include "packer/check.h"
#include "packer/pack.h"
#include "platform/device/settings.h"

namespace selvik::packer {
namespace {

int Fail(int status, std::string_view reason) {
    fmt::print(stderr, "selvik-pack: {}\n", reason);
    return status;
}

// Handles its own errors, so that the reason is printed after the file's name and doesn't reach
// the handlers in Run.
int RunCheck(const std::string& file) {
    // Has to come before Check, which expects the components to be registered.
    RegisterLayers();
    try {
        fmt::print("{}\n", Check(file));
        return 0;
    } catch (const std::exception& error) {
        return Fail(1, fmt::format("{}: {}", file, error.what()));
    }
}

int Run(int argc, char** argv) {
    std::string source, out, settings, checked, baseUrl = "/content";
    CLI::App flags("Turns a title's folder into encrypted bundles and a catalog.", "selvik-pack");
    flags.add_option("SOURCE", source, "The title's folder, named like the title")->check(CLI::ExistingDirectory);
    flags.add_option("OUT", out, "Receives catalog.json and the files");
    flags.add_option("--settings", settings, "Holds the content keys; by default settings.yaml beside SOURCE")
        ->type_name("FILE");
    flags.add_option("--base-url", baseUrl, "Where OUT will be published; the default suits the development server")
        ->type_name("URL");
    flags.add_option("--check", checked, "Loads one file as the client would, and says what it holds")
        ->type_name("FILE")
        ->excludes("SOURCE");
    try {
        flags.parse(argc, argv);
        // Leaves before any settings are loaded, so a check needs no settings file.
        if (!checked.empty()) return RunCheck(checked);
        // Neither positional is marked as required, because --check replaces both. They fill in
        // order, so an empty OUT also covers a missing SOURCE. The library adds "is required" to
        // this text, hence its trailing comma.
        if (out.empty()) throw CLI::RequiredError("SOURCE OUT, or --check FILE,");
        // The canonical path has no trailing slash: titles/foo/ gives titles/settings.yaml, not
        // titles/foo/settings.yaml.
        if (settings.empty()) settings = std::filesystem::canonical(source).replace_filename("settings.yaml");
        // Pack is given no keys, so the settings must be in place before it runs.
        Settings::Current() = Settings::Load(settings);
        const auto catalog = Pack(source, out, baseUrl);
        fmt::print("Packed {} files as version {}\n", catalog.assets.size(), catalog.version);
        return 0;
    } catch (const CLI::Success& help) {
        // Success derives from ParseError, so it must be caught first, or --help would end with
        // status 2.
        return flags.exit(help);
    } catch (const CLI::ParseError& error) {
        return Fail(2, fmt::format("{}. --help lists the flags.", error.what()));
    } catch (const SettingError& error) {
        return Fail(2, error.what());
    } catch (const std::exception& error) {
        return Fail(1, error.what());
    }
}

}  // namespace
}  // namespace selvik::packer

int main(int argc, char** argv) { return selvik::packer::Run(argc, argv); }
