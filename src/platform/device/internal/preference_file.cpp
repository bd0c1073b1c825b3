#include "platform/device/internal/preference_file.h"

#include <memory>

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/crypto/cipher.h"

namespace selvik {
namespace {

namespace fs = std::filesystem;

constexpr const char* DATABASE_FILE = "preferences.db";
constexpr const char* DAMAGED_FILE = "preferences.damaged";
constexpr const char* KEY_FILE = "preferences.key";
/// For a second copy of the app that is saving.
constexpr int LOCK_PATIENCE_MILLISECONDS = 2000;

struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Database {
public:
    explicit Database(const fs::path& file) : file(file) {
        // SQLite would let everyone read a file of its own making. Its journal takes the mode of this one.
        if (!exists(file)) WriteFileAtomically(file, "");
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        connection.reset(opened);
        Check(result);
        sqlite3_busy_timeout(opened, LOCK_PATIENCE_MILLISECONDS);
        // The key stays after a logout, so what is deleted must really be gone.
        Run("PRAGMA secure_delete = ON");
        Run("CREATE TABLE IF NOT EXISTS preferences (name BLOB PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID");
    }

    /// Gives the first two columns of the rows.
    PreferenceValues Run(const char* sql, std::initializer_list<std::string_view> parameters = {}) {
        sqlite3_stmt* row = nullptr;
        Check(sqlite3_prepare_v2(connection.get(), sql, -1, &row, nullptr));
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(row, sqlite3_finalize);
        int index = 0;
        for (const auto bytes : parameters)
            Check(sqlite3_bind_blob64(row, ++index, bytes.data(), bytes.size(), SQLITE_STATIC));
        PreferenceValues rows;
        while (Check(sqlite3_step(row)) == SQLITE_ROW) rows.emplace(Column(row, 0), Column(row, 1));
        return rows;
    }

private:
    static std::string Column(sqlite3_stmt* row, int index) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, index));
        return bytes ? std::string(bytes, sqlite3_column_bytes(row, index)) : "";
    }

    int Check(int result) const {
        if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
        const auto message = fmt::format("{}: {}", file.string(), sqlite3_errstr(result));
        // Our statements are fixed, so a plain error means that the table is not ours.
        if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) throw Damaged(message);
        throw std::runtime_error(message);
    }

    fs::path file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection{nullptr, sqlite3_close};
};

std::string InstallationKey(const fs::path& folder) {
    if (auto key = ReadFile(folder / KEY_FILE); key && key->size() == SEALING_KEY_SIZE) return *key;
    auto key = RandomBytes(SEALING_KEY_SIZE);
    WriteFileAtomically(folder / KEY_FILE, key);
    return key;
}

template <class Work>
auto WithDatabase(const fs::path& folder, Work work) {
    const auto attempt = [&] { return work(Database(folder / DATABASE_FILE), InstallationKey(folder)); };
    try {
        return attempt();
    } catch (const Damaged& damage) {
        Log::Warning(fmt::format("The preferences are damaged ({}); set aside as {}", damage.what(), DAMAGED_FILE));
        fs::rename(folder / DATABASE_FILE, folder / DAMAGED_FILE);
    }
    return attempt();
}

}  // namespace

PreferenceValues ReadPreferenceFile(const fs::path& folder) {
    return WithDatabase(folder, [](Database database, const std::string& key) {
        auto values = database.Run("SELECT name, value FROM preferences");
        for (auto& [name, value] : values) {
            auto plain = Unseal(key, name, value);
            if (!plain) throw Damaged("a value does not fit the key");
            value = std::move(*plain);
        }
        return values;
    });
}

void WritePreferenceFile(const fs::path& folder, const PreferenceValues& values) {
    WithDatabase(folder, [&](Database database, const std::string& key) {
        database.Run("BEGIN IMMEDIATE");
        database.Run("DELETE FROM preferences");
        for (const auto& [name, value] : values)
            database.Run("INSERT INTO preferences VALUES (?, ?)", {name, Seal(key, name, value)});
        database.Run("COMMIT");
    });
    // Emptying the store is a logout, and the copy that was set aside may hold tokens too.
    if (values.empty()) fs::remove(folder / DAMAGED_FILE);
}

}  // namespace selvik
