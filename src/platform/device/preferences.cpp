/*
 * Keeps all preferences in one map in memory, which is read from the file on first use and written
 * back as a whole by `Save`. Each value is text behind a type byte, which `Set` adds and `Get`
 * checks and strips. All access to the map goes through `Locked`, so the functions may be called
 * from several threads.
 */
#include "platform/device/preferences.h"

#include <charconv>
#include <mutex>
#include <optional>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/device/data_folder.h"
#include "platform/device/internal/preference_file.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

/// The first byte of a stored value.
enum class Type : char { String = 's', Int = 'i', Bool = 'b' };

struct Store {
    PreferenceValues& Values() {
        // If the read throws, `values` stays empty and the next use tries again.
        if (!values) values = saved = ReadPreferenceFile(DataFolder::Path());
        return *values;
    }

    std::mutex mutex;
    std::optional<PreferenceValues> values;
    // What the file held after the last read or write; `Save` compares against it.
    PreferenceValues saved;
};

// The mutex is not recursive, so `work` must not call a function that locks again.
template <class Work>
auto Locked(Work work) {
    auto& store = Immortal<Store>();
    const std::scoped_lock lock(store.mutex);
    return work(store);
}

std::optional<std::string> Get(std::string_view key, Type type) {
    return Locked([&](Store& store) -> std::optional<std::string> {
        const auto& values = store.Values();
        const auto found = values.find(key);
        // With `Type::Int`, "i42" gives "42", while "s42" counts as missing.
        if (found == values.end() || !found->second.starts_with(static_cast<char>(type))) return {};
        return found->second.substr(1);
    });
}

void Set(std::string_view key, Type type, std::string_view text) {
    Locked([&](Store& store) { store.Values()[std::string(key)] = static_cast<char>(type) + std::string(text); });
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get(key, Type::String).value_or(std::string(fallback));
}

int Preferences::GetInt(std::string_view key, int fallback) {
    int value = fallback;
    // `from_chars` leaves `value` alone when it finds no number or one out of range, so the
    // fallback stands.
    if (const auto text = Get(key, Type::Int)) std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

bool Preferences::GetBool(std::string_view key, bool fallback) {
    const auto text = Get(key, Type::Bool);
    return text ? *text == "1" : fallback;
}

bool Preferences::Has(std::string_view key) {
    return Locked([&](Store& store) { return store.Values().contains(key); });
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, Type::String, value); }
void Preferences::SetInt(std::string_view key, int value) { Set(key, Type::Int, std::to_string(value)); }
void Preferences::SetBool(std::string_view key, bool value) { Set(key, Type::Bool, value ? "1" : "0"); }

void Preferences::Delete(std::string_view key) {
    Locked([&](Store& store) { store.Values().erase(std::string(key)); });
}

void Preferences::DeleteAll() {
    Locked([](Store& store) { store.Values().clear(); });
    // Outside the lambda, since `Save` takes the lock itself.
    Save();
}

bool Preferences::Save() {
    try {
        Locked([](Store& store) {
            if (!store.values || *store.values == store.saved) return;
            WritePreferenceFile(DataFolder::Path(), *store.values);
            // Reached only if the write did not throw; otherwise the difference remains for the
            // next `Save`.
            store.saved = *store.values;
        });
        return true;
    } catch (const std::runtime_error& error) {
        Log::Error(std::string("The preferences were not saved: ") + error.what());
        return false;
    }
}

void Preferences::Load() {
    Locked([](Store& store) {
        // `Values` reads only when this is empty.
        store.values.reset();
        store.Values();
    });
}

void Preferences::SaveOnPauseAndQuit() {
    for (const auto phase : {Frame::Phase::Pause, Frame::Phase::Quit}) Frame::On(phase, Save);
}

}  // namespace selvik
