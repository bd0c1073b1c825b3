/*
 * Wraps one SQLite connection so that callers pass and get JSON values. RunScript takes plain
 * statements, while Run, Row and Number go through Rows, which prepares, binds, steps and
 * collects. A failed SQLite call there ends in Fail, which throws the connection's message.
 * Transact holds the mutex around a whole unit of work; the other methods take no lock themselves.
 */
#include "devserver/database.h"

#include <sqlite3.h>

namespace selvik::devserver {
namespace {

int Bind(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.is_null()) return sqlite3_bind_null(statement, index);
    if (value.is_boolean()) return sqlite3_bind_int(statement, index, value.get<bool>());
    if (value.is_number()) return sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
    // The text is bound without a copy, so the JSON value must outlive the statement. Rows keeps
    // to this: its values live in the caller until it returns.
    const auto& text = value.get_ref<const std::string&>();
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

Json Column(sqlite3_stmt* statement, int index) {
    const int type = sqlite3_column_type(statement, index);
    if (type == SQLITE_NULL) return nullptr;
    if (type != SQLITE_INTEGER) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return std::string(text, sqlite3_column_bytes(statement, index));
    }
    const std::int64_t number = sqlite3_column_int64(statement, index);
    // A computed column has no declared type, so EXISTS (...) reads as the number 0 or 1, not as a
    // boolean.
    const char* declared = sqlite3_column_decltype(statement, index);
    return declared && std::string_view(declared) == "BOOLEAN" ? Json(number != 0) : Json(number);
}

}  // namespace

Database::Database(const std::filesystem::path& file) : handle(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // Owned before the check, so that a failed open is closed too and Fail can read its message.
    handle.reset(opened);
    if (result != SQLITE_OK) Fail();
    // Survives a killed process, and never waits for the disk.
    RunScript("PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
}

void Database::Transact(const std::function<void()>& work) {
    // The mutex is not recursive, so the work must not call Transact again.
    const std::scoped_lock lock(mutex);
    RunScript("BEGIN");
    try {
        work();
        RunScript("COMMIT");
    } catch (...) {
        // Not through RunScript, whose throw would replace the error that caused the rollback.
        sqlite3_exec(handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::RunScript(const char* statements) {
    if (sqlite3_exec(handle.get(), statements, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

std::vector<Json> Database::Rows(const std::string& statement, Values values) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle.get(), statement.c_str(), -1, &prepared, nullptr) != SQLITE_OK) Fail();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);
    for (int index = 0; const Json& value : values)
        if (Bind(prepared, ++index, value) != SQLITE_OK) Fail();

    std::vector<Json> rows;
    for (int result; (result = sqlite3_step(prepared)) != SQLITE_DONE;) {
        if (result != SQLITE_ROW) Fail();
        Json& row = rows.emplace_back();
        for (int index = 0; index < sqlite3_column_count(prepared); ++index)
            row[sqlite3_column_name(prepared, index)] = Column(prepared, index);
    }
    return rows;
}

Json Database::Row(const std::string& statement, Values values) {
    auto rows = Rows(statement, values);
    return rows.empty() ? Json() : std::move(rows.front());
}

std::int64_t Database::Number(const std::string& statement, Values values) {
    const Json row = Row(statement, values);
    // An aggregate such as max(id) over an empty table gives a row that holds null, which also
    // counts as 0.
    return row.is_null() || row.front().is_null() ? 0 : row.front().get<std::int64_t>();
}

void Database::Fail() const { throw std::runtime_error(sqlite3_errmsg(handle.get())); }

}  // namespace selvik::devserver
