/*
 * Exercises the configuration reader and writer end to end: each test writes INI text into a
 * temporary program folder, calls read_configuration or write_configuration, and checks the
 * resulting build_settings, the ini_store, the warnings and the bytes on disk. The fixture's
 * context pairs that folder with "/start/here" as the current directory, so a path of "." can be
 * told apart from the folder itself. Reads fill settings and store in place, and writes render
 * from both, so several tests read, change, write and read again to prove a round trip. Side files
 * such as general.init, font.init and the window placement are checked beside the main file.
 */
#include "app/config_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/wide_string.h"
#include "platform/app_folders.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

using testing::read_bytes;
using testing::temp_dir;
using testing::wide;
using namespace std::string_literals;

// A program folder of its own for every test, with "." standing for /start/here.
struct config_fixture {
  // Members are initialized in declaration order, so the folder exists before context is built
  // from its path plus a trailing slash; program-folder names below are then formed by plain
  // concatenation.
  temp_dir dir;
  config_context context{wide(dir.path()) + L"/", L"/start/here"};
  build_settings settings;
  ini_store store;

  // Prepends the section header with CRLF line ends, so each body names only keys; calling it
  // again overwrites the same file and reads into the same settings and store.
  config_status read(const std::string& body, const char* name = "t.init") {
    dir.write(name, "[TABULON]\r\n" + body);
    return read_configuration(settings, store, from_native(name), context);
  }
};

TEST(ConfigRead, MissingFileGivesDefaultsAndAWarning) {
  config_fixture f;
  // Nothing is written first, so the reader must fall back to every key's default while still
  // reporting a non-empty reason.
  const config_status status = read_configuration(f.settings, f.store, L"absent.init", f.context);
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(status.result.reason().empty());
  // The relative name is joined to the program folder even though the file does not exist, so the
  // warning can name a full path.
  EXPECT_EQ(status.path, f.context.program_folder + L"absent.init");
  const build_settings& s = f.settings;
  EXPECT_EQ(s.current_config_path, status.path);
  // The path key defaults to "." and the reader swaps that for the context's current directory.
  EXPECT_EQ(s.path, L"/start/here");
  EXPECT_EQ(s.title, L"%%DIR");
  EXPECT_EQ(s.sort_type, L"N+");
  EXPECT_EQ(s.custom_html_filename, L"Scripts/blue_white_border.txt");
  EXPECT_EQ(s.frameset_file, L"Scripts/frameset.txt");
  // scripts_list's default is written with backslashes; program file names are rewritten with
  // native separators, and the test expects none to remain.
  EXPECT_EQ(s.scripts_list.find(L'\\'), std::wstring::npos);
  EXPECT_EQ(s.charset, charset_utf8);
  EXPECT_EQ(s.doctype, doctype_html_401_transitional);
  EXPECT_EQ(s.multi_recurse_title, title_folder);
  EXPECT_EQ(s.file_size_display_type, 1);
  EXPECT_EQ(s.folder_columns2, 4);
  EXPECT_EQ(s.anchor_columns2, 1);
  EXPECT_EQ(s.date_dropdown, 0);
  EXPECT_EQ(s.time_dropdown, 0);
  EXPECT_EQ(s.time_24hr, 1);
  EXPECT_EQ(s.stamp_date_style, 1);
  EXPECT_EQ(s.megabytes_word, L"MB&nbsp;");
  EXPECT_EQ(s.version, L"tabulon v4.87");
  EXPECT_FALSE(s.size_filter_on);
  EXPECT_FALSE(s.dates.valid);
  // Every key read now holds its default in the store; the older keys are gone.
  const ini_section& keys = f.store.entries.at(L"TABULON");
  EXPECT_EQ(keys.at(L"recursive_build"), L"TRUE");
  EXPECT_EQ(keys.at(L"sort_type"), L"N+");
  EXPECT_EQ(keys.at(L"folder_columns2"), L"4");
  // max_search_depth2 is its own older key; the store must end up holding the number read, not the
  // placeholder used while looking.
  EXPECT_EQ(keys.at(L"max_search_depth2"), L"0");
  EXPECT_EQ(keys.at(L"follow_links_outside_root"), L"FALSE");
  EXPECT_EQ(s.follow_links_outside_root, 0);
  for (const wchar_t* older : {L"american_numbers", L"time_24hr", L"euro_date_style"}) {
    EXPECT_EQ(keys.count(older), 0u) << older;
  }
  // include_time is looked up only when include_date is on, and include_date defaults to off.
  EXPECT_EQ(keys.count(L"include_time"), 0u) << "not read without include_date";
}

