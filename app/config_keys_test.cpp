/*
 * Checks the key tables against themselves, against the keyword converters and against the help
 * page. The table test requires each key to appear once and to carry exactly the field pointer its
 * kind needs. It also requires that read-only keys and borrowed older keys be listed as older
 * keys, and that each older key replaces a written key or general.init. The help-page tests pull
 * key rows out of help_config.html with regular expressions. They compare those keys with the
 * tables, and the documented defaults with what a run without a configuration writes.
 */
#include "app/config_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "app/config_file.h"
#include "base/wide_string.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

using testing::read_bytes;
using testing::temp_dir;
using testing::wide;

// Keys marked written = false are read only, so they are left out here; the help page must list
// exactly this set.
std::set<std::wstring> written_keys() {
  std::set<std::wstring> names;
  for (const config_key& key : config_keys())
    if (key.written) names.insert(key.name);
  return names;
}

std::set<std::wstring> older_keys() {
  std::set<std::wstring> names;
  for (const older_config_key& older : older_config_keys()) names.insert(older.name);
  return names;
}

TEST(ConfigKeys, EachKeyIsOnceInTheTableWithTheFieldItsKindNeeds) {
  std::set<std::wstring> seen;
  std::set<const void*> fields;
  for (const config_key& key : config_keys()) {
    const std::string name = wide_to_utf8(key.name);
    EXPECT_TRUE(seen.insert(key.name).second) << name << " twice";
    const bool text_kind =
        key.kind == config_key_kind::text || key.kind == config_key_kind::program_file;
    // Text and program_file keys point into a wstring field, every other kind into an int32_t
    // field, and only keyword keys carry a keyword set.
    EXPECT_EQ(key.text != nullptr, text_kind) << name;
    EXPECT_EQ(key.number != nullptr, !text_kind) << name;
    EXPECT_EQ(key.keywords != nullptr, key.kind == config_key_kind::keyword) << name;
    // An older key of a number is read only, or the number itself.
    if (key.older && key.older != std::wstring(key.name)) {
      // A number whose older key is its own name simply reads 0 when missing, so only a different
      // name must appear among the older keys.
      EXPECT_TRUE(older_keys().count(key.older)) << name;
    }
    // A key that is read and never written is an older key.
    if (!key.written) {
      EXPECT_TRUE(older_keys().count(key.name)) << name;
    }
    // The lookup must hand back this very table entry, so the address comparison also catches a
    // lookup that finds a different entry with the same name.
    EXPECT_EQ(find_config_key(key.name), &key);
  }
  EXPECT_EQ(find_config_key(L"no_such_key"), nullptr);
  for (const older_config_key& older : older_config_keys()) {
    const std::wstring decides = older.decides;
    // general.init is allowed because an older key may have moved into the preferences file rather
    // than into another key.
    EXPECT_TRUE(decides == L"general.init" || written_keys().count(decides))
        << wide_to_utf8(older.name);
  }
}

TEST(ConfigKeys, KeywordsReadBackAsTheCodesTheyWereWrittenFrom) {
  for (int32_t code = 0; code < 3; ++code)
    EXPECT_EQ(charset_from_keyword(charset_keyword(code)), code);
  for (int32_t code = 0; code < 5; ++code) {
    EXPECT_EQ(doctype_from_keyword(doctype_keyword(code)), code);
    EXPECT_EQ(title_from_keyword(title_keyword(code)), code);
  }
  // Title keywords ignore case, so lowercase "relative" must read as the same code as its
  // upper-case written form.
  EXPECT_EQ(title_from_keyword(L"relative"), title_relative);
  // Codes out of range are written as a keyword all the same.
  EXPECT_EQ(charset_keyword(7), L"ANSI");
  EXPECT_EQ(title_keyword(-1), L"NONE");
}

// ---- The help page lists the keys of the table ----

std::string help_page() {
  return read_bytes(std::filesystem::path(TABULON_SOURCE_DIR) / "share/help/help_config.html");
}

// The part of `html` from `start` up to `end`.
std::string section_of(const std::string& html, const std::string& start, const std::string& end) {
  const size_t from = html.find(start);
  // Searching for the end from the start's position takes the first end after it; when the start
  // is missing, find from npos also yields npos.
  const size_t to = html.find(end, from);
  EXPECT_NE(from, std::string::npos) << start;
  EXPECT_NE(to, std::string::npos) << end;
  if (from == std::string::npos || to == std::string::npos) return {};
  return html.substr(from, to - from);
}

