/*
 * Hands a page's source to the selvik-page program and takes the laid-out page back, through two
 * files in memory that serve as its standard input and output. LayOutApart fills the input before
 * the start and reads the output after the process has ended well, so neither side waits on the
 * other. Process owns the child, and its destructor kills one that still runs, whether the routine
 * was stopped or ran out of time.
 */
#include "platform/web/layout_process.h"

#include <csignal>
#include <string>
#include <system_error>
#include <vector>

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/tasks/waits.h"
#include "platform/tasks/workers.h"

namespace selvik::web {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define SELVIK_SANITIZED 1
#endif
#endif

/// None of ours, which may name secrets. A sanitizer's own settings pass, so that it can report as it was told.
std::vector<std::string> PageEnvironment() {
    std::vector<std::string> variables;
#ifdef SELVIK_SANITIZED
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
        if (name.ends_with("SAN_OPTIONS") || name.ends_with("SAN_SYMBOLIZER_PATH")) variables.emplace_back(*variable);
    }
#endif
    return variables;
}

/// Unlike a pipe, it never makes either side wait.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes = "") {
        // pwrite leaves the file offset at 0, and the child, which shares that offset, reads from
        // the start. A failed memfd_create shows here too, as writing to descriptor -1 fails even
        // for no bytes.
        if (pwrite(descriptor, bytes.data(), bytes.size(), 0) == std::ssize(bytes)) return;
        // The destructor does not run when the constructor throws.
        close(descriptor);
        throw std::runtime_error("there is no room to hand the page over");
    }
    ~MemoryFile() { close(descriptor); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Read() const {
        // A failed seek or read gives -1, which the clamps turn into an empty string.
        std::string bytes(std::max<off_t>(0, lseek(descriptor, 0, SEEK_END)), '\0');
        bytes.resize(std::max<ssize_t>(0, pread(descriptor, bytes.data(), bytes.size(), 0)));
        return bytes;
    }

    const int descriptor = memfd_create("page", MFD_CLOEXEC);
};

class Process {
public:
    Process(std::string program, const MemoryFile& input, const MemoryFile& output) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input.descriptor, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output.descriptor, STDOUT_FILENO);
        // The copies that dup2 made lack the close-on-exec flag and live on; whatever is open
        // above standard error is closed.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        char* const arguments[] = {program.data(), nullptr};
        std::vector<std::string> variables = PageEnvironment();
        std::vector<char*> environment;
        // These pointers lead into the strings, so the list must be complete by now and outlive
        // the spawn.
        for (std::string& variable : variables) environment.push_back(variable.data());
        environment.push_back(nullptr);
        const int error = posix_spawn(&id, program.c_str(), &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start " + program);
    }
    ~Process() {
        if (HasEnded()) return;
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // waitpid gives 0 while the child runs. Once the child is reaped, its id may pass to another
    // process, so hasEnded prevents waiting for that id again, or killing it.
    bool HasEnded() { return hasEnded = hasEnded || waitpid(id, &status, WNOHANG) != 0; }
    // Means something once HasEnded has been true, since status is 0 until then. A non-zero exit
    // and a fatal signal both count.
    bool HasFailed() const { return status != 0; }

private:
    pid_t id = 0;
    int status = 0;
    bool hasEnded = false;
};

}  // namespace

Task<Page> LayOutApart(PageSource source) {
    const MemoryFile input(Encode(source));
    const MemoryFile output;
    Process process(ProgramFolder() / "selvik-page", input, output);
    // Its processor time is limited, but a process that waits, as a sanitizer's report can, spends none.
    const double deadline = Clock::RealTime() + PAGE_PROCESS_SECONDS;
    co_await Until([&] { return process.HasEnded() || Clock::RealTime() >= deadline; });
    // Asked again, since the wait ends for either reason; a process that ended right at the
    // deadline still counts.
    if (!process.HasEnded()) throw std::runtime_error("the page took too long to lay out");
    if (process.HasFailed()) throw std::runtime_error("the page is too large or too intricate to show");
    // The process may have been the page's: its answer is checked as the page itself would be.
    co_return co_await OnWorker([bytes = output.Read(), width = source.viewWidth] {
        Page page = DecodePage(bytes);
        CheckPage(page, width);
        return page;
    });
}

}  // namespace selvik::web
