#pragma once

#include <string>
#include <string_view>

#include "devserver/http.h"

namespace selvik::devserver::html {

/// Text as markup that shows it literally, line breaks included.
std::string Escape(std::string_view text);
/// `content` is markup; `heading` and `caption` are text.
std::string Card(std::string_view heading, std::string_view content, std::string_view caption = "");
std::string Paragraph(std::string_view text);
std::string Button(std::string_view label, std::string_view address);
/// A whole page in the app's look, with nothing that the in-app web view cannot draw.
Reply Page(std::string_view title, std::string_view content, int status = 200);

}  // namespace selvik::devserver::html
