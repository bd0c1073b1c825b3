/*
 * Keeps the current content title in one shared value, in lower case, and reads the installed
 * title only when that value is empty. Changing to an empty name clears the value, so the next
 * read goes back to the installed file.
 */
#include "core/content/ip_define.h"

#include "core/util/string_extensions.h"
#include "platform/assets/asset_store.h"
#include "platform/base/files.h"
#include "platform/base/immortal.h"
#include "platform/text/pieces.h"
#include "platform/text/unicode.h"

namespace selvik::IPDefine {
namespace {

struct State {
    std::string currentIP;
};

std::string InstalledTitle() {
    const auto title = Unicode::ToLower(Trim(AssetStore::BuiltIn().Read("ip").value_or("")));
    // A missing file reads as an empty name. A name that fails the check gives way to "corvi".
    return IsValidIPName(title) ? title : "corvi";
}

}  // namespace

std::string GetIPName() {
    auto& currentIP = Immortal<State>().currentIP;
    if (currentIP.empty()) currentIP = InstalledTitle();
    return currentIP;
}

std::string GetIPNameCamel() { return StringExtensions::FirstToUpper(GetIPName()); }

void ChangeCurrentIPName(std::string_view name) {
    if (!name.empty() && !IsValidIPName(name)) throw std::invalid_argument("not a content title: " + std::string(name));
    Immortal<State>().currentIP = Unicode::ToLower(name);
}

bool IsValidIPName(std::string_view name) { return IsSafeRelativePath(name) && name.find_first_of("/,") == name.npos; }

}  // namespace selvik::IPDefine
