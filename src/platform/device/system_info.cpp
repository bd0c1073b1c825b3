/*
 * Fills a `SystemInfo` from the text files in which Linux describes the machine, with a fallback
 * for each one that is missing or empty.
 */
#include "platform/device/system_info.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

namespace selvik {
namespace {

constexpr const char* UNKNOWN = "unknown";

/// The rest of the first line that starts with `label`, without the separator and quotes.
std::optional<std::string> Value(const std::filesystem::path& file, std::string_view label = "") {
    constexpr const char* DECORATION = " \t:=\"'";
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        // An empty label fits every line, so the first one with content counts.
        if (!line.starts_with(label)) continue;
        // `PRETTY_NAME="Linux 1"` gives `Linux 1`; a line with nothing after its label is passed
        // over.
        const auto first = line.find_first_not_of(DECORATION, label.size());
        if (first != line.npos) return line.substr(first, line.find_last_not_of(DECORATION) + 1 - first);
    }
    return {};
}

int Number(const std::optional<std::string>& text, int divisor = 1) {
    // `strtoll` stops at the first character that is no digit: "16384000 kB" by 1024 gives 16000,
    // and "2400.5" gives 2400.
    return text ? static_cast<int>(std::strtoll(text->c_str(), nullptr, 10) / divisor) : 0;
}

}  // namespace

const SystemInfo& SystemInfo::Current() {
    static const SystemInfo current = Read("/");
    return current;
}

SystemInfo SystemInfo::Read(const std::filesystem::path& root) {
    const auto processors = root / "proc/cpuinfo";
    // A virtual machine has no rated frequency, only the present one.
    const auto ratedKilohertz = Value(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // The processor count is the running machine's, whatever `root` is, and may be 0.
    return {
        .deviceModel = Value(root / "sys/class/dmi/id/product_name").value_or(UNKNOWN),
        .operatingSystem = Value(root / "etc/os-release", "PRETTY_NAME").value_or("Linux"),
        .memoryMegabytes = Number(Value(root / "proc/meminfo", "MemTotal"), 1024),
        .processorType = Value(processors, "model name").value_or(UNKNOWN),
        .processorCount = static_cast<int>(std::thread::hardware_concurrency()),
        .processorMegahertz = ratedKilohertz ? Number(ratedKilohertz, 1000) : Number(Value(processors, "cpu MHz")),
    };
}

}  // namespace selvik
