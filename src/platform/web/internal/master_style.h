#pragma once

namespace selvik::web {

/// What elements look like before a page says anything. litehtml brings no such sheet.
constexpr const char* MASTER_STYLE = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, pre, hr, blockquote, address, center, form, fieldset,
article, aside, section, nav, main, header, footer, figure, figcaption, details, summary { display: block }
head, link, meta, style, script, title, base, template, input, select, textarea, [hidden] { display: none }
html { width: 100%; height: 100%; position: relative; line-height: 1.5 }
body { margin: 8px }
p, ul, ol, dl, pre { margin: 1em 0 }
blockquote, figure { margin: 1em 24px }
dd { margin-left: 24px }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
h1 { font-size: 2em; margin: 0.67em 0 }
h2 { font-size: 1.5em; margin: 0.83em 0 }
h3 { font-size: 1.17em; margin: 1em 0 }
h4, h5, h6 { margin: 1.33em 0 }
i, em, cite { font-style: italic }
u, ins { text-decoration: underline }
s, del, strike { text-decoration: line-through }
small, sub, sup, rt { font-size: 0.8em }
sub { vertical-align: sub }
sup { vertical-align: super }
pre, code, kbd, samp, tt { font-family: monospace }
pre { white-space: pre-wrap }
center, th, caption { text-align: center }
a[href] { color: #1a5fd0; text-decoration: underline }
br { display: inline-block }
img { display: inline-block; max-width: 100% }
hr { margin: 0.5em 0; border-top: 1px solid #999999 }
ul, ol { padding-left: 28px }
ul { list-style-type: disc }
ol { list-style-type: decimal }
li { display: list-item }
li ul, li ol { margin: 0 }
table { display: table; border-collapse: separate; border-spacing: 2px }
caption { display: table-caption }
thead { display: table-header-group }
tbody { display: table-row-group }
tfoot { display: table-footer-group }
tr { display: table-row }
td, th { display: table-cell; padding: 2px; vertical-align: middle }
)";

}  // namespace selvik::web
