/*
 * Describes every key of the [TABULON] section as a table of config_key entries, each binding a
 * key name, a kind, a member pointer into build_settings and a fallback, and drives both reading
 * and writing from it. read_config_keys walks the table in order, reading each key through
 * read_key or its own read rule, then running an optional follow-up rule that derives or corrects
 * fields; older keys come early because later rules depend on what they left. Values that fail to
 * parse are collected as warning lines through value_warnings. write_config_keys renders each
 * written key back into the store, and both directions remove older keys as kOlderKeys directs.
 */
#include "app/config_keys.h"

#include <array>
#include <string_view>

#include "app/config_file.h"
#include "base/wide_string.h"
#include "engine/date_format.h"
#include "engine/range_parse.h"
#include "engine/sort_spec.h"
#include "platform/native_path.h"
#include "platform/path_rules.h"

namespace tabulon {

namespace {

// The keyword functions at the end index these arrays by code, and doctype_from_keyword and
// title_from_keyword return positions in them, so reordering entries changes the codes.
constexpr std::array<const wchar_t*, 3> kCharsets = {L"ANSI", L"UTF_8", L"UTF_16LE"};
constexpr std::array<const wchar_t*, 5> kDoctypes = {
    L"html_401_transitional", L"xhtml_transitional", L"xhtml_strict", L"html_strict", L"html_5"};
constexpr std::array<const wchar_t*, 5> kTitles = {L"QUALIFIED", L"DEFAULT", L"FOLDER", L"RELATIVE",
                                                   L"NONE"};

// Stands for a missing key while its older key is looked at.
constexpr const wchar_t* kNotDefined = L"NOT DEFINED";

// Collects one line per value that does not parse as its key's type.
struct value_warnings {
  // A reference to the caller's file name, so a value_warnings must not outlive that string.
  const std::wstring& file;
  std::vector<std::wstring> lines;

  void add(const std::wstring& key, const std::wstring& value, const std::wstring& outcome) {
    // A value of a whole line of junk is shown by its start only.
    constexpr size_t kShown = 60;
    // Example: a 500-character value becomes its first 60 characters followed by "...".
    std::wstring shown = value.size() > kShown ? value.substr(0, kShown) + L"..." : value;
    lines.push_back(L"\"" + file + L"\": " + key + L"=\"" + shown + L"\" " + outcome);
  }

  void flag(const std::wstring& key, const std::wstring& value) {
    // Case-sensitive: "true", "1" or an empty value all warn, and the caller reads them as FALSE.
    if (value != L"TRUE" && value != L"FALSE")
      add(key, value, L"is neither TRUE nor FALSE; read as FALSE");
  }

  // Blanks around the number are allowed, as the conversion skips them.
  void number(const std::wstring& key, const std::wstring& value) {
    // An empty or all-blank value leaves first at npos and counts as not whole.
    const size_t first = value.find_first_not_of(L' ');
    const size_t last = value.find_last_not_of(L' ');
    bool whole = first != std::wstring::npos;
    if (whole) {
      std::wstring_view digits = std::wstring_view(value).substr(first, last - first + 1);
      const bool negative = digits[0] == L'-';
      if (negative || digits[0] == L'+') digits.remove_prefix(1);
      // Examples: " 3 " is whole; "3x" is not; "-" alone leaves no digits; eleven digits fail on
      // length. Ten-digit strings of equal length compare as numbers, so "2147483648" passes only
      // after a minus sign.
      whole = !digits.empty() && digits.size() <= 10 &&
              digits.find_first_not_of(L"0123456789") == std::wstring_view::npos;
      // Ten digits may still leave the 32-bit range.
      if (whole && digits.size() == 10)
        whole = digits <= (negative ? L"2147483648" : L"2147483647");
    }
    // The outcome names what wide_atoi returns for the value, so the warning matches the number
    // actually stored.
    if (!whole) add(key, value, L"is not a whole number; read as " + to_wide(wide_atoi(value)));
  }
};

}  // namespace

// Bundles what every rule needs during one read: the settings being filled, the store the values
// come from, the context for path rules and the warnings so far. Each helper returns what the
// field gets and adds a warning when the value is off-form.
struct config_key_reading {
  build_settings& settings;
  ini_store& store;
  const config_context& context;
  value_warnings warn;

