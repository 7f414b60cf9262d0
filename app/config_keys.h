#pragma once
// The keys of the configuration files: one table that says, for every key of
// the main file, which field of the settings record it fills, what kind of
// value it holds, what a missing key reads as and by which rule older keys
// decide it; a list of the older keys that are read and no longer written;
// and the keys of the program preferences ("general.init").
//
// The configuration reader and writer (app/config_file.h) are driven by these
// tables, and nothing else names a key of the main file: the help page and
// the option controls are checked against them by tests.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/ini_store.h"
#include "base/build_settings.h"

namespace tabulon {

struct config_context;
struct config_key_reading;  // the state of one reading (app/config_keys.cpp)

enum class config_key_kind {
  flag,          // TRUE or FALSE over a 0/1 field; any other text reads as FALSE
  number,        // a whole number
  text,          // any text, kept as it is
  program_file,  // the name of a file of the program's, written with "\" on Windows
  keyword,       // one of a few words over a code field
};

// The words of a keyword key and their codes.
struct keyword_set {
  const wchar_t* absent;  // what a missing key reads as
  int32_t (*code_of)(const std::wstring& text);
  std::wstring (*keyword_of)(int32_t code);
  bool ignore_case;        // "folder" reads as FOLDER
  const wchar_t* outcome;  // the warning's tail for a text that is none of the words
};

struct config_key {
  const wchar_t* name;
  config_key_kind kind;
  int32_t build_settings::*number = nullptr;     // flag, number, keyword
  std::wstring build_settings::*text = nullptr;  // text, program_file
  // What a missing key reads as, as a file would hold it.
  const wchar_t* fallback = L"";
  // number: the older key read when this one is missing (the key itself for
  // a number that is 0 when missing); the number read replaces the text.
  const wchar_t* older = nullptr;
  const keyword_set* keywords = nullptr;  // keyword
  // Reads the key in place of the plain read, for a key whose default or
  // very reading depends on other keys.
  void (*read_rule)(config_key_reading& reading, const config_key& key) = nullptr;
  // Runs after the read: fields derived from the value, its warning.
  void (*then)(config_key_reading& reading) = nullptr;
  // The text written when it is not the field's own value.
  std::wstring (*written_as)(const build_settings& settings) = nullptr;
  bool written = true;  // false for an older key that is read only
};

// When an older key leaves the file.
enum class older_key_dropped {
  on_reading,  // as soon as it has been read
  on_writing,  // when the configuration is written
  never,       // it stays in the file, as it always has
};

struct older_config_key {
  const wchar_t* name;
  const wchar_t* decides;  // the key (or file) that replaced it
  older_key_dropped dropped;
};

// A key of "general.init".
struct preference_key {
  const wchar_t* name;
  std::wstring build_settings::*text;
  bool program_file = false;  // a file of the program's, as config_key_kind::program_file
};

// Every key of the main file, in the order they are read: older keys come
// before the keys whose defaults they decide.
std::span<const config_key> config_keys();
// The entry for `name`, or nullptr.
const config_key* find_config_key(std::wstring_view name);
std::span<const older_config_key> older_config_keys();
std::span<const preference_key> preference_keys();

// Reads every key of the table from `store` into `settings`; each missing
// key gets its fallback stored. Returns one warning line for each value that
// does not read, naming `file`.
std::vector<std::wstring> read_config_keys(build_settings& settings, ini_store& store,
                                           const std::wstring& file, const config_context& context);
// Stores every written key of `settings` in `store` and drops the older keys
// that go on writing.
void write_config_keys(const build_settings& settings, ini_store& store);

// The name of a file of the program's as a configuration holds it, in native
// form: names written on Windows have backslashes, which are folder
// separators on POSIX as well.
std::wstring program_file_name(const std::wstring& name);

// Keywords of the enumeration keys, and their codes when read.
std::wstring charset_keyword(int32_t code);
std::wstring doctype_keyword(int32_t code);
std::wstring title_keyword(int32_t code);
int32_t charset_from_keyword(const std::wstring& text);
int32_t doctype_from_keyword(const std::wstring& text);
int32_t title_from_keyword(const std::wstring& text);  // ignores case

}  // namespace tabulon
