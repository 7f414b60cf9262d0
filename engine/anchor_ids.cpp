/*
 * Builds the anchor identifier of a folder's subsection row and the link target that points at it,
 * and hands out page-unique identifiers. folder_anchor_id maps the characters a fragment cannot
 * carry, anchor_link_target repeats its replacements, and both finish through fragment_form.
 * anchor_ids::claim records each identifier it returns, so equal ids get numeric suffixes.
 */
#include "engine/anchor_ids.h"

#include "base/wide_string.h"
#include "engine/text_convert.h"

namespace tabulon {

namespace {

// The last steps of every anchor identifier: link escaping, then the
// characters that end or split a fragment replaced by words.
std::wstring fragment_form(const build_settings& s, const std::wstring& id) {
  // The word replacements run after the escaping steps, so they also catch any "&", ";" or "#"
  // those steps produce.
  std::wstring result = latin_to_url(s, escape_href(s, id));
  replace_all(result, L"&", L"and");
  replace_all(result, L";", L"semi");
  replace_all(result, L"#", L"23");
  return result;
}

}  // namespace

std::wstring folder_anchor_id(const build_settings& s, const std::wstring& folder) {
  std::wstring id = folder;
  replace_all(id, L"&", L"and");
  replace_all(id, L"#", L"3");
  id = latin_to_entities(s, id);
  for (wchar_t& c : id) {
    switch (c) {
      case L' ':
      case L'(':
      case L')':
      case L'{':
      case L'}':
      case L',':
      case L'\'':
      case L'+':
      case L'%':
        c = L'_';
        break;
      case L'/':
        c = L'-';
        break;
      default:
        break;
    }
  }
  // Worked example: folder "a b/c" becomes "a_b-c" in the loop, then "IDa_b-c" before
  // fragment_form; the top folder (empty) gives "ID".
  return fragment_form(s, L"ID" + id);
}

std::wstring anchor_link_target(const build_settings& s, std::wstring id) {
  replace_all(id, L"#", L"3");
  replace_all(id, L"&", L"and");
  replace_all(id, L";", L"semi");
  return fragment_form(s, id);
}

std::wstring anchor_ids::claim(const std::wstring& id) {
  // If "IDx" and "IDx-2" are already taken, the loop tries "IDx-2" (taken), then returns "IDx-3"
  // and records it; the set is finite, so the loop always ends.
  if (taken_.insert(id).second) return id;
  for (unsigned long n = 2;; ++n) {
    std::wstring candidate = id + L"-" + std::to_wstring(n);
    if (taken_.insert(candidate).second) return candidate;
  }
}

}  // namespace tabulon
