#pragma once

#include <string>

namespace selvik::web {

/// The whole address that `reference` means on the page at `base`; empty when it means none.
std::string Resolve(const std::string& base, const std::string& reference);
/// Whether it is http or https.
bool IsWebAddress(const std::string& url);

/// "scheme://host:port" of a web address, with the port that its scheme implies when it names none; empty for
/// any other address. Two pages are of one site when these are the same.
std::string OriginOf(const std::string& url);

bool IsMailLink(const std::string& url);
/// The link with only its address and subject, so that a page cannot have the mail app attach a file, add readers or
/// write the text. Empty when its address is none that a mail app should be handed.
std::string PlainMailLink(const std::string& url);

std::string WithoutFragment(const std::string& url);
/// What follows "#", unescaped.
std::string FragmentOf(const std::string& url);

}  // namespace selvik::web
