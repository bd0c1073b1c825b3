#include "platform/web/layout_process.h"

#include <csignal>
#include <system_error>

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/files.h"
#include "platform/tasks/waits.h"
#include "platform/tasks/workers.h"

namespace selvik::web {
namespace {

/// Unlike a pipe, it never makes either side wait.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes = "") {
        if (pwrite(descriptor, bytes.data(), bytes.size(), 0) == std::ssize(bytes)) return;
        close(descriptor);
        throw std::runtime_error("there is no room to hand the page over");
    }
    ~MemoryFile() { close(descriptor); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Read() const {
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
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        char* const arguments[] = {program.data(), nullptr};
        const int error = posix_spawn(&id, program.c_str(), &actions, nullptr, arguments, environ);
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

    bool HasEnded() { return hasEnded = hasEnded || waitpid(id, &status, WNOHANG) != 0; }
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
    co_await Until([&] { return process.HasEnded(); });
    if (process.HasFailed()) throw std::runtime_error("the page is too large or too intricate to show");
    co_return co_await OnWorker([bytes = output.Read()] { return DecodePage(bytes); });
}

}  // namespace selvik::web
