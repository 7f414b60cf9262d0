#pragma once
// Character references of HTML text ("&amp;", "&eacute;", "&#8217;",
// "&#x2019;"), decoded to the characters they stand for. Text taken from a
// page (a link title) is decoded once here and escaped once where it is
// written, so it reads in the new page as it read in its own.

#include <string>
#include <string_view>

namespace tabulon {

// `text` with every reference decoded: the named references of HTML's
// Latin-1, symbol and punctuation sets, and decimal and hexadecimal numeric
// ones (a number that is no character, zero or a surrogate gives U+FFFD). A
// reference must end in ";"; anything else beginning with "&", and a name
// not known here, stays as it is.
std::wstring decode_html_references(std::wstring_view text);

}  // namespace tabulon
