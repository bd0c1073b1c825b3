/*
 * Reads the settings file into a `Settings`, checks its web addresses and turns errors of the
 * asset code into `SettingError`, cutting each message before the part that may quote a value.
 */
#include "platform/device/settings.h"

#include <fmt/format.h>

#include "platform/assets/fields.h"
#include "platform/base/files.h"
#include "platform/base/immortal.h"
#include "platform/http/message.h"

namespace selvik {
namespace {

DataNode Parse(const std::string& yaml, const std::string& file) {
    try {
        auto document = DataNode::Parse(yaml, file);
        // The result is dropped; an `AssetError` from it is reworded below.
        document.Map();
        return document;
    } catch (const AssetError& error) {
        // After "file:line" the parser may quote the text, which may be a secret.
        const std::string_view message = error.what();
        // The search starts past the file name, which may hold ": " itself: "a.yaml:3: bad text"
        // is cut to "a.yaml:3".
        throw SettingError(fmt::format("{}: cannot be read; write each setting once, as name: \"value\"",
                                       message.substr(0, message.find(": ", file.size()))));
    }
}

/// Plain http is for the development server on this machine: anywhere else, anyone on the way could read and change it.
bool IsWebAddress(std::string_view text) {
    const auto origin = OriginOf(text);
    if (!origin || text.find_first_of(" \t\r\n") != text.npos) return false;
    return origin->scheme == "https" || IsLoopbackHost(origin->host);
}

}  // namespace

Settings& Settings::Current() { return Immortal<Settings>(); }

Settings Settings::Load(const std::filesystem::path& file) {
    const auto yaml = ReadFile(file);
    if (!yaml) throw SettingError(fmt::format("cannot read {}; name a settings file with --settings", file.string()));
    const auto document = Parse(*yaml, file);
    Settings settings;
    try {
        ReadValue(settings, document, {AssetStore::BuiltIn()});
        // Goes by the keys that the file has, so a missing address passes, as an empty one does.
        for (const auto& entry : document.Map())
            if (entry.key.ends_with("Url") && !entry.text.empty() && !IsWebAddress(entry.text))
                entry.Fail(
                    "expected an https:// address; http:// is only for a loopback host, since on a network "
                    "anyone on the way could read or change what it carries");
    } catch (const AssetError& error) {
        const std::string message = error.what();
        // `expected a number, not "abc"` becomes `expected a number`; a message without that part
        // stays whole, as `find` then gives `npos`.
        throw SettingError(message.substr(0, message.find(", not \"")));
    }
    return settings;
}

}  // namespace selvik
