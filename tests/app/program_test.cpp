/*
 * Runs the real program as a child process and checks its exit status, its output and the files
 * that it leaves. Client starts the process, gathers both output streams in one file and collects
 * the exit status, by waiting or by polling. The first tests expect a refusal, while the later
 * ones start a development server, wait until the child runs frames and then send it a signal.
 * That wait is needed because the child catches SIGTERM only from then on.
 */
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/files.h"
#include "platform/device/data_folder.h"
#include "platform/device/preferences.h"
#include "service/session/user_session_cache.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Arguments = std::vector<std::string>;

/// The real program, running beside the test.
class Client {
public:
    // The pointers refer to the strings in `arguments`, so the program's path must be inserted
    // before they are taken, and the strings must live until the spawn returns. The list ends with
    // a null pointer, as argv must.
    explicit Client(Arguments arguments) {
        arguments.insert(arguments.begin(), ProgramFolder() / "selvik");
        std::vector<char*> pointers;
        for (auto& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (folder / "output").c_str(), O_CREAT | O_WRONLY, 0600);
        // File actions run in the order they were added. Standard error is copied from standard
        // output only after that one points at the file, or it would go to the test's own output.
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        const int error = posix_spawn(&process, pointers[0], &files, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        // posix_spawn returns its error number instead of setting errno.
        if (error) throw std::system_error(error, std::generic_category(), arguments[0]);
    }
    // A test that stops early at a failed assertion still ends and reaps its child here, before
    // the folder with the output is removed.
    ~Client() {
        if (process) Stop(SIGKILL);
    }

    std::string Output() const { return ReadFile(folder / "output").value_or(""); }
    pid_t Pid() const { return process; }

    /// It listens for SIGTERM from the moment that its frames begin.
    bool IsRunningFrames() const {
        // Linux lists the caught signals as a hexadecimal mask after "SigCgt:". If the file cannot
        // be read, the stream fails and the answer is false.
        std::ifstream status(fs::path("/proc") / std::to_string(process) / "status");
        std::string word;
        while (status >> word && word != "SigCgt:") {
        }
        std::uint64_t caught = 0;
        // Signal n is bit n - 1, so SIGTERM, which is 15, is bit 14: a mask of 4002 has it set,
        // and one of 2 does not.
        return status >> std::hex >> caught && (caught >> (SIGTERM - 1) & 1);
    }

    // Blocks until the process ends. The stored pid is cleared as it is handed to waitpid, so the
    // destructor cannot signal a pid that the system may have given to another process.
    int ExitStatus() {
        int status = 0;
        waitpid(std::exchange(process, 0), &status, 0);
        return StatusOf(status);
    }
    /// The exit status once the process has ended.
    std::optional<int> Ended() {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs. Once a status has been
        // returned the pid is 0, which waitpid would take as any child in this process group, so
        // do not ask again.
        if (waitpid(process, &status, WNOHANG) != process) return std::nullopt;
        process = 0;
        return StatusOf(status);
    }
    // Has no time limit: a child that ignored the signal would hold up the test.
    int Stop(int signal) {
        kill(process, signal);
        return ExitStatus();
    }

private:
    // An exit with status 2 gives 2, and death by SIGKILL gives -9, so a signal that was not
    // handled can never pass for a normal exit.
    static int StatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status); }

    TempFolder folder;
    pid_t process = 0;
};

constexpr const char* USABLE_SETTINGS =
    "apiBaseUrl: http://127.0.0.1:1\nstartupParametersUrl: http://127.0.0.1:1\n"
    "webBaseUrl: http://127.0.0.1:1\nsupportMail: help@selvik.example\n";

// The pattern must match the whole output, so a second line or a missing prefix fails. The last
// condition keeps the value that the user typed out of the message.
void ExpectRefusal(const Arguments& arguments, int status, const std::string& message) {
    Client client(arguments);
    EXPECT_EQ(client.ExitStatus(), status) << message;
    EXPECT_THAT(client.Output(),
                AllOf(MatchesRegex("selvik: [^\n]*\n"), HasSubstr(message), Not(HasSubstr("hunter2"))));
}

TEST(Program, ABadFlagOrSettingGetsOneLineAndStatusTwo) {
    const TempFolder folder;
    const auto file = [&](const char* name, const std::string& text) {
        WriteFileAtomically(folder / name, text);
        return (folder / name).string();
    };
    const auto usable = file("usable.yaml", USABLE_SETTINGS);
    // The first two rows give the value joined to the flag and apart from it, and both messages
    // name the flag alone. The last row names a plain file where a folder is needed.
    const std::pair<Arguments, std::string> cases[] = {
        {{"--password=hunter2"}, "unknown argument --password; see selvik --help"},
        {{"--password", "hunter2"}, "unknown argument --password; see selvik --help"},
        {{"--settings"}, "--settings"},
        {{"--data-dir", ""}, "--data-dir: the path is empty"},
        {{}, "config/selvik/settings.yaml; name a settings file with --settings"},
        {{"--settings", file("typo.yaml", "apiBaseUri: hunter2")}, "typo.yaml:1: apiBaseUri: unknown field"},
        {{"--settings", file("empty.yaml", "")}, "empty.yaml: apiBaseUrl is missing; add it"},
        {{"--settings", usable, "--data-dir", usable}, "name a writable folder with --data-dir"},
    };
    for (const auto& [arguments, message] : cases) ExpectRefusal(arguments, 2, message);

    Client help({"--help"});
    EXPECT_EQ(help.ExitStatus(), 0);
    EXPECT_THAT(help.Output(), HasSubstr("--data-dir DIR"));
}

