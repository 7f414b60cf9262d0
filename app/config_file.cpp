#include "app/config_file.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "base/wide_string.h"
#include "engine/date_format.h"
#include "platform/app_folders.h"
#include "platform/native_path.h"
#include "platform/path_rules.h"

namespace tabulon {

namespace {

constexpr const wchar_t* kNotText = L"it is not a text file";
constexpr const wchar_t* kReadAction = L"read configuration file";

// Loads `name` from the program folder, or `older_name` when that cannot be read.
bool load_with_fallback(ini_store& store, const config_context& context, const wchar_t* name,
                        const wchar_t* older_name) {
  if (store.load(resolve_in_program_folder(name, context.program_folder), kConfigSection))
    return true;
  return store.load(resolve_in_program_folder(older_name, context.program_folder), kConfigSection)
      .ok();
}

// Far above any configuration the window writes, and below what would
// exhaust memory when a command line names a log or a disk image by mistake.
constexpr std::uintmax_t kMaxConfigBytes = 16u << 20;

// Why `path` cannot be a configuration file, found without opening it: a
// named pipe would block the reader until someone writes to it, and a device
// is no configuration either. Empty for a regular file (or a link to one) of
// a size a configuration can have.
std::wstring not_a_configuration_file(const std::wstring& path) {
  std::error_code error;
  const std::filesystem::file_status found = std::filesystem::status(to_fs_path(path), error);
  if (found.type() == std::filesystem::file_type::not_found || error) {
    if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
    return utf8_to_wide(error.message());
  }
  if (found.type() == std::filesystem::file_type::directory) return L"it is a folder";
  if (found.type() != std::filesystem::file_type::regular) return L"it is not a regular file";
  const std::uintmax_t size = std::filesystem::file_size(to_fs_path(path), error);
  if (!error && size > kMaxConfigBytes) return L"it is larger than 16 MiB";
  return {};
}

// Why text that was read is no configuration; empty when it may be one.
std::wstring not_a_configuration(const std::wstring& text, const ini_store& store) {
  if (text.find_first_not_of(L" \t\r\n") == std::wstring::npos) return L"it is empty";
  // No text file holds a NUL character; an image or an archive nearly always does.
  if (text.find(L'\0') != std::wstring::npos) return kNotText;
  if (store.entries.count(kConfigSection) == 0) return L"it holds no [TABULON] section";
  return {};
}

// Reads the main configuration at `path` into `store`; ok when it was read.
// A file that was read but holds no configuration gives `not_configuration`.
status read_main_file(ini_store& store, const std::wstring& path, std::wstring& not_configuration) {
  if (const std::wstring refused = not_a_configuration_file(path); !refused.empty()) {
    store.path = path;
    store.section = kConfigSection;
    store.entries.clear();
    return status::error(kReadAction, path, L"", refused);
  }
  std::wstring read;
  if (const status loaded = store.load(path, kConfigSection, &read); !loaded)
    return status::error(kReadAction, path, L"", loaded.reason());
  not_configuration = not_a_configuration(read, store);
  // Lines that happen to parse in a binary file are no settings. (Other
  // sections of a text file stay, so that a save keeps them.)
  if (not_configuration == kNotText) store.entries.clear();
  return {};
}

void read_preferences(build_settings& s, const config_context& context, bool language_in_main) {
  ini_store general;
  load_with_fallback(general, context, L"general.init", L"general.ini");
  for (const preference_key& key : preference_keys()) {
    if (key.text == &build_settings::language_file && language_in_main) continue;
    const std::wstring value = general.get_string(key.name, L"");
    s.*key.text = key.program_file ? program_file_name(value) : value;
  }
}

// Saves the preferences, and the window placement when given, to "general.init".
status write_preferences(const build_settings& s, const config_context& context,
                         const config_write_extras& extras) {
  ini_store general;
  general.load(resolve_in_program_folder(L"general.init", context.program_folder), kConfigSection);
  if (extras.placement) general.set_window_placement(L"WindowPlacement", *extras.placement);
  for (const preference_key& key : preference_keys()) general.set_string(key.name, s.*key.text);
  return general.save(resolve_for_writing(L"general.init", context.program_folder));
}

// Saves the interface font, when given, to "font.init"; ok when none is given.
status write_interface_font(const config_context& context, const config_write_extras& extras) {
  if (!extras.interface_font) return {};
  ini_store fonts;
  fonts.load(resolve_in_program_folder(L"font.init", context.program_folder), kConfigSection);
  fonts.set_font(L"Font", *extras.interface_font, extras.pixels_per_inch);
  return fonts.save(resolve_for_writing(L"font.init", context.program_folder));
}

// The date range takes the date delimiter, and its display text is made from
// the date style and that delimiter.
void finish_date_range(build_settings& s) {
  s.dates.separator = s.euro_separator;
  format_range_text(s.dates, s.date_dropdown, s.euro_separator);
}

}  // namespace

config_status read_configuration(build_settings& s, ini_store& store, const std::wstring& file,
                                 const config_context& context) {
  config_status outcome;
  outcome.path = resolve_in_program_folder(file, context.program_folder);
  s.current_config_path = outcome.path;
  s.unattended = 0;
  outcome.result = read_main_file(store, outcome.path, outcome.not_configuration);
  // Older main files carried the language file; such a value wins once and
  // moves to the preferences when the configuration is written.
  const bool language_in_main = store.has(L"language_file");
  if (language_in_main)
    s.language_file = program_file_name(store.get_string(L"language_file", L""));
  outcome.warnings = read_config_keys(s, store, outcome.path, context);
  read_preferences(s, context, language_in_main);
  finish_date_range(s);
  return outcome;
}

config_status write_configuration(const build_settings& s, ini_store& store,
                                  const std::wstring& file, const config_context& context,
                                  const config_write_extras& extras) {
  config_status outcome;
  outcome.path = resolve_for_writing(file, context.program_folder);
  const status font_saved = write_interface_font(context, extras);
  const status general_saved = write_preferences(s, context, extras);
  write_config_keys(s, store);
  outcome.result = store.save(outcome.path);
  // The main file's failure first: it holds the settings themselves.
  if (outcome.result) outcome.result = general_saved ? font_saved : general_saved;
  return outcome;
}

std::wstring config_status::message() const {
  if (!result) return result.message();
  if (not_configuration.empty()) return {};
  return status::error(kReadAction, path, L"", not_configuration).message();
}

std::wstring command_line_config_path(const std::wstring& name, const config_context& context) {
  const path_style style = native_path_style();
  std::wstring described = resolve_in_program_folder(name, context.program_folder, style);
  if (is_absolute_path(name, style) || context.current_directory.empty() ||
      path_exists(described)) {
    return described;
  }
  std::wstring here = context.current_directory;
  if (here.back() != style.separator) here.push_back(style.separator);
  here += with_native_separators(name, style);
  return path_exists(here) ? here : described;
}

interface_fonts read_interface_font(const config_context& context, int pixels_per_inch) {
  interface_fonts fonts;
  fonts.text = default_interface_font(pixels_per_inch);
  ini_store store;
  if (load_with_fallback(store, context, L"font.init", L"font.ini")) {
    fonts.stored = store.get_font(L"Font", fonts.text, pixels_per_inch);
  }
  fonts.heading = heading_font(fonts.text);
  return fonts;
}

std::optional<window_placement_record> read_window_placement(const config_context& context,
                                                             int screen_width, int screen_height) {
  ini_store general;
  window_placement_record placement;
  if (!load_with_fallback(general, context, L"general.init", L"general.ini")) return std::nullopt;
  if (!general.get_window_placement(L"WindowPlacement", placement, screen_width, screen_height)) {
    return std::nullopt;
  }
  return placement;
}

}  // namespace tabulon
