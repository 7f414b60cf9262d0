/*
 * Decodes HTML character references in wide text in one left-to-right pass. Text between
 * ampersands is copied as is. Each "&...;" body is either looked up in the sorted kNamed table by
 * binary search or handed to numeric_character. A zero from either path means no reference: the
 * ampersand is copied and scanning resumes just after it. Output is never scanned again, so
 * "&amp;amp;" gives "&amp;".
 */
#include "engine/html_references.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "base/wide_string.h"

namespace tabulon {

namespace {

struct named_reference {
  std::wstring_view name;
  char32_t code;
};

// Sorted by name (code values of the characters), for a binary search.
constexpr named_reference kNamed[] = {
    {L"AElig", 0x00C6},  {L"Aacute", 0x00C1}, {L"Acirc", 0x00C2},  {L"Agrave", 0x00C0},
    {L"Aring", 0x00C5},  {L"Atilde", 0x00C3}, {L"Auml", 0x00C4},   {L"Ccedil", 0x00C7},
    {L"Dagger", 0x2021}, {L"ETH", 0x00D0},    {L"Eacute", 0x00C9}, {L"Ecirc", 0x00CA},
    {L"Egrave", 0x00C8}, {L"Euml", 0x00CB},   {L"Iacute", 0x00CD}, {L"Icirc", 0x00CE},
    {L"Igrave", 0x00CC}, {L"Iuml", 0x00CF},   {L"Ntilde", 0x00D1}, {L"OElig", 0x0152},
    {L"Oacute", 0x00D3}, {L"Ocirc", 0x00D4},  {L"Ograve", 0x00D2}, {L"Oslash", 0x00D8},
    {L"Otilde", 0x00D5}, {L"Ouml", 0x00D6},   {L"Prime", 0x2033},  {L"Scaron", 0x0160},
    {L"THORN", 0x00DE},  {L"Uacute", 0x00DA}, {L"Ucirc", 0x00DB},  {L"Ugrave", 0x00D9},
    {L"Uuml", 0x00DC},   {L"Yacute", 0x00DD}, {L"Yuml", 0x0178},   {L"aacute", 0x00E1},
    {L"acirc", 0x00E2},  {L"acute", 0x00B4},  {L"aelig", 0x00E6},  {L"agrave", 0x00E0},
    {L"amp", 0x0026},    {L"apos", 0x0027},   {L"aring", 0x00E5},  {L"asymp", 0x2248},
    {L"atilde", 0x00E3}, {L"auml", 0x00E4},   {L"bdquo", 0x201E},  {L"brvbar", 0x00A6},
    {L"bull", 0x2022},   {L"ccedil", 0x00E7}, {L"cedil", 0x00B8},  {L"cent", 0x00A2},
    {L"circ", 0x02C6},   {L"copy", 0x00A9},   {L"curren", 0x00A4}, {L"dagger", 0x2020},
    {L"darr", 0x2193},   {L"deg", 0x00B0},    {L"divide", 0x00F7}, {L"eacute", 0x00E9},
    {L"ecirc", 0x00EA},  {L"egrave", 0x00E8}, {L"emsp", 0x2003},   {L"ensp", 0x2002},
    {L"eth", 0x00F0},    {L"euml", 0x00EB},   {L"euro", 0x20AC},   {L"fnof", 0x0192},
    {L"frac12", 0x00BD}, {L"frac14", 0x00BC}, {L"frac34", 0x00BE}, {L"ge", 0x2265},
    {L"gt", 0x003E},     {L"harr", 0x2194},   {L"hellip", 0x2026}, {L"iacute", 0x00ED},
    {L"icirc", 0x00EE},  {L"iexcl", 0x00A1},  {L"igrave", 0x00EC}, {L"infin", 0x221E},
    {L"iquest", 0x00BF}, {L"iuml", 0x00EF},   {L"laquo", 0x00AB},  {L"larr", 0x2190},
    {L"ldquo", 0x201C},  {L"le", 0x2264},     {L"lrm", 0x200E},    {L"lsaquo", 0x2039},
    {L"lsquo", 0x2018},  {L"lt", 0x003C},     {L"macr", 0x00AF},   {L"mdash", 0x2014},
    {L"micro", 0x00B5},  {L"middot", 0x00B7}, {L"minus", 0x2212},  {L"nbsp", 0x00A0},
    {L"ndash", 0x2013},  {L"ne", 0x2260},     {L"not", 0x00AC},    {L"ntilde", 0x00F1},
    {L"oacute", 0x00F3}, {L"ocirc", 0x00F4},  {L"oelig", 0x0153},  {L"ograve", 0x00F2},
    {L"ordf", 0x00AA},   {L"ordm", 0x00BA},   {L"oslash", 0x00F8}, {L"otilde", 0x00F5},
    {L"ouml", 0x00F6},   {L"para", 0x00B6},   {L"permil", 0x2030}, {L"plusmn", 0x00B1},
    {L"pound", 0x00A3},  {L"prime", 0x2032},  {L"quot", 0x0022},   {L"raquo", 0x00BB},
    {L"rarr", 0x2192},   {L"rdquo", 0x201D},  {L"reg", 0x00AE},    {L"rlm", 0x200F},
    {L"rsaquo", 0x203A}, {L"rsquo", 0x2019},  {L"sbquo", 0x201A},  {L"scaron", 0x0161},
    {L"sect", 0x00A7},   {L"shy", 0x00AD},    {L"sup1", 0x00B9},   {L"sup2", 0x00B2},
    {L"sup3", 0x00B3},   {L"szlig", 0x00DF},  {L"thinsp", 0x2009}, {L"thorn", 0x00FE},
    {L"tilde", 0x02DC},  {L"times", 0x00D7},  {L"trade", 0x2122},  {L"uacute", 0x00FA},
    {L"uarr", 0x2191},   {L"ucirc", 0x00FB},  {L"ugrave", 0x00F9}, {L"uml", 0x00A8},
    {L"uuml", 0x00FC},   {L"yacute", 0x00FD}, {L"yen", 0x00A5},    {L"yuml", 0x00FF},
    {L"zwj", 0x200D},    {L"zwnj", 0x200C},
};

// Bodies longer than this are not looked up at all; every name in kNamed has six letters or fewer,
// so this only spares the search.
constexpr size_t kLongestName = 8;

// The character `digits` (decimal or, with `hex`, hexadecimal) stands for;
// U+FFFD for none.
char32_t numeric_character(std::wstring_view digits, bool hex) {
  // Zero, not U+FFFD, is the no-reference answer: "&#;" and "&#x;" arrive here empty and stay as
  // text.
  if (digits.empty()) return 0;
  uint32_t value = 0;
  for (const wchar_t c : digits) {
    uint32_t digit;
    if (c >= L'0' && c <= L'9') {
      digit = static_cast<uint32_t>(c - L'0');
    } else if (hex && c >= L'a' && c <= L'f') {
      digit = static_cast<uint32_t>(c - L'a' + 10);
    } else if (hex && c >= L'A' && c <= L'F') {
      digit = static_cast<uint32_t>(c - L'A' + 10);
    } else {
      return 0;  // not a number: no reference at all
    }
    value = value * (hex ? 16 : 10) + digit;
    // Past U+10FFFF the value is pinned at 0x110000, so the next step is at most 0x110000 * 16 +
    // 15 = 17825807, inside uint32_t. Twenty decimal nines therefore still end out of range.
    if (value > 0x10FFFF) value = 0x110000;  // stays out of range, without overflow
  }
  // Zero, values above U+10FFFF and surrogates D800 to DFFF are valid digits but no character, so
  // they become U+FFFD instead of staying as text.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  return value;
}

}  // namespace

std::wstring decode_html_references(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t amp = text.find(L'&', i);
    if (amp == std::wstring_view::npos) break;
    out.append(text.substr(i, amp - i));
    i = amp + 1;
    // The body runs to the next ";" after the ampersand. Without one, or for "&;", only the
    // ampersand is copied and the search resumes at the following character.
    const size_t semi = text.find(L';', i);
    if (semi == std::wstring_view::npos || semi == i) {
      out.push_back(L'&');
      continue;
    }
    const std::wstring_view body = text.substr(i, semi - i);
    char32_t c = 0;
    if (body[0] == L'#') {
      // "x" and "X" both mark hexadecimal, and the digits begin after the marker.
      const bool hex = body.size() > 1 && (body[1] == L'x' || body[1] == L'X');
      c = numeric_character(body.substr(hex ? 2 : 1), hex);
    } else if (body.size() <= kLongestName) {
      // The comparator orders by wchar_t values, as kNamed is sorted, so "Auml" precedes "aacute"
      // ('A' is 0x41, 'a' 0x61).
      const auto* found = std::lower_bound(
          std::begin(kNamed), std::end(kNamed), body,
          [](const named_reference& r, std::wstring_view name) { return r.name < name; });
      // lower_bound returns the first name not less than the body, so equality is checked; an
      // unknown name such as "ampx" lands on "apos" and is rejected.
      if (found != std::end(kNamed) && found->name == body) c = found->code;
    }
    // This covers both unknown names and digits that are no number. Because i stays just after the
    // ampersand, the body is copied as plain text on the next pass.
    if (c == 0) {
      out.push_back(L'&');  // not a reference: the text stays as it was
      continue;
    }
    // Code points above U+FFFF are accepted; the test expects "&#x1F600;" to equal L"\U0001F600".
    append_code_point(out, c);
    i = semi + 1;
  }
  // Copies whatever follows the last reference or unmatched ampersand; std::min keeps the start
  // within the text.
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

}  // namespace tabulon
