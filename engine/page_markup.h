#pragma once
// page_markup: the small text helpers that every part of page assembly
// (engine/page_*.cpp and the anchor table) writes its markup with.

#include <cstdint>
#include <string>

#include "base/build_settings.h"

namespace tabulon {

// True for the XHTML document types: the page is an XML document in the
// XHTML namespace.
inline bool is_xhtml_doctype(int32_t doctype) {
  return doctype == doctype_xhtml_transitional || doctype == doctype_xhtml_strict;
}

// True when empty elements are written closed ("<col />", "<br />"): the
// XHTML document types and HTML 5, whose parsers take either form.
inline bool writes_closed_elements(int32_t doctype) {
  return is_xhtml_doctype(doctype) || doctype == doctype_html_5;
}

// " " + text when the text is not empty, else nothing: the script sections
// that are attribute text are written this way.
inline std::wstring spaced(const std::wstring& text) {
  return text.empty() ? std::wstring() : L" " + text;
}

}  // namespace tabulon
