// selvik-page: reads a page's source from standard input, and writes the laid-out page to standard output.

#include <fstream>
#include <iostream>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/web/internal/sandbox.h"
#include "platform/web/internal/typesetter.h"

// A sanitizer reserves terabytes of address space, and needs more of it to write its report: a cap on the address
// space would leave it no room, and it would wait for ever on itself. It watches the memory in use instead.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SELVIK_SANITIZER_WATCHES_MEMORY
extern "C" const char* __asan_default_options() { return "hard_rss_limit_mb=1536"; }
#elif __has_feature(thread_sanitizer)
#define SELVIK_SANITIZER_WATCHES_MEMORY
extern "C" const char* __tsan_default_options() { return "hard_rss_limit_mb=1536"; }
#endif
#endif

namespace {

[[maybe_unused]] constexpr rlim_t MAX_MEMORY = 512 << 20;
constexpr rlim_t MAX_OUTPUT = 16 << 20;
constexpr rlim_t MAX_SECONDS = 4;

void Limit(int resource, rlim_t amount) {
    const rlimit limit{amount, amount};
    setrlimit(resource, &limit);
}

/// Counts from what the process has used so far.
void LimitResources() {
    rlim_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
#ifndef SELVIK_SANITIZER_WATCHES_MEMORY
    Limit(RLIMIT_AS, pages * getpagesize() + MAX_MEMORY);
#endif
    Limit(RLIMIT_CPU, std::clock() / CLOCKS_PER_SEC + MAX_SECONDS);
    Limit(RLIMIT_FSIZE, MAX_OUTPUT);
    // A crash here is an answer, and no reason for a core dump.
    prctl(PR_SET_DUMPABLE, 0);
}

}  // namespace

int main() {
    using namespace selvik::web;
    try {
        const PageSource source = DecodeSource(std::string(std::istreambuf_iterator<char>(std::cin), {}));
        // Finding the fonts can take long on a new machine, and is not the page's fault.
        Typeset({.html = "あ", .viewWidth = 100, .viewHeight = 100});
        LimitResources();
        // Whatever a page may do to litehtml, it does with no more than this.
        EnterSandbox();
        std::cout << Encode(Typeset(source)) << std::flush;
        _exit(0);
    } catch (const std::exception& error) {
        std::cerr << "selvik-page: " << error.what() << '\n';
        _exit(1);
    }
}
