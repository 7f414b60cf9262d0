/*
 * Keeps a configuration as a two-level sorted map from section to key to value, filled from text
 * by parse() and turned back into text by to_text(). Both levels use utf16_order, so to_text()
 * writes sections and keys in UTF-16 code-unit order. The typed getters all go through
 * get_string(), which stores the fallback of a missing key, so the next save() writes it out.
 * load() resets the store before reading, and save() writes through a temporary file, reporting
 * any failure under the target's own name.
 */
#include "app/ini_store.h"

#include <algorithm>

#include "base/text_file.h"
#include "base/wide_string.h"
#include "platform/safe_save.h"

namespace tabulon {

namespace {

// UTF-16 sort weight of a character: code points above U+FFFF sort as their
// high surrogate would.
uint32_t utf16_weight(wchar_t c) {
  const auto v = static_cast<uint32_t>(c);
  // Example: U+1F600 gives 0x1F600 - 0x10000 = 0xF600, shifted right by 10 is 0x3D, so the weight
  // is 0xD83D; that sorts below U+FF21 even though its code point is larger.
  return v > 0xFFFF ? 0xD800 + ((v - 0x10000) >> 10) : v;
}

}  // namespace

bool utf16_order::operator()(const std::wstring& a, const std::wstring& b) const {
  // Only the common prefix is compared unit by unit; a difference there decides at once.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const uint32_t wa = utf16_weight(a[i]);
    const uint32_t wb = utf16_weight(b[i]);
    if (wa != wb) return wa < wb;
    // Same high surrogate: two supplementary characters order by code point;
    // a lone high surrogate sorts before the pair it begins.
    return static_cast<uint32_t>(a[i]) < static_cast<uint32_t>(b[i]);
  }
  // When one text is a prefix of the other, the shorter comes first; equal texts give false both
  // ways, which std::map takes as the same key.
  return a.size() < b.size();
}

status ini_store::load(const std::wstring& file, const std::wstring& default_section,
                       std::wstring* text_read) {
  // Path and section are set before the read, so after a failed read the store is empty but save()
  // without a name still targets this file.
  path = file;
  section = default_section;
  entries.clear();
  std::wstring text;
  // On a failed read nothing is parsed and text_read is left as it was.
  if (status read = read_whole_file_utf8_default(file, text); !read) return read;
  parse(text);
  if (text_read) *text_read = std::move(text);
  return {};
}

void ini_store::parse(std::wstring_view text) {
  ini_section* current = nullptr;
  size_t start = 0;
  // Using <= lets a last line without "\n" be read; a text ending in "\n" leaves an empty
  // remainder that the check below drops.
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    const bool last = end == std::wstring_view::npos;
    if (last) end = text.size();
    const std::wstring_view line = text.substr(start, end - start);
    start = end + 1;
    if (last && line.empty()) break;

    // The whole line must start with "[" and end with "]", with no trimming, so " [X]" is no
    // header and "[]" names the empty section.
    if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
      // A section met twice maps to the same node, and std::map nodes do not move on insertion, so
      // the pointer stays valid while later keys are added.
      current = &entries[std::wstring(line.substr(1, line.size() - 2))];
      continue;
    }
    // The split is at the first "=", so "eq=a=b" gives key "eq" and value "a=b"; spaces around
    // either side are kept.
    const size_t eq = line.find(L'=');
    if (eq == std::wstring_view::npos) continue;
    std::wstring_view value = line.substr(eq + 1);
    // Only one surrounding pair of quotes is removed; a value that is a single quote character is
    // kept as it is.
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') {
      value = value.substr(1, value.size() - 2);
    }
    // Keys met before any header go into the section named by the empty text.
    if (!current) current = &entries[std::wstring()];
    (*current)[std::wstring(line.substr(0, eq))] = std::wstring(value);
  }
}

std::wstring ini_store::get_string(const std::wstring& key, const std::wstring& fallback,
                                   const std::wstring& in_section) {
  // operator[] creates the section if it is missing, so even a look-up adds it.
  ini_section& s = entries[section_name(in_section)];
  // try_emplace leaves an existing value alone, so the first stored default wins over later
  // fallbacks.
  auto [it, inserted] = s.try_emplace(key, fallback);
  return it->second;
}

