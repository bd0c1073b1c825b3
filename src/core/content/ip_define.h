#pragma once

#include <string>
#include <string_view>

/// The current content title: the performer group whose content is shown. Main thread only.
namespace selvik::IPDefine {

/// In lower case: "corvi". Until it is changed, it is the one that the installed file "ip" names.
std::string GetIPName();
/// As its folder is named: "Corvi".
std::string GetIPNameCamel();
/// An empty name goes back to the installed title. Throws `std::invalid_argument` for any other that is not valid.
void ChangeCurrentIPName(std::string_view name);

/// A title names a folder and goes into a list, so it is one plain path component without a comma.
bool IsValidIPName(std::string_view name);

}  // namespace selvik::IPDefine
