/*
 * Translates between the settings record and the key/value store of the main configuration file,
 * and handles the preference and font files kept beside the program. read_configuration checks the
 * file's type and size without opening it, loads it, then reads each key through small helpers
 * that supply a default, record a warning for a value that does not parse, and leave a missing key
 * holding its default. Older keys are read before the keys that replaced them so they can decide
 * those keys' defaults, and are then removed from the store. write_configuration fills the same
 * store from the record and saves it, and rewrites the preference and font files.
 */
#include "app/config_file.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "base/wide_string.h"
#include "engine/date_format.h"
#include "engine/range_parse.h"
#include "engine/sort_spec.h"
#include "platform/app_folders.h"
#include "platform/native_path.h"
#include "platform/path_rules.h"

namespace tabulon {

namespace {

// The index of each keyword is the code that charset_keyword takes, so reordering the entries
// changes what every code is written as; a code outside 0..2 is written as ANSI.
constexpr std::array<const wchar_t*, 3> kCharsets = {L"ANSI", L"UTF_8", L"UTF_16LE"};
// doctype_from_keyword returns the index of the matching entry and doctype_keyword indexes by it,
// so a doctype round-trips only while this order holds.
constexpr std::array<const wchar_t*, 5> kDoctypes = {
    L"html_401_transitional", L"xhtml_transitional", L"xhtml_strict", L"html_strict", L"html_5"};
// Only the first four entries are matched when reading; "NONE" and any unknown text read as
// title_none, and title_keyword writes the last entry for any code outside 0..4.
constexpr std::array<const wchar_t*, 5> kTitles = {L"QUALIFIED", L"DEFAULT", L"FOLDER", L"RELATIVE",
                                                   L"NONE"};

// Passed as the default of a lookup to tell an absent key from a present one; a file that
// literally holds this text for such a key is taken as not having it.
constexpr const wchar_t* kNotDefined = L"NOT DEFINED";
// read_configuration compares the reason with this same constant to decide whether to discard the
// parsed entries, so the text must stay shared rather than be retyped.
constexpr const wchar_t* kNotText = L"it is not a text file";

// Written with backslashes; program_file_name() gives them the native separator.
constexpr const wchar_t* kDefaultScript = L"Scripts\\blue_white_border.txt";
// The frame defaults, like the script default, are converted to native separators before a stored
// value can replace them.
constexpr const wchar_t* kDefaultLeftFrame = L"Scripts\\left_frame.txt";
constexpr const wchar_t* kDefaultRightFrame = L"Scripts\\right_frame.txt";
constexpr const wchar_t* kDefaultFrameset = L"Scripts\\frameset.txt";
// One string of names joined by "|"; program_file_name converts every backslash in it at once, so
// the list needs no splitting here.
constexpr const wchar_t* kDefaultScriptsList =
    L"Scripts\\blue_white_border.txt|Scripts\\tan.txt|Scripts\\pale_grey.txt|"
    L"Scripts\\div_recursive.txt|Scripts\\tan (with div, file matches).tabulon";

// Names of program files in a configuration may have been written on Windows;
// on POSIX their backslashes are folder separators.
std::wstring program_file_name(const std::wstring& name) {
  // Every backslash becomes the separator of the platform's path style.
  return with_native_separators(name, native_path_style());
}

// A root folder of "." is the directory the program was started in. On Windows
// a directory on the program's own drive loses its drive letter and colon.
std::wstring current_directory_for_path(const config_context& context) {
  // Example: current directory "D:\Sites" with program folder "d:\Tabulon\" gives "\Sites"; with
  // the program on C: the directory is returned whole.
  std::wstring dir = context.current_directory;
  const std::wstring& program = context.program_folder;
  // Both strings need a colon in second place and the same drive letter, compared
  // case-insensitively; on a path style without drives nothing is removed.
  if (native_path_style().has_drives && dir.size() >= 2 && program.size() >= 2 && dir[1] == L':' &&
      program[1] == L':' && upper_ascii(dir[0]) == upper_ascii(program[0])) {
    dir.erase(0, 2);
  }
  return dir;
}

// Loads `name` from the program folder, or `older_name` when that cannot be read.
bool load_with_fallback(ini_store& store, const config_context& context, const wchar_t* name,
                        const wchar_t* older_name) {
  // Both names are taken in the program folder and loaded into the same section; the older name is
  // tried only when the newer cannot be loaded.
  if (store.load(resolve_in_program_folder(name, context.program_folder), kConfigSection)) {
    return true;
  }
  return store.load(resolve_in_program_folder(older_name, context.program_folder), kConfigSection);
}

// Far above any configuration the window writes, and below what would
// exhaust memory when a command line names a log or a disk image by mistake.
constexpr std::uintmax_t kMaxConfigBytes = 16u << 20;

// Why `path` cannot be a configuration file, found without opening it: a
// named pipe would block the reader until someone writes to it, and a device
// is no configuration either. Empty for a regular file (or a link to one) of
// a size a configuration can have.
std::wstring not_a_configuration_file(const std::wstring& path) {
  // The error_code overloads keep the filesystem calls from throwing, so an unreadable path
  // becomes a message instead of an exception.
  std::error_code error;
  // status() follows a symbolic link, so a link is judged by its target and a dangling link reads
  // as not found.
  const std::filesystem::file_status found = std::filesystem::status(to_fs_path(path), error);
  if (found.type() == std::filesystem::file_type::not_found || error) {
    // status() may report not_found without setting an error; a made-up "no such file" error gives
    // the user a message all the same.
    if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
    return utf8_to_wide(error.message());
  }
  if (found.type() == std::filesystem::file_type::directory) return L"it is a folder";
  if (found.type() != std::filesystem::file_type::regular) return L"it is not a regular file";
  // If the size cannot be read the file is still accepted, and the load that follows reports any
  // real failure.
  const std::uintmax_t size = std::filesystem::file_size(to_fs_path(path), error);
  // 16u << 20 is 16,777,216 bytes, the 16 MiB the message names; exactly that many bytes is still
  // accepted.
  if (!error && size > kMaxConfigBytes) return L"it is larger than 16 MiB";
  return {};
}

// Why text that was read is no configuration; empty when it may be one.
std::wstring not_a_configuration(const std::wstring& text, const ini_store& store) {
  // Text of blanks, tabs and line breaks only counts as empty, and this test comes first, so such
  // a file is never reported as lacking the section.
  if (text.find_first_not_of(L" \t\r\n") == std::wstring::npos) return L"it is empty";
  // No text file holds a NUL character; an image or an archive nearly always does.
  if (text.find(L'\0') != std::wstring::npos) return kNotText;
  // Tested against the entries the load parsed, so a text file with only other sections is
  // reported here.
  if (store.entries.count(kConfigSection) == 0) return L"it holds no [TABULON] section";
  return {};
}

// Collects one line per value that does not parse as its key's type.
struct value_warnings {
  // References into the status that read_configuration returns; an instance must not outlive that
  // status.
  const std::wstring& file;
  std::vector<std::wstring>& lines;