std::string unescaped(std::string text) {
  for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    // Resuming the search one past the replacement, with "&amp;" handled last, keeps "&amp;lt;" as
    // "&lt;" instead of unescaping it twice.
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  }
  return text;
}

// Key and default of each row of the key tables: "empty" reads as "", a
// default in <code> as its text.
std::map<std::wstring, std::string> documented_keys(const std::string& html,
                                                    const std::string& row_start) {
  std::map<std::wstring, std::string> keys;
  // The lazy second group stops at the first closing cell, so a row's default never runs into the
  // next row.
  const std::regex row(row_start + "<td><code>([^<]+)</code></td><td>(.*?)</td>");
  for (std::sregex_iterator it(html.begin(), html.end(), row), end; it != end; ++it) {
    std::string fallback = (*it)[2];
    if (fallback == "empty") fallback.clear();
    // 13 is the length of "<code>" plus "</code>"; for "<code>&lt;x&gt;</code>" the 6 leading and
    // 7 trailing characters go, leaving "<x>" after unescaping.
    if (fallback.rfind("<code>", 0) == 0 && fallback.size() > 13)
      fallback = unescaped(fallback.substr(6, fallback.size() - 13));
    EXPECT_TRUE(keys.emplace(utf8_to_wide((*it)[1].str()), fallback).second)
        << (*it)[1] << " twice";
  }
  return keys;
}

TEST(ConfigKeys, HelpPageListsEveryWrittenKeyWithTheDefaultTheProgramWrites) {
  const std::string main_keys =
      section_of(help_page(), "<h2>Keys of the main file</h2>", "<h3>Older keys</h3>");
  const std::map<std::wstring, std::string> documented = documented_keys(main_keys, "<tr>");
  std::set<std::wstring> listed;
  for (const auto& [key, fallback] : documented) listed.insert(key);
  EXPECT_EQ(listed, written_keys());

  // What a program without a configuration writes holds every default.
  temp_dir dir;
  const config_context context{wide(dir.path()) + L"/", L"/start/here"};
  build_settings settings;
  ini_store store;
  // The file does not exist, so every key takes its fallback, and the file written next holds
  // every default.
  read_configuration(settings, store, L"absent.init", context);
  ASSERT_TRUE(write_configuration(settings, store, L"defaults.init", context).ok());
  ini_store written;
  ASSERT_TRUE(written.load(wide(dir.path() / "defaults.init"), kConfigSection).ok());
  for (const auto& [key, fallback] : documented) {
    const config_key* entry = find_config_key(key);
    // A documented key missing from the table is already caught by the set comparison above.
    if (!entry) continue;
    // A key absent from the written file reads as "(not written)", which no documented default
    // matches.
    std::wstring value = written.get_string(key, L"(not written)");
    // The root folder "." is written as the directory it stands for; the
    // older form of the build type mirrors the new flag when written.
    if (key == L"path" || key == L"multi_recurse_link") value = entry->fallback;
    if (key == L"scripts_list") continue;  // described in words
    EXPECT_EQ(utf8_to_wide(fallback), value) << wide_to_utf8(key);
  }
}

TEST(ConfigKeys, HelpPageNamesEveryOlderKeyAndEveryPreference) {
  const std::string html = help_page();
  const std::string older = section_of(html, "<h3>Older keys</h3>", "<h2>");
  std::set<std::wstring> named;
  const std::regex code("<code>([a-z_0-9]+)</code>");
  for (std::sregex_iterator it(older.begin(), older.end(), code), end; it != end; ++it)
    named.insert(utf8_to_wide((*it)[1].str()));
  EXPECT_EQ(named, older_keys());

  const std::string general = section_of(html, "<h2>general.init and font.init</h2>", "</table>");
  std::set<std::wstring> documented;
  for (const auto& [key, fallback] :
       documented_keys(general, "<tr><td><code>general.init</code></td>")) {
    // WindowPlacement is documented in the same general.init table but is kept out of this
    // comparison.
    if (key != L"WindowPlacement") documented.insert(key);
  }
  std::set<std::wstring> preferences;
  for (const preference_key& key : preference_keys()) preferences.insert(key.name);
  EXPECT_EQ(documented, preferences);
}

}  // namespace
}  // namespace tabulon