TEST(ConfigRead, OlderKeysDecideTheNewOnes) {
  struct expectation {
    std::string body;
    int32_t number_format, time_dropdown, date_dropdown, time_24hr, stamp_date_style;
  };
  // Row one: american_numbers=FALSE gives number_format the fallback 1; row two reads 7, outside
  // 1..6, so 0. Row four: time_dropdown 8 is out of range with time_24hr off, so 0. Row five keeps
  // time_dropdown 7, and date_dropdown 9 falls back through euro_date_style=TRUE to 1, with
  // time_24hr and stamp 0. Row six: -1 is out of range and "true" is not TRUE, so date 0,
  // time_24hr 1 and stamp 1, while time_dropdown was already settled to 0.
  const expectation cases[] = {
      {"american_numbers=FALSE\r\n", 1, 0, 0, 1, 1},
      {"american_numbers=FALSE\r\nnumber_format=7\r\n", 0, 0, 0, 1, 1},
      {"number_format=6\r\ntime_dropdown=0\r\ntime_24hr=TRUE\r\ndate_dropdown=7\r\n", 6, 4, 7, 1,
       0},
      {"time_dropdown=8\r\ndate_dropdown=3\r\n", 0, 0, 3, 0, 0},
      {"time_dropdown=7\r\ndate_dropdown=9\r\neuro_date_style=TRUE\r\n", 0, 7, 1, 0, 0},
      {"date_dropdown=-1\r\neuro_date_style=true\r\n", 0, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    // A fresh fixture per row, so no row sees another row's store or settings.
    config_fixture f;
    f.read(c.body);
    EXPECT_EQ(f.settings.number_format, c.number_format) << c.body;
    EXPECT_EQ(f.settings.time_dropdown, c.time_dropdown) << c.body;
    EXPECT_EQ(f.settings.date_dropdown, c.date_dropdown) << c.body;
    EXPECT_EQ(f.settings.time_24hr, c.time_24hr) << c.body;
    EXPECT_EQ(f.settings.stamp_date_style, c.stamp_date_style) << c.body;
  }
}

TEST(ConfigRead, SizeUnitsColumnsAndUndefinedNumbers) {
  config_fixture f;
  // With sizes_by_k off, the unit is forced to 0 whatever file_size_display_type says; the next
  // two reads show 2 kept and 9, being neither 1 nor 2, turned into 3.
  f.read("sizes_by_k=FALSE\r\nfile_size_display_type=2\r\n");
  EXPECT_EQ(f.settings.file_size_display_type, 0);
  f.read("file_size_display_type=2\r\n");
  EXPECT_EQ(f.settings.file_size_display_type, 2);
  f.read("file_size_display_type=9\r\n");
  EXPECT_EQ(f.settings.file_size_display_type, 3);

  // A newer "2" key wins when present (anchor_columns2=2 over anchor_columns=5); when absent, the
  // older key is read (folder_columns=7, max_file_chars=12, anchor_chars=9). "NOT DEFINED" counts
  // as absent, so file_columns2 falls to its default 4, and folder_chars, its own older key, to 0.
  f.read(
      "folder_columns=7\r\nanchor_columns=5\r\nanchor_columns2=2\r\nfile_columns2=NOT "
      "DEFINED\r\nmax_file_chars=12\r\nanchor_chars=9\r\nfolder_chars=NOT DEFINED\r\n"
      "max_search_depth2=abc\r\nmax_anchor_depth=3\r\n");
  EXPECT_EQ(f.settings.folder_columns2, 7);
  EXPECT_EQ(f.settings.anchor_columns2, 2);
  EXPECT_EQ(f.settings.file_columns2, 4);
  EXPECT_EQ(f.settings.max_file_chars2, 12);
  EXPECT_EQ(f.settings.anchor_chars2, 9);
  EXPECT_EQ(f.settings.folder_chars, 0);
  // "abc" is not a number and reads as 0.
  EXPECT_EQ(f.settings.max_search_depth2, 0);
  EXPECT_EQ(f.settings.max_anchor_depth, 3);
}

TEST(ConfigRead, KeywordsFlagsAndDerivedFields) {
  config_fixture f;
  // Several values are not in the accepted form: lower-case utf_8, the unknown xhtml_5, lower-case
  // "true" and an empty title; the windows-style custom_html_filename checks separator conversion.
  f.read(
      "charset=utf_8\r\ndoctype=xhtml_5\r\nmulti_recurse_title=relative\r\nrecursive_build=true\r\n"
      "include_time=TRUE\r\ntitle=\r\npath=/var/www\r\nsort_type=S-\r\nfile_sizes=1M - *\r\n"
      "date_modified=365 - *\r\neuro_separator=.\r\nmulti_recurse_link=TRUE\r\n"
      "custom_html_filename=Scripts\\tan.txt\r\nversion=something old\r\n");
  const build_settings& s = f.settings;
  EXPECT_EQ(s.charset, charset_utf8);
  // Doctype matching is exact and case-sensitive, so xhtml_5 falls back to the first doctype;
  // charset utf_8 lands on UTF-8 only because every unknown charset does.
  EXPECT_EQ(s.doctype, doctype_html_401_transitional);
  EXPECT_EQ(s.multi_recurse_title, title_relative);
  EXPECT_EQ(s.recursive_build, 0) << "only TRUE is true";
  EXPECT_EQ(s.include_time, 0) << "no time without the date";
  EXPECT_EQ(s.title, L"%%DIR");
  EXPECT_EQ(s.path, L"/var/www");
  EXPECT_EQ(s.sort_kind, sort_by_size);
  EXPECT_EQ(s.sort_descending, 1);
  EXPECT_TRUE(s.size_filter_on);
  // "1M" is 1 × 1024 × 1024 = 1048576 bytes.
  EXPECT_EQ(s.sizes.min, 1048576);
  EXPECT_TRUE(s.dates.valid);
  EXPECT_EQ(s.dates.separator, L".");
  EXPECT_NE(s.dates.display_text.find(L" - "), std::wstring::npos);
  // The date range's display text is built with euro_separator ".", so that delimiter shows in it.
  EXPECT_NE(s.dates.display_text.find(L'.'), std::wstring::npos) << "shown with the delimiter";
  // multi_recurse_link=TRUE fills a different field; recursive_build_single_file has its own key
  // and keeps its default FALSE, while the writer derives multi_recurse_link from it.
  EXPECT_EQ(s.recursive_build_single_file, 0) << "the older key is overridden";
  EXPECT_EQ(s.custom_html_filename, L"Scripts/tan.txt");
  // version is always replaced by the program's own, whatever the file says.
  EXPECT_EQ(s.version, L"tabulon v4.87");

  f.read(
      "charset=ANSI\r\ndoctype=html_5\r\nmulti_recurse_title=bogus\r\ninclude_date=TRUE\r\n"
      "include_time=TRUE\r\n");
  EXPECT_EQ(f.settings.charset, charset_ansi);
  EXPECT_EQ(f.settings.doctype, doctype_html_5);
  // multi_recurse_title matches case-insensitively, but "bogus" is none of the words, so pages get
  // no title.
  EXPECT_EQ(f.settings.multi_recurse_title, title_none);
  // include_time is read now that include_date is TRUE.
  EXPECT_EQ(f.settings.include_time, 1);
  f.read("charset=ansi\r\ndoctype=HTML_5\r\n");
  // Charset and doctype keywords are case-sensitive: "ansi" becomes UTF-8 and "HTML_5" the first
  // doctype.
  EXPECT_EQ(f.settings.charset, charset_utf8);
  EXPECT_EQ(f.settings.doctype, doctype_html_401_transitional);
  f.read("charset=UTF_16LE\r\n");
  EXPECT_EQ(f.settings.charset, charset_utf16le);
}

TEST(ConfigRead, PreferencesComeFromGeneralInitOrTheOlderNames) {
  config_fixture f;
  // Only the older general.ini exists, so the browser comes from it.
  f.dir.write("general.ini", "[TABULON]\r\ndefault_browser=old browser\r\n");
  f.read("");
  EXPECT_EQ(f.settings.default_browser, L"old browser");

  f.dir.write("general.init",
              "[TABULON]\r\ndefault_browser=firefox\r\nlanguage_file=Translations\\de.xml\r\n"
              "text_editors_list=a|b\r\n");
  f.read("");
  // With general.init present it is preferred over general.ini.
  EXPECT_EQ(f.settings.default_browser, L"firefox");
  EXPECT_EQ(f.settings.text_editors_list, L"a|b");
  // The language file from general.init also gets native separators.
  EXPECT_EQ(f.settings.language_file, L"Translations/de.xml");

  // A main file that still holds the language file wins, and gives the key up.
  f.read("language_file=Translations/fr.xml\r\n");
  // The main file's language_file is taken and then dropped from the store on reading, so the next
  // write keeps it out of the main file.
  EXPECT_EQ(f.settings.language_file, L"Translations/fr.xml");
  EXPECT_FALSE(f.store.has(L"language_file"));
}

TEST(ConfigWrite, WrittenConfigurationReadsBackTheSame) {
  config_fixture f;
  // The [OTHER] section and unknown_key are not in the key table and must survive through the
  // store into the written file; sizes_by_k, folder_columns and anchor_chars are older keys the
  // writer must drop.
  f.read(
      "date_dropdown=2\r\nunknown_key=survives\r\nsizes_by_k=TRUE\r\nfolder_columns=6\r\n"
      "anchor_chars=3\r\nmax_file_chars=40\r\n[OTHER]\r\nx=y\r\n");
  build_settings& s = f.settings;
  s.number_format = 3;
  // A non-ASCII letter and a character outside the Basic Multilingual Plane check that the text
  // encoding round-trips.
  s.title = L"Index of %%DIR \u00e9\U0001F600";
  s.file_spec = L"*.txt;*.doc";
  s.file_sizes = L"10K - 20K";
  s.date_modified = L"1/1/2010 - *";
  s.sort_type = L"D-";
  s.charset = charset_utf16le;
  s.doctype = doctype_xhtml_strict;
  s.multi_recurse_title = title_qualified;
  s.recursive_build_single_file = 1;
  s.include_date = 1;
  s.include_time = 1;
  s.euro_separator = L"-";
  // Quotes inside the value; general.init is expected to hold them doubled.
  s.default_browser = L"\"/usr/bin/my browser\"";
  s.language_file = L"Translations/x.xml";
  s.folder_sort_word = L"";
  s.bytes_word = L"octets";
  s.path = L"/data";
  s.follow_links_outside_root = 1;

  // No extras are passed, so only the main file and general.init are checked here.
  const config_status written = write_configuration(s, f.store, L"out.init", f.context);
  ASSERT_TRUE(written.ok()) << wide_to_utf8(written.message());
  const std::string bytes = read_bytes(f.dir.path() / "out.init");
  // The written file starts with the UTF-8 byte order mark and puts [OTHER] ahead of [TABULON].
  EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF[OTHER]\r\nx=y\r\n[TABULON]\r\n", 0), 0u);
  EXPECT_NE(bytes.find("version=tabulon v4.87\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("charset=UTF_16LE\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("multi_recurse_link=TRUE\r\n"), std::string::npos);
  // The leading newline makes the match start at a line, not inside a longer key.
  EXPECT_NE(bytes.find("\nfollow_links_outside_root=TRUE\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("unknown_key=survives\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("max_file_chars=40\r\n"), std::string::npos);
  // Keys dropped on writing, preference keys moved to general.init and keys dropped on reading
  // must all be absent; each is matched after a newline so a longer key ending in the same text
  // does not count.
  for (const char* gone : {"sizes_by_k=", "folder_columns=", "anchor_chars=", "default_browser=",
                           "language_file=", "american_numbers=", "time_24hr="}) {
    EXPECT_EQ(bytes.find(std::string("\n") + gone), std::string::npos) << gone;
  }
  const std::string general = read_bytes(f.dir.path() / "general.init");
  EXPECT_NE(general.find("default_browser=\"\"/usr/bin/my browser\"\"\r\n"), std::string::npos);
  EXPECT_NE(general.find("language_file=Translations/x.xml\r\n"), std::string::npos);

  config_fixture g;
  // g's own temporary folder is left unused; f's context points the read at f's folder.
  g.context = f.context;  // same program folder, so the same general.init
  f.dir.write("copy.init", bytes);
  ASSERT_TRUE(read_configuration(g.settings, g.store, L"copy.init", g.context).ok());
  const build_settings& r = g.settings;
  EXPECT_EQ(r.number_format, 3);
  EXPECT_EQ(r.title, s.title);
  EXPECT_EQ(r.file_spec, s.file_spec);
  // "10K" is 10 × 1024 = 10240 bytes.
  EXPECT_EQ(r.sizes.min, 10240);
  EXPECT_TRUE(r.dates.valid);
  EXPECT_EQ(r.sort_kind, sort_by_date);
  EXPECT_EQ(r.charset, charset_utf16le);
  EXPECT_EQ(r.doctype, doctype_xhtml_strict);
  EXPECT_EQ(r.multi_recurse_title, title_qualified);
  EXPECT_EQ(r.recursive_build_single_file, 1);
  EXPECT_EQ(r.include_time, 1);
  EXPECT_EQ(r.euro_separator, L"-");
  EXPECT_EQ(r.default_browser, s.default_browser);
  EXPECT_EQ(r.language_file, s.language_file);
  EXPECT_EQ(r.folder_columns2, 6);
  EXPECT_EQ(r.anchor_chars2, 3);
  EXPECT_EQ(r.max_file_chars2, 40);
  EXPECT_EQ(r.date_dropdown, 2);
  EXPECT_EQ(r.path, L"/data");
  EXPECT_EQ(r.follow_links_outside_root, 1);
  EXPECT_EQ(r.bytes_word, L"octets");
  EXPECT_EQ(g.store.entries.at(L"OTHER").at(L"x"), L"y");

  // Writing what was read gives the same file again, byte for byte.
  ASSERT_TRUE(write_configuration(r, g.store, L"again.init", g.context).ok());
  // g's store still holds [OTHER] and unknown_key from the copy, so the second write must
  // reproduce them as well as every key.
  EXPECT_EQ(read_bytes(f.dir.path() / "again.init"), bytes);
}

// The version order's letter reads without a warning and is written back as
// it was, in either direction, also after a read and a write in between.
TEST(ConfigWrite, VersionSortTypeKeepsItsLetter) {
  // V is the last letter is_sort_type accepts; both directions are checked.
  for (const char* stored : {"V+", "V-"}) {
    SCOPED_TRACE(stored);
    config_fixture f;
    const config_status read = f.read("sort_type="s + stored + "\r\n");
    // gtest builds the streamed message only when the expectation fails, so front() is reached
    // only when warnings is not empty.
    EXPECT_TRUE(read.warnings.empty()) << to_native(read.warnings.front());
    EXPECT_EQ(f.settings.sort_kind, sort_by_version);
    // A '-' as second character means descending.
    EXPECT_EQ(f.settings.sort_descending, stored[1] == '-' ? 1 : 0);
    ASSERT_TRUE(write_configuration(f.settings, f.store, L"again.init", f.context).ok());
    EXPECT_NE(read_bytes(f.dir.path() / "again.init").find("sort_type="s + stored + "\r\n"),
              std::string::npos);
    build_settings other;
    ini_store other_store;
    // Fresh settings and store, so nothing carries over from the first read.
    const config_status again = read_configuration(other, other_store, L"again.init", f.context);
    EXPECT_TRUE(again.warnings.empty());
    EXPECT_EQ(other.sort_type, from_native(stored));
    EXPECT_EQ(other.sort_kind, sort_by_version);
  }
}

TEST(ConfigWrite, FontAndPlacementGoToTheirFiles) {
  config_fixture f;
  // No font file yet, so the defaults come back: Arial text, a heading of weight 700, and stored
  // false.
  interface_fonts fonts = read_interface_font(f.context, 96);
  EXPECT_FALSE(fonts.stored);
  EXPECT_EQ(fonts.text.face, L"Arial");
  EXPECT_EQ(fonts.heading.weight, 700);

  f.dir.write("font.ini",
              "[TABULON]\r\nFont=Old,PointSize(12),Weight(400),Italic(0),"
              "Underline(0),StrikeOut(0)\r\n");
  fonts = read_interface_font(f.context, 96);
  EXPECT_TRUE(fonts.stored);
  EXPECT_EQ(fonts.text.face, L"Old");
  // 12 points at 96 dots per inch is 12 × 96 / 72 = 16 pixels, expected as -16.
  EXPECT_EQ(fonts.text.height, -16);

  config_write_extras extras;
  extras.interface_font = font_record{L"DejaVu Sans", -16, 700, 0, 1, 0};
  window_placement_record placement;
  placement.right = 640;
  placement.bottom = 480;
  extras.placement = placement;
  // With extras, the write also stores the font and the window placement beside the main file.
  ASSERT_TRUE(write_configuration(f.settings, f.store, L"t.init", f.context, extras).ok());
  fonts = read_interface_font(f.context, 96);
  // The freshly written font file now wins over font.ini's "Old".
  EXPECT_EQ(fonts.text.face, L"DejaVu Sans");
  EXPECT_EQ(fonts.text.underline, 1);
  const auto back = read_window_placement(f.context, 1024, 768);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->right, 640);
  // A screen height of 0 leaves nothing the saved window could overlap, so no placement is
  // returned.
  EXPECT_FALSE(read_window_placement(f.context, 1024, 0)) << "no screen to overlap";

  // A font that does not decode leaves Arial in place.
  f.dir.write("font.init", "[TABULON]\r\nFont=Broken,PointSize(12)\r\n");
  // A broken font.init is not passed over for font.ini's "Old"; the defaults come back instead.
  EXPECT_EQ(read_interface_font(f.context, 96).text.face, L"Arial");
}

TEST(ConfigRead, BadFilesStillGiveASettingsRecord) {
  config_fixture f;
  std::string garbage = "\xFF\xFE";
  // 999 bytes from a fixed formula after the two leading bytes, so the content holds no [TABULON]
  // section.
  for (int i = 0; i < 999; ++i) garbage.push_back(static_cast<char>((i * 131) & 0xFF));
  f.dir.write("bad.init", garbage);
  const config_status bad = read_configuration(f.settings, f.store, L"bad.init", f.context);
  // ok() reports that the file was read; usable() that it held a configuration. The settings still
  // get their defaults.
  EXPECT_TRUE(bad.ok());
  EXPECT_FALSE(bad.usable()) << "no configuration in it";
  EXPECT_EQ(f.settings.file_spec, L"*.*");
  // Lines that parse are kept among the broken ones.
  f.dir.write("mixed.init",
              std::string("\x01\x02\x03\n[TABULON]\n\xC3(\xFF=\xFE\nfile_spec=*.md\n") +
                  std::string(1 << 20, 'z') + "\ntitle=T");
  // The junk lines and a 1 MiB line of 'z' do not stop the reader from taking file_spec and the
  // final title, which has no line end.
  EXPECT_TRUE(read_configuration(f.settings, f.store, L"mixed.init", f.context).usable());
  EXPECT_EQ(f.settings.file_spec, L"*.md");
  EXPECT_EQ(f.settings.title, L"T");
}

// Whether a file can be a configuration, told without opening what is no
// regular file: a pipe opened for reading would wait for a writer forever.
TEST(ConfigRead, OnlyARegularFileWithATabulonSectionIsUsable) {
#ifdef _WIN32
  // mkfifo, chmod and geteuid are POSIX calls.
  GTEST_SKIP() << "pipes, owners and modes as POSIX has them";
#else
  config_fixture f;
  // Each file made here is refused for the reason paired with it in refused.
  f.dir.mkdir("folder.init");
  f.dir.write("empty.init", "");
  // A byte order mark followed only by blank lines counts as empty.
  f.dir.write("bom.init", "\xEF\xBB\xBF\r\n\r\n");
  // The "s" suffix makes a std::string, so the embedded NUL is kept instead of ending the literal.
  f.dir.write("nul.init", "[TABULON]\r\ntitle=a\0b\r\n"s);
  f.dir.write("lower.init", "[tabulon]\r\ntitle=T\r\n");
  f.dir.write("bare.init", "title=T\r\n");
  // The section header as UTF-16LE text after its two-byte mark, kept whole by the "s" suffix; it
  // is checked as usable at the end.
  f.dir.write("utf16.init", "\xFF\xFE[\0T\0A\0B\0U\0L\0O\0N\0]\0"s);
  const std::string fifo = (f.dir.path() / "fifo.init").string();
  // 0600 lets only the owner read and write.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A log named by mistake is not read into memory (sparse: takes no disk).
  std::filesystem::resize_file(f.dir.write("huge.init", "[TABULON]\r\n"), (16u << 20) + 1);

  // huge.init is resized to 16 MiB plus one byte, just past the limit its reason names.
  const std::pair<const wchar_t*, const wchar_t*> refused[] = {
      {L"absent.init", L"No such file or directory"},
      {L"folder.init", L"it is a folder"},
      {L"fifo.init", L"it is not a regular file"},
      {L"huge.init", L"it is larger than 16 MiB"},
      {L"empty.init", L"it is empty"},
      {L"bom.init", L"it is empty"},
      {L"nul.init", L"it is not a text file"},
      {L"lower.init", L"it holds no [TABULON] section"},
      {L"bare.init", L"it holds no [TABULON] section"},
  };
  for (const auto& [name, reason] : refused) {
    build_settings settings;
    ini_store store;
    const config_status status = read_configuration(settings, store, name, f.context);
    EXPECT_FALSE(status.usable()) << to_native(name);
    // Refused names are still joined to the program folder, so the message names a full path.
    EXPECT_EQ(status.path, f.context.program_folder + name);
    EXPECT_EQ(status.message(),
              L"cannot read configuration file \"" + status.path + L"\": " + reason);
    // The settings are the defaults all the same, for the window.
    EXPECT_EQ(settings.title, L"%%DIR") << to_native(name);
    EXPECT_EQ(settings.path, L"/start/here");
  }
  // A file that the system refuses to read gives the system's reason.
  if (::geteuid() != 0) {
    // Root reads files whatever their mode, so the permission check runs only for other users.
    f.dir.write("locked.init", "[TABULON]\r\n");
    ::chmod((f.dir.path() / "locked.init").c_str(), 0);
    EXPECT_EQ(read_configuration(f.settings, f.store, L"locked.init", f.context).result.reason(),
              L"Permission denied");
  }
  // A section with no keys is a configuration of defaults; UTF-16 text is text.
  EXPECT_TRUE(f.read("").usable());
  EXPECT_TRUE(read_configuration(f.settings, f.store, L"utf16.init", f.context).usable());
#endif
}

// Each value that does not read as its key's type gives one line naming the
// file, the key and the value used instead; values that read give none.
TEST(ConfigRead, ValuesThatDoNotParseAreNamedWithWhatTheyReadAs) {
  config_fixture f;
  // Every warning starts with the quoted full path, a colon and a space.
  const std::wstring file = L"\"" + f.context.program_folder + L"t.init\": ";
  // Each case holds one bad value and expects exactly one warning. The read-as numbers are what
  // wide_atoi gives: "3x" stops at the x for 3, eleven nines exceed 32 bits and give 2147483647.
  // "10K - 5K" runs backwards and "1/2 - *" has no year, so both ranges are refused.
  const std::pair<std::string, std::wstring> cases[] = {
      {"file_sizes=abc", L"file_sizes=\"abc\" does not read as a size range; every size is listed"},
      {"file_sizes=10K - 5K",
       L"file_sizes=\"10K - 5K\" does not read as a size range; every size is listed"},
      {"date_modified=99/99/9999",
       L"date_modified=\"99/99/9999\" does not read as a date range; every date is listed"},
      {"date_modified=1/2 - *",
       L"date_modified=\"1/2 - *\" does not read as a date range; every date is listed"},
      {"recursive_build=true",
       L"recursive_build=\"true\" is neither TRUE nor FALSE; read as FALSE"},
      {"american_numbers=no", L"american_numbers=\"no\" is neither TRUE nor FALSE; read as FALSE"},
      {"follow_links_outside_root=1",
       L"follow_links_outside_root=\"1\" is neither TRUE nor FALSE; read as FALSE"},
      {"file_columns2=3x", L"file_columns2=\"3x\" is not a whole number; read as 3"},
      {"folder_columns=many", L"folder_columns=\"many\" is not a whole number; read as 0"},
      {"max_search_depth2=abc", L"max_search_depth2=\"abc\" is not a whole number; read as 0"},
      {"max_anchor_depth=99999999999",
       L"max_anchor_depth=\"99999999999\" is not a whole number; read as 2147483647"},
      {"charset=utf8",
       L"charset=\"utf8\" is not ANSI, UTF_8 or UTF_16LE; pages are written as UTF_8"},
      {"doctype=HTML_5",
       L"doctype=\"HTML_5\" is not html_401_transitional, html_strict, xhtml_transitional, "
       L"xhtml_strict or html_5; read as html_401_transitional"},
      {"multi_recurse_title=folders",
       L"multi_recurse_title=\"folders\" is not QUALIFIED, DEFAULT, FOLDER, RELATIVE or NONE; "
       L"pages get no title"},
      {"sort_type=size",
       L"sort_type=\"size\" is not a sort type (N, S, E, D, R, A, U or V, then + or "
       L"-); read as N+"},
      {"sort_type=X-",
       L"sort_type=\"X-\" is not a sort type (N, S, E, D, R, A, U or V, then + or "
       L"-); read as N-"},
  };
  for (const auto& [line, warning] : cases) {
    const config_status status = f.read(line + "\r\n");
    EXPECT_TRUE(status.usable()) << line;
    EXPECT_EQ(status.warnings, std::vector<std::wstring>{file + warning}) << line;
  }
  // The fallbacks are those of the reader without warnings.
  f.read("file_sizes=abc\r\nfile_columns2=3x\r\ncharset=utf8\r\n");
  // An unreadable size range still turns the filter on, with accept_all set, so every size passes.
  EXPECT_TRUE(f.settings.size_filter_on);
  EXPECT_TRUE(f.settings.sizes.accept_all);
  EXPECT_EQ(f.settings.file_columns2, 3);
  EXPECT_EQ(f.settings.charset, charset_utf8);

  // A long value is shown by its start.
  const config_status long_value = f.read("sort_type=" + std::string(500, 'Q') + "\r\n");
  // The value is cut to its first 60 characters plus "...", which keeps the line under 300.
  ASSERT_EQ(long_value.warnings.size(), 1u);
  EXPECT_LT(long_value.warnings[0].size(), 300u);

  // Every value the writer writes, and the usual hand-written forms, read clean.
  config_fixture g;
  // Forms that must not warn: blanks around " 3 ", "NOT DEFINED" standing for absent, -2 and the
  // 32-bit minimum, the absent words NONE and html, "none" in lower case, a bare letter "U", and
  // TRUE.
  const config_status clean = g.read(
      "file_sizes=1M - *\r\ndate_modified=1/1/2010 - *\r\nrecursive_build=FALSE\r\n"
      "file_columns2= 3 \r\nfolder_columns2=NOT DEFINED\r\nmax_anchor_depth=-2\r\n"
      "number_format=-2147483648\r\ncharset=NONE\r\ndoctype=html\r\nmulti_recurse_title=none\r\n"
      "sort_type=U\r\nfollow_links_outside_root=TRUE\r\n");
  EXPECT_TRUE(clean.warnings.empty()) << to_native(clean.warnings.front());
  EXPECT_EQ(g.settings.follow_links_outside_root, 1);
  // Writing and reading again must also stay free of warnings.
  ASSERT_TRUE(write_configuration(g.settings, g.store, L"all.init", g.context).ok());
  const config_status again = read_configuration(g.settings, g.store, L"all.init", g.context);
  EXPECT_TRUE(again.usable());
  EXPECT_TRUE(again.warnings.empty()) << to_native(again.warnings.front());
}

TEST(ConfigLookup, CommandLineNameTriesTheProgramFolderThenTheCurrentDirectory) {
  config_fixture f;
  temp_dir start;
  // The current directory is a second temporary folder, distinct from the program folder.
  f.context.current_directory = wide(start.path());
  const std::wstring here = f.context.current_directory + L"/";

  start.write("site.init", "[TABULON]\r\n");
  // Only the current directory has the file, so it is found there.
  EXPECT_EQ(command_line_config_path(L"site.init", f.context), here + L"site.init");
  // Where the program folder has the name, that file wins.
  f.dir.write("site.init", "[TABULON]\r\n");
  EXPECT_EQ(command_line_config_path(L"site.init", f.context),
            f.context.program_folder + L"site.init");
  // Found nowhere: the program folder's name, so the warning names it.
  EXPECT_EQ(command_line_config_path(L"none.init", f.context),
            f.context.program_folder + L"none.init");
  start.write("sub/a.init", "[TABULON]\r\n");
  // Backslashes in the name are turned into "/" before joining.
  EXPECT_EQ(command_line_config_path(L"sub\\a.init", f.context), here + L"sub/a.init");
  // An absolute name is returned unchanged.
  EXPECT_EQ(command_line_config_path(L"/abs/x.init", f.context), L"/abs/x.init");
  f.context.current_directory.clear();
  // With no current directory, only the program folder is tried.
  EXPECT_EQ(command_line_config_path(L"a.init", f.context), f.context.program_folder + L"a.init");
}

// An installed program: shipped data under share/, everything the user keeps
// in a folder of their own.
struct installed_fixture {
  // Members initialize in order: dir first, then the share and bin folders, then folders, active
  // and context, each built from earlier members.
  temp_dir dir;
  std::filesystem::path share = dir.mkdir("p/share/tabulon");
  app_folders folders =
      app_folders_for(wide(dir.mkdir("p/bin")), wide(dir.path() / "home/.config"));
  scoped_app_folders active{folders};
  config_context context{folders.user, L"/start/here"};
  build_settings settings;
  ini_store store;
};

TEST(ConfigLookup, InstalledProgramReadsDataAndWritesTheUserFolder) {
  installed_fixture f;
  // installed() must hold for the data folder and the user folder to differ.
  ASSERT_TRUE(f.folders.installed());

  // Preferences shipped with the data are read while the user has none.
  f.dir.write("p/share/tabulon/general.init", "[TABULON]\r\ndefault_browser=shipped\r\n");
  f.dir.write("p/share/tabulon/site.init", "[TABULON]\r\ntitle=Shipped\r\n");
  // site.init exists only under share, and the user folder has no general.init, so both come from
  // the shipped data.
  EXPECT_TRUE(read_configuration(f.settings, f.store, L"site.init", f.context).ok());
  EXPECT_EQ(f.settings.title, L"Shipped");
  EXPECT_EQ(f.settings.default_browser, L"shipped");

  // Saving a configuration read from the data folder writes the user's copy.
  f.settings.title = L"Mine";
  config_write_extras extras;
  extras.interface_font = font_record{};
  const config_status saved =
      write_configuration(f.settings, f.store, L"site.init", f.context, extras);
  EXPECT_TRUE(saved.ok()) << to_native(saved.message());
  // The save goes to the user folder, not back to where the file was read.
  EXPECT_EQ(saved.path, f.folders.user + L"site.init");
  const std::filesystem::path user = f.dir.path() / "home/.config/tabulon";
  EXPECT_TRUE(std::filesystem::exists(user / "general.init"));
  EXPECT_TRUE(std::filesystem::exists(user / "font.init"));
  // The shipped file keeps its original content.
  EXPECT_NE(read_bytes(f.dir.path() / "p/share/tabulon/site.init").find("Shipped"),
            std::string::npos);

  // From now on the user's copy wins.
  build_settings again;
  ini_store store;
  // Both folders now hold site.init, and the user's copy is the one read.
  EXPECT_TRUE(read_configuration(again, store, L"site.init", f.context).ok());
  EXPECT_EQ(again.title, L"Mine");
}

}  // namespace
}  // namespace tabulon
