/*
 * Flushes the usage log before reading its file, then makes text of each JSON line; ordered_json
 * keeps the parameters in the order written.
 */
#include "support/usage_events.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/device/usage_log.h"

namespace selvik {

std::vector<std::string> UsageEvents() {
    UsageLog::Flush();
    std::vector<std::string> events;
    std::ifstream file(UsageLog::File());
    for (std::string line; std::getline(file, line);) {
        const auto event = nlohmann::ordered_json::parse(line);
        events.push_back(event["event"].get<std::string>() + " " + event["parameters"].dump());
    }
    return events;
}

}  // namespace selvik
