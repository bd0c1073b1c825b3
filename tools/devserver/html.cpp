/*
 * Builds the HTML pages that the server shows in the app's web view. Escape turns plain text into
 * markup, Card, Paragraph and Button wrap it into fragments, and Page sets the joined fragments
 * into one document with the style inlined. Text is escaped once, at the point where it enters a
 * fragment, so finished fragments must be passed on as they are.
 */
#include "devserver/html.h"

#include <fmt/format.h>

namespace selvik::devserver::html {
namespace {

// Passed to the formatter as an argument, never as the format string, so its braces need no
// doubling.
constexpr std::string_view STYLE = R"(
html, body { margin: 0; background-color: #0b1026; }
body { color: #ffffff; font-family: "Noto Sans CJK JP", sans-serif; font-size: 15px; line-height: 1.7; }
.page { max-width: 640px; margin: 0 auto; padding: 20px 16px 32px; }
.brand { color: #3fe0f0; font-size: 12px; font-weight: bold; }
h1 { margin: 4px 0 20px; padding-left: 12px; border-left: 4px solid #ff4f9a; font-size: 22px; line-height: 1.4; }
.card { margin-bottom: 12px; padding: 16px 18px; border-radius: 14px; background-color: #1a2147; }
h2 { margin: 0; font-size: 16px; }
p { margin: 6px 0 0; color: #c9d0f0; }
a { color: #3fe0f0; text-decoration: none; }
.caption { color: #8f9ac8; font-size: 12px; }
.error { color: #ff8fbf; }
label { display: block; margin-top: 14px; color: #c9d0f0; }
input { display: block; box-sizing: border-box; width: 100%; padding: 12px; border: 1px solid #39437a;
        border-radius: 10px; background-color: #0b1026; color: #ffffff; font-size: 16px; }
.button { display: inline-block; margin-top: 16px; padding: 9px 28px; border: 0; border-radius: 22px;
          background-color: #ff4f9a; color: #ffffff; font-size: 15px; font-weight: bold; }
)";

}  // namespace

// Works byte by byte: "a<b" becomes "a&#60;b". The bytes of multi-byte UTF-8 letters never equal
// an ASCII one, so Japanese text passes through unchanged. Quotes are replaced too, because Button
// puts the result inside an attribute.
std::string Escape(std::string_view text) {
    std::string markup;
    for (const char letter : text) {
        if (letter == '\n')
            markup += "<br>";
        else if (std::string_view("&<>\"'").find(letter) != std::string_view::npos)
            markup += fmt::format("&#{};", static_cast<int>(letter));
        else
            markup += letter;
    }
    return markup;
}

// `content` goes in unescaped, so plain text must come through Paragraph first. An empty caption
// still leaves its empty div.
std::string Card(std::string_view heading, std::string_view content, std::string_view caption) {
    return fmt::format(R"(<div class="card"><div class="caption">{}</div><h2>{}</h2>{}</div>)", Escape(caption),
                       Escape(heading), content);
}

std::string Paragraph(std::string_view text) { return "<p>" + Escape(text) + "</p>"; }

std::string Button(std::string_view label, std::string_view address) {
    return fmt::format(R"(<a class="button" href="{}">{}</a>)", Escape(address), Escape(label));
}

Reply Page(std::string_view title, std::string_view content, int status) {
    return {status, "text/html; charset=utf-8",
            fmt::format(R"(<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>{0} | Selvik</title><style>{1}</style></head>
<body><div class="page"><div class="brand">SELVIK</div><h1>{0}</h1>{2}</div></body></html>
)",
                        Escape(title), STYLE, content)};
}

}  // namespace selvik::devserver::html
