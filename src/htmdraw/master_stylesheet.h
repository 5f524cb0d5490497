// The master stylesheet of htmDraw: the few defaults of HTML that the
// information panel's pages rely on (the library brings none of its own).
#pragma once

namespace roundup::htmdraw {

// Loaded once into the shared context, so a change here affects every page. Order matters: the
// first rule makes table, tr, td and th blocks, and later rules of equal weight turn them into
// table parts; moved to the end, it would stack the cells as blocks. Sizes in em build on the font
// size: with the default of 16 px an h1 is 32 px high, with margins of about 21 px. The text must
// not contain a closing parenthesis followed by a double quote, which would end the raw string.
inline constexpr const char* kMasterStylesheet = R"(
html, address, blockquote, body, center, div, form, h1, h2, h3, h4, h5, h6, hr, ol, p, pre, ul,
dl, dt, dd, table, tr, td, th { display: block; }
html { font-family: "Times New Roman"; }
head, style, script, title, meta, link { display: none; }
br { display: block; }
body { margin: 8px; }
p, ul, ol, dl, blockquote { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4, h5, h6 { margin: 1.12em 0; font-weight: bold; }
center { text-align: center; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
pre, tt, code, kbd, samp { font-family: "Courier New"; }
pre { white-space: pre; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
ul, ol { padding-left: 40px; }
li { display: list-item; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: middle; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
hr { border: 1px inset; margin: .5em auto; }
a { color: #0000EE; text-decoration: underline; }
)";

}  // namespace roundup::htmdraw