bool ini_store::get_bool(const std::wstring& key, bool fallback, const std::wstring& in_section) {
  // A stored "true" or "1" reads as false.
  return get_string(key, fallback ? L"TRUE" : L"FALSE", in_section) == L"TRUE";
}

int32_t ini_store::get_int(const std::wstring& key, int32_t fallback,
                           const std::wstring& in_section) {
  // A missing key stores the fallback as decimal text, for example "-12".
  return wide_atoi(get_string(key, to_wide(fallback), in_section));
}

bool ini_store::has(const std::wstring& key, const std::wstring& in_section) const {
  // find, not operator[], so has() never adds a section or key.
  auto s = entries.find(section_name(in_section));
  return s != entries.end() && s->second.count(key) != 0;
}

void ini_store::set_string(const std::wstring& key, const std::wstring& value,
                           const std::wstring& in_section) {
  entries[section_name(in_section)][key] = value;
}

void ini_store::set_bool(const std::wstring& key, bool value, const std::wstring& in_section) {
  set_string(key, value ? L"TRUE" : L"FALSE", in_section);
}

void ini_store::set_int(const std::wstring& key, int32_t value, const std::wstring& in_section) {
  set_string(key, to_wide(value), in_section);
}

void ini_store::remove(const std::wstring& key, const std::wstring& in_section) {
  auto s = entries.find(section_name(in_section));
  // A missing section or key is not an error; nothing changes.
  if (s != entries.end()) s->second.erase(key);
}

bool ini_store::get_font(const std::wstring& key, font_record& font, int pixels_per_inch) const {
  // Fonts are read only from the default section.
  auto s = entries.find(section);
  if (s == entries.end()) return false;
  auto it = s->second.find(key);
  if (it == s->second.end()) return false;
  auto decoded = decode_font(it->second, pixels_per_inch);
  if (!decoded) return false;
  font = *decoded;
  return true;
}

void ini_store::set_font(const std::wstring& key, const font_record& font, int pixels_per_inch) {
  // set_string with no section writes into the default section, matching get_font.
  set_string(key, encode_font(font, pixels_per_inch));
}

bool ini_store::get_window_placement(const std::wstring& key, window_placement_record& placement,
                                     int screen_width, int screen_height) const {
  auto s = entries.find(section);
  if (s == entries.end()) return false;
  auto it = s->second.find(key);
  if (it == s->second.end()) return false;
  auto decoded = decode_window_placement(it->second, screen_width, screen_height);
  if (!decoded) return false;
  placement = *decoded;
  return true;
}

void ini_store::set_window_placement(const std::wstring& key,
                                     const window_placement_record& placement) {
  set_string(key, encode_window_placement(placement));
}

std::wstring ini_store::to_text() const {
  std::wstring out;
  for (const auto& [name, keys] : entries) {
    // Every section gets a header line, even one with no keys.
    out += L"[" + name + L"]\n";
    for (const auto& [key, value] : keys) {
      out += key;
      out += L'=';
      // A value that begins and ends with a double quote would lose both on
      // reading; one more pair of quotes brings it back unchanged.
      if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') {
        out += L'"' + value + L'"';
      } else {
        out += value;
      }
      out += L'\n';
    }
  }
  return out;
}

status ini_store::save(const std::wstring& file) const {
  // An empty file name falls back to the loaded path; with both empty the save fails before
  // anything is written.
  const std::wstring target = file.empty() ? path : file;
  if (target.empty()) return status::error(L"save", L"", L"the configuration", L"no file name");
  // An interrupted save must never leave a truncated configuration behind.
  return save_through_temporary(target, [&](const std::wstring& temporary) {
    const status written = write_whole_file(temporary, to_text(), text_utf8, true);
    // The temporary name means nothing to the user: the failure is the file's.
    if (written) return written;
    // The action, purpose and reason of the failure are kept, and only the file named is replaced
    // by the target.
    return status::error(written.action(), target, written.purpose(), written.reason());
  });
}

}  // namespace tabulon
