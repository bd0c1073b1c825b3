// selvik-bench OUT.json [regex]: measures each figure, prints it beside its target and writes them all to OUT.json.

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include "figure.h"
#include "support/test_environment.h"

namespace selvik::bench {
namespace {

// Figures register from constructors at namespace scope, and the order of those across source
// files is not fixed. A static inside the function exists by the time the first of them needs it.
// The map also sorts the output by name.
std::map<std::string_view, const Figure*>& Figures() {
    static std::map<std::string_view, const Figure*> figures;
    return figures;
}

// The child measures and sends the number back through a pipe. An exception in `measure` ends the
// child with a non-zero status, which leaves the result empty and lets the parent go on with the
// next figure.
std::optional<double> MeasureInOwnProcess(const Figure& figure) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const TestEnvironment environment;
    // Text still in the buffer would otherwise be copied into the child by the fork.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const double value = figure.measure();
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // parent.
        _exit(write(ends[1], &value, sizeof value) == sizeof value ? 0 : 1);
    }
    close(ends[1]);
    int status = 1;
    double value = 0;
    // Waiting before reading cannot block the child, since eight bytes fit in the pipe's buffer.
    const bool measured = child > 0 && waitpid(child, &status, 0) == child && status == 0 &&
                          read(ends[0], &value, sizeof value) == sizeof value;
    close(ends[0]);
    return measured ? std::optional(value) : std::nullopt;
}

int Run(const char* outPath, const std::regex& filter) {
    std::vector<std::string> entries;
    bool broken = false;
    for (const auto& [name, figure] : Figures()) {
        if (!std::regex_search(name.begin(), name.end(), filter)) continue;
        const auto value = MeasureInOwnProcess(*figure);
        if (!value) {
            fmt::print("{:<34} could not be measured\n", name);
            broken = true;
            continue;
        }
        const auto [limit, isUpperLimit] = figure->target;
        const bool met = isUpperLimit ? *value <= limit : *value >= limit;
        fmt::print("{:<34} {:>10.3f}   {} {:<6} {}\n", name, *value, isUpperLimit ? "at most " : "at least", limit,
                   met ? "ok" : "MISSED");
        entries.push_back(fmt::format("  \"{}\": {}", name, *value));
    }
    std::ofstream(outPath) << fmt::format("{{\n{}\n}}\n", fmt::join(entries, ",\n"));
    // Only a figure that could not be measured makes the run fail; a missed target is just
    // printed.
    return broken ? 1 : 0;
}

}  // namespace

Figure::Figure(std::string_view name, Target target, double (*measure)())
    : name(name), target(target), measure(measure) {
    // The map keeps a pointer and a view of the name, so both must last as long as the program. A
    // second figure of the same name replaces the first.
    Figures()[name] = this;
}

}  // namespace selvik::bench

int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print(stderr, "usage: selvik-bench OUT.json [regex]\n");
        return 2;
    }
    return selvik::bench::Run(argv[1], std::regex(argc > 2 ? argv[2] : ""));
}