  std::wstring text(const wchar_t* key, const std::wstring& fallback) {
    // Returns the fallback when the key is absent; text values never warn.
    return store.get_string(key, fallback);
  }
  int32_t flag(const wchar_t* key, const wchar_t* fallback) {
    const std::wstring value = store.get_string(key, fallback);
    warn.flag(key, value);
    // Only the exact "TRUE" is true, matching the warning's "read as FALSE".
    return value == L"TRUE" ? 1 : 0;
  }
  int32_t number(const wchar_t* key, const wchar_t* fallback) {
    const std::wstring value = store.get_string(key, fallback);
    warn.number(key, value);
    return wide_atoi(value);
  }
  // A key that replaced `older`: a missing key reads the older one, and the
  // number read is stored under the key.
  int32_t number_or_older(const wchar_t* key, const wchar_t* older, const wchar_t* fallback) {
    // Looking up with the placeholder instead of the real fallback is what tells an absent key
    // from one whose value equals the fallback.
    const std::wstring value = store.get_string(key, kNotDefined);
    int32_t read = 0;
    if (value == kNotDefined) {
      const std::wstring older_value = store.get_string(older, fallback);
      // A key that is its own older key holds the placeholder by now.
      if (older_value != kNotDefined) warn.number(older, older_value);
      // Example: with folder_columns2 and folder_columns both absent, the fallback "4" is read.
      // For folder_chars, its own older key, the second lookup returns "NOT DEFINED", which is not
      // warned about and reads as 0.
      read = wide_atoi(older_value);
    } else {
      warn.number(key, value);
      read = wide_atoi(value);
    }
    // The placeholder must not stay in the store as if it were the key's value.
    store.set_int(key, read);
    return read;
  }
};

namespace {

using bs = build_settings;
using kind = config_key_kind;

// ---- Rules of single keys ----

void read_keyword(config_key_reading& r, const config_key& key) {
  // Only keys built by keyword() reach this rule, and those always carry a keyword set.
  const keyword_set& words = *key.keywords;
  const std::wstring value = r.text(key.name, words.absent);
  const int32_t code = words.code_of(value);
  r.settings.*key.number = code;
  const std::wstring read_as = words.ignore_case ? upper_ascii(value) : value;
  // Warns when the value, upper-cased if the set ignores case, is not exactly the keyword of the
  // code it read as; the absent word is exempt. Example: charset "utf8" reads as UTF-8 but differs
  // from "UTF_8", so it warns; "NONE" does not.
  if (value != words.absent && read_as != words.keyword_of(code))
    r.warn.add(key.name, value, words.outcome);
}

// The older american_numbers decides the default.
void read_number_format(config_key_reading& r, const config_key& key) {
  // Example: american_numbers=FALSE with no number_format gives the fallback "1"; a value of 7
  // falls outside 1..6 and becomes 0. The flag lookup also puts american_numbers through the
  // TRUE/FALSE check.
  const bool american = r.flag(L"american_numbers", L"TRUE") != 0;
  int32_t& format = r.settings.number_format;
  format = r.number(key.name, american ? L"0" : L"1");
  if (format < 1 || format > 6) format = 0;
}

void settle_time_style(config_key_reading& r) {
  build_settings& s = r.settings;
  // time_24hr is read first in the table, so it is known here; the date rule may later change
  // time_24hr, but time_dropdown stays as settled. Example: 8 with time_24hr off becomes 0; 0 with
  // it on becomes 4.
  if (s.time_dropdown < 1 || s.time_dropdown > 7) s.time_dropdown = s.time_24hr ? 4 : 0;
}

// Without a date style of its own the older euro_date_style decides.
void settle_date_style(config_key_reading& r) {
  build_settings& s = r.settings;
  // An in-range date style leaves time_24hr and stamp_date_style untouched; otherwise
  // euro_date_style sets all three.
  if (s.date_dropdown >= 0 && s.date_dropdown <= 7) return;
  const bool euro = r.flag(L"euro_date_style", L"FALSE") != 0;
  s.date_dropdown = euro ? 1 : 0;
  s.time_24hr = euro ? 0 : 1;
  s.stamp_date_style = euro ? 0 : 1;
}

void parse_sizes(config_key_reading& r) {
  build_settings& s = r.settings;
  // An empty range turns the filter off; a non-empty one that parses to accept_all keeps it on but
  // lets every size through, and warns.
  s.size_filter_on = !s.file_sizes.empty();
  parse_size_range(s.file_sizes, s.sizes);
  if (s.size_filter_on && s.sizes.accept_all)
    r.warn.add(L"file_sizes", s.file_sizes, L"does not read as a size range; every size is listed");
}

void parse_dates(config_key_reading& r) {
  build_settings& s = r.settings;
  parse_date_range(s.date_modified, s.dates);
  // The scan filters by date only when both ends of the range read.
  if (!s.date_modified.empty() &&
      !(s.dates.valid && !s.dates.start.invalid && !s.dates.end.invalid))
    r.warn.add(L"date_modified", s.date_modified,
               L"does not read as a date range; every date is listed");
}

// The sort types the window writes: a type letter and an optional direction.
bool is_sort_type(const std::wstring& text) {
  // Accepts one letter alone or followed by +, - or =, such as "U", "V+" or "N="; "size" is too
  // long and "X-" has an unknown letter.
  if (text.empty() || text.size() > 2) return false;
  if (std::wstring_view(L"NSEDRAUV").find(text[0]) == std::wstring_view::npos) return false;
  return text.size() == 1 || text[1] == L'+' || text[1] == L'-' || text[1] == L'=';
}

void read_sort_type(config_key_reading& r) {
  build_settings& s = r.settings;
  const sort_spec spec = parse_sort_type(s.sort_type);
  s.sort_kind = spec.kind;
  s.sort_descending = spec.descending;
  // The warning names the sort the parser settled on, as format_sort_type renders it, so it
  // matches the fields just set.
  if (!is_sort_type(s.sort_type))
    r.warn.add(L"sort_type", s.sort_type,
               L"is not a sort type (N, S, E, D, R, A, U or V, then + or -); read as " +
                   format_sort_type(spec.kind, spec.descending != 0));
}

void settle_size_unit(config_key_reading& r) {
  build_settings& s = r.settings;
  // sizes_by_k is read just before this key, so turning it off forces unit 0; otherwise only 1 and
  // 2 survive, and anything else, such as 9, becomes 3.
  if (!s.sizes_by_k || s.file_size_display_type == 0) {
    s.file_size_display_type = 0;
  } else if (s.file_size_display_type != 1 && s.file_size_display_type != 2) {
    s.file_size_display_type = 3;
  }
}

void read_time_with_date(config_key_reading& r, const config_key& key) {
  build_settings& s = r.settings;
  // The include_time key is not even looked up while include_date is off, so the store gets no
  // include_time entry; include_date sits earlier in the table for this.
  s.include_time = s.include_date ? r.flag(key.name, key.fallback) : 0;
}

void title_not_empty(config_key_reading& r) {
  // An empty title, as "title=" gives, is replaced by the default.
  if (r.settings.title.empty()) r.settings.title = L"%%DIR";
}

// A root folder of "." is the directory the program was started in. On Windows
// a directory on the program's own drive loses its drive letter and colon.
void dot_is_current_directory(config_key_reading& r) {
  if (r.settings.path != L".") return;
  std::wstring dir = r.context.current_directory;
  const std::wstring& program = r.context.program_folder;
  // Example: current directory "D:\work" with program folder "d:\prog\" becomes "\work"; on
  // another drive, or where paths have no drives, the directory is used whole.
  if (native_path_style().has_drives && dir.size() >= 2 && program.size() >= 2 && dir[1] == L':' &&
      program[1] == L':' && upper_ascii(dir[0]) == upper_ascii(program[0])) {
    dir.erase(0, 2);
  }
  r.settings.path = dir;
}

// Read, but the record always holds this program's version, and it is written.
void this_version(config_key_reading& r) {
  r.settings.version = kProgramVersion;
}
std::wstring this_version_text(const build_settings&) {
  return kProgramVersion;
}

// The older form of the build type mirrors it for older readers.
std::wstring build_type_flag(const build_settings& s) {
  // Writes multi_recurse_link from recursive_build_single_file, so the two agree in a written
  // file; reading still fills multi_recurse_link from its own key.
  return s.recursive_build_single_file ? L"TRUE" : L"FALSE";
}

// ---- The tables ----

const keyword_set kCharsetWords{L"NONE", charset_from_keyword, charset_keyword, false,
                                L"is not ANSI, UTF_8 or UTF_16LE; pages are written as UTF_8"};
// "html" is what an absent key reads as.
const keyword_set kDoctypeWords{
    L"html", doctype_from_keyword, doctype_keyword, false,
    L"is not html_401_transitional, html_strict, xhtml_transitional, xhtml_strict or html_5; "
    L"read as html_401_transitional"};
// Titles match ignoring case, charset and doctype words do not; each set's absent word is what a
// missing key reads as, and it reads without a warning.
const keyword_set kTitleWords{
    L"FOLDER", title_from_keyword, title_keyword, true,
    L"is not QUALIFIED, DEFAULT, FOLDER, RELATIVE or NONE; pages get no title"};

config_key flag(const wchar_t* name, int32_t bs::*field, bool fallback) {
  // The fallback is stored as the text a missing key reads as, TRUE or FALSE.
  return {
      .name = name, .kind = kind::flag, .number = field, .fallback = fallback ? L"TRUE" : L"FALSE"};
}
config_key number(const wchar_t* name, int32_t bs::*field, const wchar_t* fallback,
                  const wchar_t* older = nullptr) {
  // A non-null older names the key read when this one is absent; a key may name itself.
  return {
      .name = name, .kind = kind::number, .number = field, .fallback = fallback, .older = older};
}
config_key text(const wchar_t* name, std::wstring bs::*field, const wchar_t* fallback = L"") {
  return {.name = name, .kind = kind::text, .text = field, .fallback = fallback};
}
config_key program_file(const wchar_t* name, std::wstring bs::*field, const wchar_t* fallback) {
  return {.name = name, .kind = kind::program_file, .text = field, .fallback = fallback};
}
config_key keyword(const wchar_t* name, int32_t bs::*field, const keyword_set& words) {
  return {.name = name, .kind = kind::keyword, .number = field, .keywords = &words};
}
// The rule runs after the key is read, whichever way it was read.
config_key then(config_key key, void (*rule)(config_key_reading&)) {
  key.then = rule;
  return key;
}
// The rule replaces read_key for this key; it must fill the field itself.
config_key read_by(config_key key, void (*rule)(config_key_reading&, const config_key&)) {
  key.read_rule = rule;
  return key;
}
// The function replaces the kind's default rendering when writing.
config_key written_as(config_key key, std::wstring (*text)(const build_settings&)) {
  key.written_as = text;
  return key;
}
// A read-only key is read like any other but never set in the store when writing.
config_key read_only(config_key key) {
  key.written = false;
  return key;
}

const std::vector<config_key>& key_table() {
  // Built once, on first use. The reader walks it top to bottom, so the order matters: time_24hr,
  // american_numbers through number_format, sizes_by_k and include_date must be read before the
  // rules that use them.
  static const std::vector<config_key> keys = {
      // Older keys first: they decide the defaults of the keys that replaced them.
      read_only(flag(L"time_24hr", &bs::time_24hr, false)),
      read_by(number(L"number_format", &bs::number_format, L"0"), read_number_format),
      flag(L"suppress_name_size_tr", &bs::suppress_name_size_tr, false),
      then(number(L"time_dropdown", &bs::time_dropdown, L"99"), settle_time_style),
      then(number(L"date_dropdown", &bs::date_dropdown, L"99"), settle_date_style),
      then(text(L"file_sizes", &bs::file_sizes), parse_sizes),
      text(L"file_sizes_delimited", &bs::file_sizes_delimited),
      flag(L"process_root_with_included_folders", &bs::process_root_with_included_folders, true),
      flag(L"autolaunch_batch_file", &bs::autolaunch_batch_file, false),
      flag(L"use_primary_script_always", &bs::use_primary_script_always, false),
      flag(L"repeat_anchor_headers", &bs::repeat_anchor_headers, true),
      written_as(then(text(L"version", &bs::version), this_version), this_version_text),
      flag(L"full_anchor_text", &bs::full_anchor_text, true),
      number(L"max_search_depth2", &bs::max_search_depth2, L"0", L"max_search_depth2"),
      number(L"max_anchor_depth", &bs::max_anchor_depth, L"0", L"max_anchor_depth"),
      flag(L"rectangular_tables", &bs::rectangular_tables, true),
      flag(L"force_framed_settings", &bs::force_framed_settings, true),
      number(L"active_page", &bs::active_page, L"0"),
      flag(L"recursive_build", &bs::recursive_build, true),
      written_as(flag(L"multi_recurse_link", &bs::multi_recurse_link, true), build_type_flag),
      flag(L"recursive_build_single_file", &bs::recursive_build_single_file, false),
      flag(L"build_framed_site", &bs::build_framed_site, false),
      flag(L"anchors_use_backslash", &bs::anchors_use_backslash, true),
      text(L"filename_include_strings", &bs::filename_include_strings),
      flag(L"multi_recurse_skip_root", &bs::multi_recurse_skip_root, false),
      keyword(L"multi_recurse_title", &bs::multi_recurse_title, kTitleWords),
      flag(L"recurse_link_folders_to_default_filename",
           &bs::recurse_link_folders_to_default_filename, true),
      program_file(L"left_frame_file", &bs::left_frame_file, L"Scripts\\left_frame.txt"),
      program_file(L"right_frame_file", &bs::right_frame_file, L"Scripts\\right_frame.txt"),
      program_file(L"frameset_file", &bs::frameset_file, L"Scripts\\frameset.txt"),
      text(L"skip_files", &bs::skip_files),
      text(L"included_folders_delimited", &bs::included_folders_delimited),
      text(L"included_folders", &bs::included_folders),
      read_only(flag(L"sizes_by_k", &bs::sizes_by_k, true)),
      then(number(L"file_size_display_type", &bs::file_size_display_type, L"1"), settle_size_unit),
      flag(L"folder_anchors", &bs::folder_anchors, true),
      flag(L"column_wise_sort", &bs::column_wise_sort, true),
      flag(L"show_folder_names", &bs::show_folder_names, true),
      flag(L"suppress_visible_links", &bs::suppress_visible_links, false),
      flag(L"sort_folders_first", &bs::sort_folders_first, true),
      number(L"folder_columns2", &bs::folder_columns2, L"4", L"folder_columns"),
      number(L"anchor_columns2", &bs::anchor_columns2, L"1", L"anchor_columns"),
      number(L"file_columns2", &bs::file_columns2, L"4", L"file_columns"),
      number(L"folder_chars", &bs::folder_chars, L"0", L"folder_chars"),
      number(L"anchor_chars2", &bs::anchor_chars2, L"0", L"anchor_chars"),
      then(text(L"sort_type", &bs::sort_type, L"N+"), read_sort_type),
      text(L"file_spec", &bs::file_spec, L"*.*"),
      text(L"output_filename", &bs::output_filename, L"index.html"),
      then(text(L"title", &bs::title, L"%%DIR"), title_not_empty),
      flag(L"replace_latin_chars", &bs::replace_latin_chars, true),
      then(text(L"path", &bs::path, L"."), dot_is_current_directory),
      then(text(L"date_modified", &bs::date_modified), parse_dates),
      text(L"date_modified_delimited", &bs::date_modified_delimited),
      text(L"folders", &bs::folders),
      text(L"file_spec_list", &bs::file_spec_list),
      flag(L"include_filesize", &bs::include_filesize, true),
      flag(L"include_subfolders", &bs::include_subfolders, false),
      flag(L"include_date", &bs::include_date, false),
      flag(L"include_summary", &bs::include_summary, false),
      flag(L"supress_headers", &bs::supress_headers, false),
      flag(L"supress_parent_link", &bs::supress_parent_link, true),
      flag(L"suppress_extensions", &bs::suppress_extensions, false),
      flag(L"full_pathname_links", &bs::full_pathname_links, false),
      program_file(L"custom_html_filename", &bs::custom_html_filename,
                   L"Scripts\\blue_white_border.txt"),
      program_file(L"scripts_list", &bs::scripts_list,
                   L"Scripts\\blue_white_border.txt|Scripts\\tan.txt|Scripts\\pale_grey.txt|"
                   L"Scripts\\div_recursive.txt|Scripts\\tan (with div, file matches).tabulon"),
      text(L"skipped_folders_list", &bs::skipped_folders_list),
      text(L"files_include_list", &bs::files_include_list),
      text(L"files_exclude_list", &bs::files_exclude_list),
      text(L"title_list", &bs::title_list),
      text(L"output_file_list", &bs::output_file_list),
      text(L"skip_folders", &bs::skip_folders),
      text(L"bytes_word", &bs::bytes_word, L"bytes"),
      text(L"k_word", &bs::k_word, L"K"),
      text(L"megabytes_word", &bs::megabytes_word, L"MB&nbsp;"),
      text(L"gigabytes_word", &bs::gigabytes_word, L"GB&nbsp;"),
      text(L"folder_word", &bs::folder_word, L"<b>Folders</b>"),
      text(L"filename_word", &bs::filename_word, L"<b>File</b>"),
      text(L"size_word", &bs::size_word, L"<b>Size</b>"),
      text(L"date_word", &bs::date_word, L"<b>Date</b>"),
      text(L"anchor_word", &bs::anchor_word, L"<b>Anchors</b>"),
      text(L"parent_word", &bs::parent_word, L"&lt;parent&gt;"),
      text(L"root_anchor_word", &bs::root_anchor_word, L"&lt;root&gt;"),
      text(L"summary_files_word", &bs::summary_files_word, L"Files: "),
      text(L"summary_folders_word", &bs::summary_folders_word, L"Folders: "),
      text(L"summary_size_word", &bs::summary_size_word, L"Size of all files: "),
      text(L"folder_sort_word", &bs::folder_sort_word),
      text(L"file_header_word", &bs::file_header_word),
      flag(L"use_html_titles_for_links", &bs::use_html_titles_for_links, false),
      flag(L"use_file_table_script_elements", &bs::use_file_table_script_elements, false),
      read_by(flag(L"include_time", &bs::include_time, false), read_time_with_date),
      keyword(L"charset", &bs::charset, kCharsetWords),
      keyword(L"doctype", &bs::doctype, kDoctypeWords),
      flag(L"insert_commas", &bs::insert_commas, true),
      flag(L"non_functional_links", &bs::non_functional_links, false),
      text(L"euro_separator", &bs::euro_separator, L"/"),
      number(L"max_file_chars2", &bs::max_file_chars2, L"0", L"max_file_chars"),
      flag(L"follow_links_outside_root", &bs::follow_links_outside_root, false),
  };
  return keys;
}

// on_reading keys are removed from the store after reading, so no write carries them; on_writing
// keys stay through reading, where they serve as the "2" keys' older form, and are removed when
// writing; never keeps max_file_chars in written files.
constexpr older_config_key kOlderKeys[] = {
    {L"time_24hr", L"time_dropdown", older_key_dropped::on_reading},
    {L"american_numbers", L"number_format", older_key_dropped::on_reading},
    {L"euro_date_style", L"date_dropdown", older_key_dropped::on_reading},
    {L"language_file", L"general.init", older_key_dropped::on_reading},
    {L"sizes_by_k", L"file_size_display_type", older_key_dropped::on_writing},
    {L"folder_columns", L"folder_columns2", older_key_dropped::on_writing},
    {L"anchor_columns", L"anchor_columns2", older_key_dropped::on_writing},
    {L"file_columns", L"file_columns2", older_key_dropped::on_writing},
    {L"anchor_chars", L"anchor_chars2", older_key_dropped::on_writing},
    {L"max_file_chars", L"max_file_chars2", older_key_dropped::never},
};

// Maps preference names to settings fields; the tests find these in general.init rather than the
// main file.
const preference_key kPreferenceKeys[] = {
    {L"default_browser", &bs::default_browser},
    {L"browsers_list", &bs::browsers_list},
    {L"default_text_editor", &bs::default_text_editor},
    {L"text_editors_list", &bs::text_editors_list},
    {L"language_file", &bs::language_file, true},
};

void read_key(config_key_reading& r, const config_key& key) {
  build_settings& s = r.settings;
  switch (key.kind) {
    case kind::flag:
      s.*key.number = r.flag(key.name, key.fallback);
      break;
    case kind::number:
      // Numbers with an older key go through number_or_older; others read plainly.
      s.*key.number = key.older ? r.number_or_older(key.name, key.older, key.fallback)
                                : r.number(key.name, key.fallback);
      break;
    case kind::text:
      s.*key.text = r.text(key.name, key.fallback);
      break;
    case kind::program_file:
      // The fallback is converted before lookup, so a missing key stores and returns the native
      // form; a value from the file is converted as well. Example: "Scripts\tan.txt" reads as
      // "Scripts/tan.txt" where "/" is the separator.
      s.*key.text = program_file_name(r.text(key.name, program_file_name(key.fallback)));
      break;
    case kind::keyword:
      read_keyword(r, key);
      break;
  }
}

std::wstring written_text(const config_key& key, const build_settings& s) {
  // A custom renderer wins over the kind's default rendering.
  if (key.written_as) return key.written_as(s);
  switch (key.kind) {
    case kind::flag:
      return s.*key.number != 0 ? L"TRUE" : L"FALSE";
    case kind::number:
      return to_wide(s.*key.number);
    case kind::keyword:
      return key.keywords->keyword_of(s.*key.number);
    case kind::text:
    case kind::program_file:
      break;
  }
  // Text and program-file kinds fall out of the switch and return their string field as it is.
  return s.*key.text;
}

}  // namespace

std::span<const config_key> config_keys() {
  // The span views the static vector, so it stays valid for the program's life.
  return key_table();
}

const config_key* find_config_key(std::wstring_view name) {
  // A linear search with exact, case-sensitive names; unknown names give nullptr.
  for (const config_key& key : key_table())
    if (name == key.name) return &key;
  return nullptr;
}

std::span<const older_config_key> older_config_keys() {
  return kOlderKeys;
}

std::span<const preference_key> preference_keys() {
  return kPreferenceKeys;
}

std::wstring program_file_name(const std::wstring& name) {
  return with_native_separators(name, native_path_style());
}

std::vector<std::wstring> read_config_keys(build_settings& settings, ini_store& store,
                                           const std::wstring& file,
                                           const config_context& context) {
  // The warnings refer to file, which lives through this call.
  config_key_reading reading{settings, store, context, value_warnings{file, {}}};
  for (const config_key& key : key_table()) {
    // Each key is read by its own rule if it has one, else by read_key, and then its follow-up
    // rule runs.
    if (key.read_rule)
      key.read_rule(reading, key);
    else
      read_key(reading, key);
    if (key.then) key.then(reading);
  }
  // Dropping waits until the whole table is read, since read_number_format and settle_date_style
  // read older keys along the way.
  for (const older_config_key& older : kOlderKeys)
    if (older.dropped == older_key_dropped::on_reading) store.remove(older.name);
  return std::move(reading.warn.lines);
}

void write_config_keys(const build_settings& settings, ini_store& store) {
  for (const config_key& key : key_table())
    if (key.written) store.set_string(key.name, written_text(key, settings));
  for (const older_config_key& older : kOlderKeys)
    if (older.dropped == older_key_dropped::on_writing) store.remove(older.name);
}

std::wstring charset_keyword(int32_t code) {
  // Out-of-range codes fall back to ANSI.
  return code >= 0 && code < 3 ? kCharsets[code] : kCharsets[0];
}
std::wstring doctype_keyword(int32_t code) {
  return code >= 0 && code < 5 ? kDoctypes[code] : kDoctypes[0];
}
std::wstring title_keyword(int32_t code) {
  // Out-of-range codes fall back to "NONE".
  return code >= 0 && code < 5 ? kTitles[code] : kTitles[4];
}

int32_t charset_from_keyword(const std::wstring& text) {
  // Only ANSI and UTF_16LE are recognized, by exact match; every other text, including "UTF_8" and
  // the absent word "NONE", reads as UTF-8.
  if (text == kCharsets[0]) return charset_ansi;
  if (text == kCharsets[2]) return charset_utf16le;
  return charset_utf8;
}

int32_t doctype_from_keyword(const std::wstring& text) {
  // An exact, case-sensitive match whose index is the doctype code.
  for (size_t i = 0; i < kDoctypes.size(); ++i) {
    if (text == kDoctypes[i]) return static_cast<int32_t>(i);
  }
  return doctype_html_401_transitional;
}

int32_t title_from_keyword(const std::wstring& text) {
  const std::wstring upper = upper_ascii(text);
  // Only the first four words are searched, so "NONE" and any unknown word both give title_none.
  for (size_t i = 0; i < 4; ++i) {
    if (upper == kTitles[i]) return static_cast<int32_t>(i);
  }
  return title_none;
}

}  // namespace tabulon
