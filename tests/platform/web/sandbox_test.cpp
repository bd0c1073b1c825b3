/*
 * Runs a function in a death-test child that enters the sandbox, tries what must be refused, and
 * then does the work that must still succeed. The verdict comes back as the exit code: 1 with a
 * line on stderr at the first broken expectation, 0 at the end. What the work needs from outside,
 * the path and the descriptor for the answer, is prepared before EnterSandbox.
 */
#include "platform/web/internal/sandbox.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace selvik::web {
namespace {

/// What code that a page has taken over would try, each with what a page's layout does need.
void PlayTheAttacker(const std::filesystem::path& folder) {
    // Leaves at once without running destructors or exit handlers, so the first broken expectation
    // decides the exit code.
    const auto expect = [](bool isSo, const char* what) {
        if (isSo) return;
        std::cerr << "in the sandbox: " << what << '\n';
        std::_Exit(1);
    };
    const std::string planted = folder / "planted";
    // Opened before the sandbox and written after it, as a descriptor that is already held must
    // stay usable.
    const int answer = memfd_create("answer", 0);
    EnterSandbox();

    expect(open(planted.c_str(), O_WRONLY | O_CREAT, 0600) < 0, "a file was made");
    expect(open("/proc/self/maps", O_RDWR) < 0, "a file was opened to write");
    expect(socket(AF_INET, SOCK_STREAM, 0) < 0 && socket(AF_UNIX, SOCK_STREAM, 0) < 0, "a socket was made");
    const pid_t child = fork();
    // Were fork to succeed, the child would leave here and the parent would report it.
    if (child == 0) std::_Exit(0);
    expect(child < 0, "a process was started");
    char* const arguments[] = {const_cast<char*>("/bin/true"), nullptr};
    execv("/bin/true", arguments);
    // Signal 0 sends nothing and just asks whether a signal would be allowed; process 0 means the
    // caller's whole group.
    expect(kill(getppid(), 0) < 0 && kill(0, 0) < 0, "another process could be signalled");
    char typed = 'x';
    expect(ioctl(STDERR_FILENO, TIOCSTI, &typed) < 0, "something was typed at a terminal");
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    expect(setrlimit(RLIMIT_AS, &unlimited) < 0, "a limit was lifted");
    expect(prctl(PR_SET_DUMPABLE, 1) < 0, "the process could be made dumpable");

    // The honest work: memory, threads, reading a file, writing the answer.
    std::vector<char> memory(64 << 20, 1);
    // The vector is filled with ones, so the thread must store 2; join makes the result visible
    // before it is read.
    int sum = 0;
    std::thread([&] { sum = memory.back() + 1; }).join();
    expect(sum == 2, "a thread did not run");
    // The same path was refused with O_RDWR above, so reading and writing are told apart.
    const int maps = open("/proc/self/maps", O_RDONLY);
    char byte = 0;
    expect(maps >= 0 && read(maps, &byte, 1) == 1, "a file could not be read");
    expect(write(answer, "ok", 2) == 2, "the answer could not be written");
    std::_Exit(0);
}

TEST(PageSandbox, LeavesCodeThatAPageHasTakenOverOnlyItsOwnWork) {
    // This style starts the test program anew for the child instead of continuing in a fork of a
    // process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TempFolder folder;
    EXPECT_EXIT(PlayTheAttacker(folder.Path()), testing::ExitedWithCode(0), "");
    EXPECT_FALSE(exists(folder / "planted"));
}

}  // namespace
}  // namespace selvik::web