TEST(Program, NoDisplayGetsOneLineAndStatusOne) {
    const TempFolder folder;
    WriteFileAtomically(folder / "settings.yaml", USABLE_SETTINGS);
    // The child inherits this process's environment, so unsetting the variables here leaves it
    // without a display.
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        unsetenv(variable);
    ExpectRefusal({"--settings", folder / "settings.yaml"}, 1, "display");
}

TEST(ProgramThreads, RunsOnTheServersSettingsInTheUsersFoldersUntilItIsToldToStop) {
    const DevServer server;
    // The client is started without --settings, so it has to find this copy in the user's
    // configuration folder.
    WriteFileAtomically(fs::path(std::getenv("XDG_CONFIG_HOME")) / "selvik/settings.yaml",
                        *ReadFile(server.SettingsFile()));
    Client client({"--verbose"});
    ASSERT_TRUE(StepUntil([&] { return client.IsRunningFrames(); })) << client.Output();
    EXPECT_EQ(client.Stop(SIGTERM), 0) << client.Output();
    EXPECT_EQ(fs::status(fs::path(std::getenv("XDG_DATA_HOME")) / "selvik").permissions(), fs::perms::owner_all);
}

/// Leaves in `folder` what a login leaves: the session in the preference store, sealed as the client seals it.
void SignInto(const fs::path& folder, DevServer& server) {
    // A copy, since the folder changes under the reference.
    const std::string own = DataFolder::Path().string();
    // The data folder is one setting for the whole process, so it is moved only for the save and
    // then put back. Each move is followed by a Load, so that the preferences match the folder.
    DataFolder::Set(folder);
    Preferences::Load();
    const auto tokens = server.IssueTokens();
    UserSessionCache::SaveSelvikToken(tokens.access, tokens.refresh, tokens.validDuration);
    DataFolder::Set(own);
    Preferences::Load();
}

/// A file that the client was writing when it ended, left for the next start to trip over.
bool HasHalfWrittenFiles(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        // ".tmp" may stand anywhere in the name, as in "a.tmp1", while the other two must end it.
        // A "-journal" file is what SQLite keeps beside a database during a transaction.
        if (name.find(".tmp") != name.npos || name.ends_with("-journal") || name.ends_with(".part")) return true;
    }
    return false;
}

// Each way of ending, on a screen where the client is waiting for the user and on one where a popup is open. The bound
// is generous, for a busy machine; the times seen are printed.
TEST(ProgramThreads, EndsSoonOnSigintOrSigtermFromAnyScreenAndLeavesItsFilesWhole) {
    enum class Screen { First, PopupOnTheTickets };
    constexpr auto BOUND = std::chrono::seconds(10);
    for (const auto screen : {Screen::First, Screen::PopupOnTheTickets})
        for (const int signal : {SIGINT, SIGTERM}) {
            const auto row = fmt::format("{} on the {} screen", strsignal(signal),
                                         screen == Screen::First ? "first" : "ticket list's offer popup");
            DevServer server;
            const TempFolder data;
            // The session and the offer must be in place before the client starts, since they lead
            // it to the popup.
            if (screen == Screen::PopupOnTheTickets) {
                SignInto(data.Path(), server);
                server.OpenOffer();
            }
            server.ClearRequests();
            Client client({"--settings", server.SettingsFile(), "--data-dir", data.Path(), "--verbose"});
            // The request that belongs to a screen is the sign that the client has got there.
            const auto reached = [&] {
                return screen == Screen::First ? !server.Requests("/startup").empty()
                                               : !server.Requests("/v1/user_pricing/get").empty();
            };
            ASSERT_TRUE(StepUntil([&] { return client.IsRunningFrames() && reached(); })) << row << client.Output();

            const auto start = std::chrono::steady_clock::now();
            // Sent directly and not through Stop, which would block and make the bound below
            // useless.
            kill(client.Pid(), signal);
            std::optional<int> status;
            EXPECT_TRUE(StepUntil([&] {
                // Also true once the bound has passed, so the check of `status` further down is
                // what tells an ended client from a late one.
                return (status = client.Ended()) || std::chrono::steady_clock::now() - start > BOUND;
            })) << row;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            ASSERT_TRUE(status) << row << " did not end within " << BOUND.count() << " s\n" << client.Output();
            std::cout << row << ": ended in " << took.count() << " s\n";
            EXPECT_EQ(*status, 0) << row << client.Output();
            EXPECT_FALSE(HasHalfWrittenFiles(data.Path())) << row;
            EXPECT_TRUE(exists(data / "preferences.db")) << row;
        }
}

}  // namespace
}  // namespace selvik
