#include "platform/device/usage_log.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/base/immortal.h"
#include "platform/base/iso8601.h"
#include "platform/device/data_folder.h"

namespace selvik::UsageLog {
namespace {

using Json = nlohmann::ordered_json;

struct Identity {
    std::string userId;
};

void SetAsideWhenFull(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size >= MAX_FILE_BYTES) std::filesystem::rename(file, file.string() + ".old", error);
}

}  // namespace

std::filesystem::path File() { return DataFolder::Path() / "analytics.jsonl"; }

void SetUserId(std::string userId) { Immortal<Identity>().userId = std::move(userId); }

void Record(std::string_view event, std::initializer_list<Parameter> parameters) {
    Json line = {{"time", FormatIso8601(Clock::UtcNow())}, {"user_id", Immortal<Identity>().userId}, {"event", event}};
    auto& values = line["parameters"] = Json::object();
    for (const auto& parameter : parameters)
        values[std::string(parameter.name)] =
            std::visit([](const auto& value) { return Json(value); }, parameter.value);

    const auto file = File();
    SetAsideWhenFull(file);
    std::ofstream(file, std::ios::app) << line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace selvik::UsageLog
