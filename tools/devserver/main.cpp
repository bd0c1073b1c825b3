/*
 * Runs the development server in the foreground until SIGINT or SIGTERM arrives. The flags and the
 * avatar model are checked first, then the signals are blocked, and only then is the Server built,
 * its addresses printed and the signal awaited. Bad flags, an unusable model and a failed start
 * each print one line to stderr and exit with status 2.
 */
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "devserver/guest.h"
#include "devserver/sample.h"
#include "devserver/server.h"

int main(int argc, char** argv) {
    using namespace selvik::devserver;

    Options options;
    CLI::App flags("The outside parties that Selvik talks to, on loopback.", "selvik-devserver");
    flags.add_option("--data-dir", options.dataFolder, "Keeps the state and receives settings.yaml (required)")
        ->type_name("DIR");
    flags.add_option("--sample-password", options.samplePassword, "The sample account's password in a fresh folder");
    flags.add_option("--social-consumer-secret", options.socialConsumerSecret,
                     "The app's secret at the social network's stand-in");
    flags.add_option("--avatar", options.avatarFile, "Puts this VRM model on stage as one more performer")
        ->type_name("FILE.vrm");
    try {
        flags.parse(argc, argv);
        // Checked here, so that a misspelt flag is reported as such.
        if (options.dataFolder.empty()) throw CLI::RequiredError("--data-dir DIR");
    } catch (const CLI::Success& help) {
        // Must be caught before ParseError, its base class; otherwise --help would be reported as
        // a mistake.
        return flags.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "selvik-devserver: {}. --help lists the flags.\n", error.what());
        return 2;
    }
    if (!options.avatarFile.empty()) try {
            CheckGuestModel(options.avatarFile);
        } catch (const std::exception& error) {
            fmt::print(stderr, "selvik-devserver: --avatar {}: {}. Name a readable VRM 0.x humanoid model.\n",
                       options.avatarFile.string(), error.what());
            return 2;
        }

    // Blocked before any thread starts, so that only sigwait sees them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    try {
        const Server server(options);
        fmt::print("Listening on    {0}\nClient settings {1}\nSent mail       {0}/outbox\nSample account  {2} / {3}\n",
                   server.Url(), server.SettingsFile().string(), sample::EMAIL, options.samplePassword);
        // Output to a pipe is buffered, and main now blocks, so without the flush a waiting script
        // would not see the address.
        std::fflush(stdout);
        int received = 0;
        // Once a signal is taken, the block ends and the Server is destroyed before main returns.
        sigwait(&stop, &received);
    } catch (const std::exception& error) {
        fmt::print(stderr, "selvik-devserver: cannot serve from --data-dir {}: {}. Name an empty, writable folder.\n",
                   options.dataFolder.string(), error.what());
        return 2;
    }
}
