#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace selvik::devserver {

using Json = nlohmann::json;

/// SQLite with JSON values. A row is an object by column name, and a BOOLEAN column reads as a boolean.
class Database {
public:
    using Values = std::initializer_list<Json>;

    explicit Database(const std::filesystem::path& file);

    /// Runs `work` alone among all threads. When it throws, nothing that it wrote is kept.
    void Transact(const std::function<void()>& work);

    void RunScript(const char* statements);
    std::vector<Json> Rows(const std::string& statement, Values values = {});
    void Run(const std::string& statement, Values values = {}) { Rows(statement, values); }
    /// The first row, or null.
    Json Row(const std::string& statement, Values values = {});
    /// The value of a query for one integer; 0 when there is none.
    std::int64_t Number(const std::string& statement, Values values = {});

private:
    [[noreturn]] void Fail() const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle;
    std::mutex mutex;
};

}  // namespace selvik::devserver