  // The line reads, for example, "/etc/site.init": folder_chars="x" is not a whole number; read as
  // N, where N is what wide_atoi made of the value.
  void add(const std::wstring& key, const std::wstring& value, const std::wstring& outcome) {
    // A value of a whole line of junk is shown by its start only.
    constexpr size_t kShown = 60;
    // A 100-character value is shown as its first 60 characters followed by "...".
    std::wstring shown = value.size() > kShown ? value.substr(0, kShown) + L"..." : value;
    lines.push_back(L"\"" + file + L"\": " + key + L"=\"" + shown + L"\" " + outcome);
  }

  void flag(const std::wstring& key, const std::wstring& value) {
    // The match is exact and case-sensitive, so "true" draws this warning and, like any value
    // except "TRUE", reads as FALSE.
    if (value != L"TRUE" && value != L"FALSE")
      add(key, value, L"is neither TRUE nor FALSE; read as FALSE");
  }

  // Blanks around the number are allowed, as the conversion skips them.
  void number(const std::wstring& key, const std::wstring& value) {
    // Only spaces are trimmed; a tab around the number makes it fail the digit test below.
    const size_t first = value.find_first_not_of(L' ');
    const size_t last = value.find_last_not_of(L' ');
    // Empty or all-space text gives npos and is not a whole number; otherwise digits[0] below
    // exists.
    bool whole = first != std::wstring::npos;
    if (whole) {
      std::wstring_view digits = std::wstring_view(value).substr(first, last - first + 1);
      const bool negative = digits[0] == L'-';
      // A sign alone leaves no digits and fails the emptiness test.
      if (negative || digits[0] == L'+') digits.remove_prefix(1);
      // Any digit string of at most nine digits fits in 32 bits; only ten-digit strings need the
      // bound check.
      whole = !digits.empty() && digits.size() <= 10 &&
              digits.find_first_not_of(L"0123456789") == std::wstring_view::npos;
      // Ten digits may still leave the 32-bit range.
      if (whole && digits.size() == 10)
        whole = digits <= (negative ? L"2147483648" : L"2147483647");
    }
    // The warning states the number the build will use, which is whatever wide_atoi returns for
    // the raw text.
    if (!whole) add(key, value, L"is not a whole number; read as " + to_wide(wide_atoi(value)));
  }
};

// New keys of the column and width settings fall back to their older names.
int32_t read_with_older_key(ini_store& store, value_warnings& warn, const std::wstring& key,
                            const std::wstring& older, int32_t fallback) {
  // Example: a file with folder_columns=3 and no folder_columns2 takes the other branch, reads 3,
  // and leaves folder_columns2=3 in the store; write_configuration then drops folder_columns.
  const std::wstring text = store.get_string(key, kNotDefined);
  int32_t value = 0;
  if (text == kNotDefined) {
    // The caller's fallback becomes the default of the older key, so when neither key is present
    // the value is the fallback and no warning is given.
    const std::wstring older_text = store.get_string(older, to_wide(fallback));
    // folder_chars is its own older key, and holds the placeholder by now.
    if (older_text != kNotDefined) warn.number(older, older_text);
    value = wide_atoi(older_text);
  } else {
    warn.number(key, text);
    value = wide_atoi(text);
  }
  // The placeholder must not stay in the store as if it were the key's value.
  store.set_int(key, value);
  return value;
}

// An absent key reads as 0 with no warning; a present one is checked and converted like any
// number.
int32_t read_optional_number(ini_store& store, value_warnings& warn, const std::wstring& key) {
  const std::wstring text = store.get_string(key, kNotDefined);
  if (text != kNotDefined) warn.number(key, text);
  const int32_t value = text == kNotDefined ? 0 : wide_atoi(text);
  // As in read_with_older_key, this replaces the placeholder that the lookup left in the store.
  store.set_int(key, value);
  return value;
}

// The sort types the window writes: a type letter and an optional direction.
bool is_sort_type(const std::wstring& text) {
  // Accepts one or two characters: "D" and "D-" pass, while "n+" fails because the letters are
  // compared case-sensitively.
  if (text.empty() || text.size() > 2) return false;
  if (std::wstring_view(L"NSEDRAUV").find(text[0]) == std::wstring_view::npos) return false;
  return text.size() == 1 || text[1] == L'+' || text[1] == L'-' || text[1] == L'=';
}

void read_preferences(build_settings& s, const config_context& context, bool language_in_main) {
  ini_store general;
  // The result of the load is ignored: without either file every preference reads as an empty
  // string.
  load_with_fallback(general, context, L"general.init", L"general.ini");
  s.default_browser = general.get_string(L"default_browser", L"");
  s.browsers_list = general.get_string(L"browsers_list", L"");
  s.default_text_editor = general.get_string(L"default_text_editor", L"");
  s.text_editors_list = general.get_string(L"text_editors_list", L"");
  // A language file found in the main file has already been read and must not be replaced by the
  // preference.
  if (!language_in_main) {
    s.language_file = program_file_name(general.get_string(L"language_file", L""));
  }
}

// The date range takes the date delimiter, and its display text is made from
// the date style and that delimiter.
void finish_date_range(build_settings& s) {
  // Must run after euro_separator and date_dropdown are read, which is why read_configuration
  // calls it last.
  s.dates.separator = s.euro_separator;
  format_range_text(s.dates, s.date_dropdown, s.euro_separator);
}

}  // namespace

std::wstring charset_keyword(int32_t code) {
  // A code outside 0..2 gives the first keyword instead of indexing past the array.
  return code >= 0 && code < 3 ? kCharsets[code] : kCharsets[0];
}
std::wstring doctype_keyword(int32_t code) {
  return code >= 0 && code < 5 ? kDoctypes[code] : kDoctypes[0];
}
std::wstring title_keyword(int32_t code) {
  // Out-of-range codes give "NONE", not the first entry as the two functions above do.
  return code >= 0 && code < 5 ? kTitles[code] : kTitles[4];
}

int32_t charset_from_keyword(const std::wstring& text) {
  // Exact, case-sensitive match; any other text, including "NONE" and an empty string, reads as
  // UTF-8.
  if (text == kCharsets[0]) return charset_ansi;
  if (text == kCharsets[2]) return charset_utf16le;
  return charset_utf8;
}

int32_t doctype_from_keyword(const std::wstring& text) {
  for (size_t i = 0; i < kDoctypes.size(); ++i) {
    if (text == kDoctypes[i]) return static_cast<int32_t>(i);
  }
  return doctype_html_401_transitional;
}

int32_t title_from_keyword(const std::wstring& text) {
  // Titles alone are matched case-insensitively, so "folder" reads as FOLDER.
  const std::wstring upper = upper_ascii(text);
  for (size_t i = 0; i < 4; ++i) {
    if (upper == kTitles[i]) return static_cast<int32_t>(i);
  }
  return title_none;
}

config_status read_configuration(build_settings& s, ini_store& store, const std::wstring& file,
                                 const config_context& context) {
  config_status status;
  // The name is taken in the program folder, and this path is used both for the check below and
  // for the load.
  status.path = resolve_in_program_folder(file, context.program_folder);
  s.current_config_path = status.path;
  // Clears unattended on every read, whichever way the file turns out.
  s.unattended = 0;
  // Checked before any load, so a pipe or a device is looked at and never opened.
  status.reason = not_a_configuration_file(status.path);
  if (status.reason.empty()) {
    std::wstring read;
    status.ok = store.load(status.path, kConfigSection, &status.reason, &read);
    // The read text is judged only after a successful load; a failed load leaves not_configuration
    // empty.
    if (status.ok) status.not_configuration = not_a_configuration(read, store);
    // Lines that happen to parse in a binary file are no settings. (Other
    // sections of a text file stay, so that a save keeps them.)
    if (status.not_configuration == kNotText) store.entries.clear();
  } else {
    // The store is still pointed at the path and section, with no entries, so the lookups below
    // fill it with defaults and a later save goes to that file.
    status.ok = false;
    store.path = status.path;
    store.section = kConfigSection;
    store.entries.clear();
  }
  value_warnings warn{status.path, status.warnings};

  auto flag = [&](const wchar_t* key, bool fallback) -> int32_t {
    // An absent key yields the default spelled as "TRUE" or "FALSE", which passes the check, so
    // only a value present in the file can draw a warning.
    const std::wstring value = store.get_string(key, fallback ? L"TRUE" : L"FALSE");
    warn.flag(key, value);
    return value == L"TRUE" ? 1 : 0;
  };
  auto number = [&](const wchar_t* key, int32_t fallback) {
    // Likewise the default is written out as a number, so only a value from the file can fail the
    // check.
    const std::wstring value = store.get_string(key, to_wide(fallback));
    warn.number(key, value);
    return wide_atoi(value);
  };
  auto text = [&](const wchar_t* key, const wchar_t* fallback) {
    return store.get_string(key, fallback);
  };
  // The name of a file of the program's, such as a script, in native form.
  auto program_file = [&](const wchar_t* key, const wchar_t* fallback) {
    // The default is converted before the lookup and the value after it, so a stored value with
    // backslashes also ends up in native form.
    return program_file_name(text(key, program_file_name(fallback).c_str()));
  };

  // Older keys first: they decide the defaults of the keys that replaced them.
  s.time_24hr = flag(L"time_24hr", false);
  const bool american_numbers = flag(L"american_numbers", true) != 0;
  // Example: a file with american_numbers=FALSE and no number_format gives the default "1", so
  // number_format is 1.
  s.number_format = number(L"number_format", american_numbers ? 0 : 1);
  store.remove(L"american_numbers");
  // Any value outside 1..6, the default included, becomes 0.
  if (s.number_format < 1 || s.number_format > 6) s.number_format = 0;
  s.suppress_name_size_tr = flag(L"suppress_name_size_tr", false);
  s.time_dropdown = number(L"time_dropdown", 99);
  // The default 99 is out of range, so an absent key takes 4 when the file's time_24hr is TRUE and
  // 0 otherwise.
  if (s.time_dropdown < 1 || s.time_dropdown > 7) s.time_dropdown = s.time_24hr ? 4 : 0;
  store.remove(L"time_24hr");
  s.date_dropdown = number(L"date_dropdown", 99);
  // An absent date_dropdown (default 99) lets euro_date_style choose it, and also sets time_24hr
  // and stamp_date_style; time_dropdown has already been chosen above.
  if (s.date_dropdown < 0 || s.date_dropdown > 7) {
    const bool euro = flag(L"euro_date_style", false) != 0;
    s.date_dropdown = euro ? 1 : 0;
    s.time_24hr = euro ? 0 : 1;
    s.stamp_date_style = euro ? 0 : 1;
  }
  // Removed whether or not it was read, so the older key does not survive a save.
  store.remove(L"euro_date_style");

  s.file_sizes = text(L"file_sizes", L"");
  // The filter is on for any non-empty text, even text that does not parse.
  s.size_filter_on = !s.file_sizes.empty();
  parse_size_range(s.file_sizes, s.sizes);
  // Non-empty text that parses to accept_all is taken as text that did not read, and every size is
  // listed.
  if (s.size_filter_on && s.sizes.accept_all)
    warn.add(L"file_sizes", s.file_sizes, L"does not read as a size range; every size is listed");
  s.file_sizes_delimited = text(L"file_sizes_delimited", L"");
  s.process_root_with_included_folders = flag(L"process_root_with_included_folders", true);
  s.autolaunch_batch_file = flag(L"autolaunch_batch_file", false);
  s.use_primary_script_always = flag(L"use_primary_script_always", false);
  s.repeat_anchor_headers = flag(L"repeat_anchor_headers", true);
  // The lookup leaves the key in the store; the record keeps this program's version whatever the
  // file holds.
  text(L"version", L"");  // read, but the record always holds this program's version
  s.version = kProgramVersion;
  s.full_anchor_text = flag(L"full_anchor_text", true);
  s.max_search_depth2 = read_optional_number(store, warn, L"max_search_depth2");
  s.max_anchor_depth = read_optional_number(store, warn, L"max_anchor_depth");
  s.rectangular_tables = flag(L"rectangular_tables", true);
  s.force_framed_settings = flag(L"force_framed_settings", true);
  s.active_page = number(L"active_page", 0);
  s.recursive_build = flag(L"recursive_build", true);
  s.multi_recurse_link = flag(L"multi_recurse_link", true);
  s.recursive_build_single_file = s.multi_recurse_link;
  // The value from the file, or FALSE when the key is absent, is what the record keeps.
  s.recursive_build_single_file = flag(L"recursive_build_single_file", false);
  s.build_framed_site = flag(L"build_framed_site", false);
  s.anchors_use_backslash = flag(L"anchors_use_backslash", true);
  s.filename_include_strings = text(L"filename_include_strings", L"");
  s.multi_recurse_skip_root = flag(L"multi_recurse_skip_root", false);
  const std::wstring page_title = text(L"multi_recurse_title", L"FOLDER");
  s.multi_recurse_title = title_from_keyword(page_title);
  // title_none from text other than "none" in any case means the text matched no keyword.
  if (s.multi_recurse_title == title_none && upper_ascii(page_title) != L"NONE")
    warn.add(L"multi_recurse_title", page_title,
             L"is not QUALIFIED, DEFAULT, FOLDER, RELATIVE or NONE; pages get no title");
  s.recurse_link_folders_to_default_filename =
      flag(L"recurse_link_folders_to_default_filename", true);
  s.left_frame_file = program_file(L"left_frame_file", kDefaultLeftFrame);
  s.right_frame_file = program_file(L"right_frame_file", kDefaultRightFrame);
  s.frameset_file = program_file(L"frameset_file", kDefaultFrameset);
  s.skip_files = text(L"skip_files", L"");
  s.included_folders_delimited = text(L"included_folders_delimited", L"");
  s.included_folders = text(L"included_folders", L"");
  s.sizes_by_k = flag(L"sizes_by_k", true);
  s.file_size_display_type = number(L"file_size_display_type", 1);
  // Turning sizes_by_k off forces 0; with it on, 1 and 2 are kept and any other non-zero value
  // becomes 3, so 5 reads as 3.
  if (!s.sizes_by_k || s.file_size_display_type == 0) {
    s.file_size_display_type = 0;
  } else if (s.file_size_display_type != 1 && s.file_size_display_type != 2) {
    s.file_size_display_type = 3;
  }
  s.folder_anchors = flag(L"folder_anchors", true);
  s.column_wise_sort = flag(L"column_wise_sort", true);
  s.show_folder_names = flag(L"show_folder_names", true);
  s.suppress_visible_links = flag(L"suppress_visible_links", false);
  s.sort_folders_first = flag(L"sort_folders_first", true);
  // Defaults of 4, 1 and 4 columns, used only when neither the new nor the older key is present.
  s.folder_columns2 = read_with_older_key(store, warn, L"folder_columns2", L"folder_columns", 4);
  s.anchor_columns2 = read_with_older_key(store, warn, L"anchor_columns2", L"anchor_columns", 1);
  s.file_columns2 = read_with_older_key(store, warn, L"file_columns2", L"file_columns", 4);
  s.folder_chars = read_with_older_key(store, warn, L"folder_chars", L"folder_chars", 0);
  s.anchor_chars2 = read_with_older_key(store, warn, L"anchor_chars2", L"anchor_chars", 0);
  s.sort_type = text(L"sort_type", L"N+");
  // The raw text stays in sort_type, so a save writes back what the file held even when it did not
  // read.
  const sort_spec spec = parse_sort_type(s.sort_type);
  s.sort_kind = spec.kind;
  s.sort_descending = spec.descending;
  // The warning names the kind and direction the build will use, formatted from what
  // parse_sort_type produced.
  if (!is_sort_type(s.sort_type))
    warn.add(L"sort_type", s.sort_type,
             L"is not a sort type (N, S, E, D, R, A, U or V, then + or -); read as " +
                 format_sort_type(spec.kind, spec.descending != 0));
  s.file_spec = text(L"file_spec", L"*.*");
  s.output_filename = text(L"output_filename", L"index.html");
  s.title = text(L"title", L"%%DIR");
  // Covers a key present but empty, which the default alone would not catch.
  if (s.title.empty()) s.title = L"%%DIR";
  s.replace_latin_chars = flag(L"replace_latin_chars", true);
  s.path = text(L"path", L".");
  // The record then holds the real directory, so a later save writes that directory instead of
  // ".".
  if (s.path == L".") s.path = current_directory_for_path(context);
  s.date_modified = text(L"date_modified", L"");
  parse_date_range(s.date_modified, s.dates);
  // The scan filters by date only when both ends of the range read.
  if (!s.date_modified.empty() &&
      !(s.dates.valid && !s.dates.start.invalid && !s.dates.end.invalid))
    warn.add(L"date_modified", s.date_modified,
             L"does not read as a date range; every date is listed");
  s.date_modified_delimited = text(L"date_modified_delimited", L"");
  s.folders = text(L"folders", L"");
  s.file_spec_list = text(L"file_spec_list", L"");
  s.include_filesize = flag(L"include_filesize", true);
  s.include_subfolders = flag(L"include_subfolders", false);
  s.include_date = flag(L"include_date", false);
  s.include_summary = flag(L"include_summary", false);
  s.supress_headers = flag(L"supress_headers", false);
  s.supress_parent_link = flag(L"supress_parent_link", true);
  s.suppress_extensions = flag(L"suppress_extensions", false);
  s.full_pathname_links = flag(L"full_pathname_links", false);
  s.custom_html_filename = program_file(L"custom_html_filename", kDefaultScript);
  s.scripts_list = program_file(L"scripts_list", kDefaultScriptsList);
  s.skipped_folders_list = text(L"skipped_folders_list", L"");
  s.files_include_list = text(L"files_include_list", L"");
  s.files_exclude_list = text(L"files_exclude_list", L"");
  s.title_list = text(L"title_list", L"");
  s.output_file_list = text(L"output_file_list", L"");
  s.skip_folders = text(L"skip_folders", L"");
  s.bytes_word = text(L"bytes_word", L"bytes");
  s.k_word = text(L"k_word", L"K");
  s.megabytes_word = text(L"megabytes_word", L"MB&nbsp;");
  s.gigabytes_word = text(L"gigabytes_word", L"GB&nbsp;");
  s.folder_word = text(L"folder_word", L"<b>Folders</b>");
  s.filename_word = text(L"filename_word", L"<b>File</b>");
  s.size_word = text(L"size_word", L"<b>Size</b>");
  s.date_word = text(L"date_word", L"<b>Date</b>");
  s.anchor_word = text(L"anchor_word", L"<b>Anchors</b>");
  s.parent_word = text(L"parent_word", L"&lt;parent&gt;");
  s.root_anchor_word = text(L"root_anchor_word", L"&lt;root&gt;");
  s.summary_files_word = text(L"summary_files_word", L"Files: ");
  s.summary_folders_word = text(L"summary_folders_word", L"Folders: ");
  s.summary_size_word = text(L"summary_size_word", L"Size of all files: ");
  s.folder_sort_word = text(L"folder_sort_word", L"");
  s.file_header_word = text(L"file_header_word", L"");
  s.use_html_titles_for_links = flag(L"use_html_titles_for_links", false);
  s.use_file_table_script_elements = flag(L"use_file_table_script_elements", false);
  // Without include_date the key is not read and include_time is 0.
  s.include_time = s.include_date ? flag(L"include_time", false) : 0;
  const std::wstring charset = text(L"charset", L"NONE");
  s.charset = charset_from_keyword(charset);
  // "NONE" is the absent-key marker and reads silently as UTF-8; other text warns unless it is
  // exactly a keyword, so "utf_8" warns because the keywords are uppercase.
  if (charset != L"NONE" && charset != charset_keyword(s.charset))
    warn.add(L"charset", charset, L"is not ANSI, UTF_8 or UTF_16LE; pages are written as UTF_8");
  // "html" is what an absent key reads as.
  const std::wstring doctype = text(L"doctype", L"html");
  s.doctype = doctype_from_keyword(doctype);
  // An absent key reads silently as html_401_transitional; any other text must match a keyword
  // exactly, case included.
  if (doctype != L"html" && doctype != doctype_keyword(s.doctype))
    warn.add(L"doctype", doctype,
             L"is not html_401_transitional, html_strict, xhtml_transitional, xhtml_strict or "
             L"html_5; read as html_401_transitional");
  s.insert_commas = flag(L"insert_commas", true);
  s.non_functional_links = flag(L"non_functional_links", false);
  s.euro_separator = text(L"euro_separator", L"/");
  s.max_file_chars2 = read_with_older_key(store, warn, L"max_file_chars2", L"max_file_chars", 0);
  s.follow_links_outside_root = flag(L"follow_links_outside_root", false);

  // Older main files carried the language file; such a value wins once and
  // moves to the preferences when the configuration is written.
  const bool language_in_main = store.has(L"language_file");
  if (language_in_main) {
    s.language_file = program_file_name(store.get_string(L"language_file", L""));
    // Removed from the main store so that it lives only in general.init after the next save.
    store.remove(L"language_file");
  }
  read_preferences(s, context, language_in_main);
  finish_date_range(s);
  return status;
}

config_status write_configuration(const build_settings& s, ini_store& store,
                                  const std::wstring& file, const config_context& context,
                                  const config_write_extras& extras) {
  config_status status;
  // Resolved for writing, which may choose a different folder than the reader's resolution.
  status.path = resolve_for_writing(file, context.program_folder);

  if (extras.interface_font) {
    ini_store fonts;
    // Loaded first so other keys of font.init survive; a missing file still gets the font saved.
    fonts.load(resolve_in_program_folder(L"font.init", context.program_folder), kConfigSection);
    fonts.set_font(L"Font", *extras.interface_font, extras.pixels_per_inch);
    fonts.save(resolve_for_writing(L"font.init", context.program_folder));
  }

  // Any non-zero value is written as true.
  auto flag = [&](const wchar_t* key, int32_t value) { store.set_bool(key, value != 0); };
  auto number = [&](const wchar_t* key, int32_t value) { store.set_int(key, value); };
  auto text = [&](const wchar_t* key, const std::wstring& value) { store.set_string(key, value); };

  number(L"active_page", s.active_page);
  number(L"number_format", s.number_format);
  flag(L"suppress_name_size_tr", s.suppress_name_size_tr);
  number(L"time_dropdown", s.time_dropdown);
  number(L"date_dropdown", s.date_dropdown);
  text(L"file_sizes", s.file_sizes);
  text(L"file_sizes_delimited", s.file_sizes_delimited);
  flag(L"process_root_with_included_folders", s.process_root_with_included_folders);
  flag(L"use_primary_script_always", s.use_primary_script_always);
  flag(L"repeat_anchor_headers", s.repeat_anchor_headers);
  flag(L"full_anchor_text", s.full_anchor_text);
  number(L"max_search_depth2", s.max_search_depth2);
  number(L"max_anchor_depth", s.max_anchor_depth);
  flag(L"rectangular_tables", s.rectangular_tables);
  flag(L"force_framed_settings", s.force_framed_settings);
  flag(L"recursive_build", s.recursive_build);
  // Without the Recursive page open the older key mirrors the build type.
  flag(L"multi_recurse_link", s.recursive_build_single_file);
  flag(L"recursive_build_single_file", s.recursive_build_single_file);
  flag(L"build_framed_site", s.build_framed_site);
  flag(L"anchors_use_backslash", s.anchors_use_backslash);
  text(L"filename_include_strings", s.filename_include_strings);
  flag(L"multi_recurse_skip_root", s.multi_recurse_skip_root);
  // An out-of-range title code is written as "NONE".
  text(L"multi_recurse_title", title_keyword(s.multi_recurse_title));
  flag(L"recurse_link_folders_to_default_filename", s.recurse_link_folders_to_default_filename);
  text(L"left_frame_file", s.left_frame_file);
  text(L"right_frame_file", s.right_frame_file);
  text(L"frameset_file", s.frameset_file);
  text(L"skip_files", s.skip_files);
  text(L"included_folders_delimited", s.included_folders_delimited);
  text(L"included_folders", s.included_folders);
  number(L"file_size_display_type", s.file_size_display_type);
  flag(L"folder_anchors", s.folder_anchors);
  flag(L"column_wise_sort", s.column_wise_sort);
  flag(L"show_folder_names", s.show_folder_names);
  flag(L"suppress_visible_links", s.suppress_visible_links);
  flag(L"sort_folders_first", s.sort_folders_first);
  number(L"folder_columns2", s.folder_columns2);
  number(L"anchor_columns2", s.anchor_columns2);
  number(L"file_columns2", s.file_columns2);
  number(L"folder_chars", s.folder_chars);
  number(L"anchor_chars2", s.anchor_chars2);
  text(L"sort_type", s.sort_type);
  text(L"file_spec", s.file_spec);
  text(L"output_filename", s.output_filename);
  text(L"title", s.title);
  flag(L"replace_latin_chars", s.replace_latin_chars);
  text(L"path", s.path);
  text(L"date_modified", s.date_modified);
  text(L"date_modified_delimited", s.date_modified_delimited);
  text(L"folders", s.folders);
  text(L"file_spec_list", s.file_spec_list);
  flag(L"include_filesize", s.include_filesize);
  flag(L"include_subfolders", s.include_subfolders);
  flag(L"include_date", s.include_date);
  flag(L"include_summary", s.include_summary);
  flag(L"supress_headers", s.supress_headers);
  flag(L"supress_parent_link", s.supress_parent_link);
  flag(L"suppress_extensions", s.suppress_extensions);
  flag(L"full_pathname_links", s.full_pathname_links);
  text(L"custom_html_filename", s.custom_html_filename);
  text(L"scripts_list", s.scripts_list);
  text(L"skipped_folders_list", s.skipped_folders_list);
  text(L"files_include_list", s.files_include_list);
  text(L"files_exclude_list", s.files_exclude_list);
  text(L"title_list", s.title_list);
  text(L"output_file_list", s.output_file_list);
  text(L"skip_folders", s.skip_folders);
  flag(L"use_html_titles_for_links", s.use_html_titles_for_links);
  flag(L"use_file_table_script_elements", s.use_file_table_script_elements);
  flag(L"include_time", s.include_time);
  // Out-of-range codes are written as the first keyword of their list, which reads back as a valid
  // code.
  text(L"charset", charset_keyword(s.charset));
  text(L"doctype", doctype_keyword(s.doctype));
  flag(L"insert_commas", s.insert_commas);
  flag(L"non_functional_links", s.non_functional_links);
  text(L"euro_separator", s.euro_separator);
  number(L"max_file_chars2", s.max_file_chars2);
  flag(L"follow_links_outside_root", s.follow_links_outside_root);
  // Its meaning is carried by file_size_display_type being 0, which the reader forces when
  // sizes_by_k is off.
  store.remove(L"sizes_by_k");

  ini_store general;
  // Loaded first so keys this function does not set, and the placement when none is given, are
  // kept.
  general.load(resolve_in_program_folder(L"general.init", context.program_folder), kConfigSection);
  if (extras.placement) general.set_window_placement(L"WindowPlacement", *extras.placement);
  general.set_string(L"default_text_editor", s.default_text_editor);
  general.set_string(L"default_browser", s.default_browser);
  // The language file is always saved here, which completes the move started when it was found in
  // the main file.
  general.set_string(L"language_file", s.language_file);
  general.set_string(L"browsers_list", s.browsers_list);
  general.set_string(L"text_editors_list", s.text_editors_list);
  general.save(resolve_for_writing(L"general.init", context.program_folder));
  // Written to the main store, not to general.init, although it sits after that save.
  flag(L"autolaunch_batch_file", s.autolaunch_batch_file);

  text(L"bytes_word", s.bytes_word);
  text(L"k_word", s.k_word);
  text(L"megabytes_word", s.megabytes_word);
  text(L"gigabytes_word", s.gigabytes_word);
  text(L"folder_word", s.folder_word);
  text(L"filename_word", s.filename_word);
  text(L"size_word", s.size_word);
  text(L"date_word", s.date_word);
  text(L"anchor_word", s.anchor_word);
  text(L"parent_word", s.parent_word);
  text(L"root_anchor_word", s.root_anchor_word);
  text(L"summary_files_word", s.summary_files_word);
  text(L"summary_folders_word", s.summary_folders_word);
  text(L"summary_size_word", s.summary_size_word);
  text(L"folder_sort_word", s.folder_sort_word);
  text(L"file_header_word", s.file_header_word);
  text(L"version", kProgramVersion);

  // Their values now live in the keys ending in 2, which the reader fills from these older keys.
  for (const wchar_t* older :
       {L"anchor_chars", L"anchor_columns", L"file_columns", L"folder_columns"}) {
    store.remove(older);
  }
  // The main file is saved last, after the font and preference files.
  status.ok = store.save(status.path, &status.reason);
  return status;
}

std::wstring command_line_config_path(const std::wstring& name, const config_context& context) {
  const path_style style = native_path_style();
  // This completion is the first candidate and the answer whenever the name is absolute, there is
  // no current directory, or the file is there.
  std::wstring described = resolve_in_program_folder(name, context.program_folder, style);
  if (is_absolute_path(name, style) || context.current_directory.empty() ||
      path_exists(described)) {
    return described;
  }
  std::wstring here = context.current_directory;
  // current_directory is known to be non-empty here, so back() is valid; a separator is added only
  // when missing.
  if (here.back() != style.separator) here.push_back(style.separator);
  here += with_native_separators(name, style);
  // Example: "site.init" absent from the program folder but present in "/home/u/sites" gives
  // "/home/u/sites/site.init"; if neither exists, the program-folder path is returned.
  return path_exists(here) ? here : described;
}

interface_fonts read_interface_font(const config_context& context, int pixels_per_inch) {
  interface_fonts fonts;
  // The default font is set before the lookup and serves as the fallback when nothing is stored or
  // the stored font does not decode.
  fonts.text = default_interface_font(pixels_per_inch);
  ini_store store;
  if (load_with_fallback(store, context, L"font.init", L"font.ini")) {
    // stored records whether get_font reports a font decoded from the file.
    fonts.stored = store.get_font(L"Font", fonts.text, pixels_per_inch);
  }
  // Made after the lookup so the heading follows the stored font when there is one.
  fonts.heading = heading_font(fonts.text);
  return fonts;
}

std::optional<window_placement_record> read_window_placement(const config_context& context,
                                                             int screen_width, int screen_height) {
  ini_store general;
  window_placement_record placement;
  // Without either preference file there is no placement.
  if (!load_with_fallback(general, context, L"general.init", L"general.ini")) return std::nullopt;
  // The screen size is passed so that get_window_placement can refuse a placement that lies off
  // the screen.
  if (!general.get_window_placement(L"WindowPlacement", placement, screen_width, screen_height)) {
    return std::nullopt;
  }
  return placement;
}

}  // namespace tabulon
