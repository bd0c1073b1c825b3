#pragma once

#include <string>

namespace selvik::web {

/// The whole address that `reference` means on the page at `base`; empty when it means none.
std::string Resolve(const std::string& base, const std::string& reference);
/// Whether it is http or https.
bool IsWebAddress(const std::string& url);

std::string WithoutFragment(const std::string& url);
/// What follows "#", unescaped.
std::string FragmentOf(const std::string& url);

}  // namespace selvik::web
