/*
 * Tests the placeholder expansions and the file inclusions against worked inputs. They cover the
 * page title's %%DIR and %%FOLDER, the per-entry placeholders and their order, exact sizes and ISO
 * times, markup-safe names, %%COLUMNS, and taking and expanding "%%FILE" and "~~FILE" markers.
 * They also cover where included files are looked for and how a build's bounds limit them.
 * Temporary directories stand in for the page folder, the script folder and the program folder.
 */
#include "engine/placeholders.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <vector>

#include "base/wide_string.h"
#include "platform/file_time.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

using testing::wide;

// Shared settings: UTF-8 output, the page folder /srv/www/photos, and a program folder given with
// its trailing separator.
build_settings page_settings() {
  build_settings s;
  s.charset = charset_utf8;
  s.replace_latin_chars = 1;
  s.path = L"/srv/www/photos";
  s.program_folder = L"/opt/tabulon/";
  return s;
}

TEST(Placeholders, TitleDirAndFolder) {
  build_settings s = page_settings();
  EXPECT_EQ(expand_title(s, L""), L"");
  EXPECT_EQ(expand_title(s, L"Index of %%DIR (%%FOLDER)"), L"Index of /srv/www/photos (photos)");
  s.path = L"/srv/a&b <x>";
  // %%DIR shows "&" as "&amp;" while %%FOLDER keeps it bare; both turn "<" and ">" into entities.
  EXPECT_EQ(expand_title(s, L"%%DIR|%%FOLDER"), L"/srv/a&amp;b &lt;x&gt;|a&b &lt;x&gt;");
  s.path = L"/srv/a%20b";
  // A "%20" in the path is shown as a space.
  EXPECT_EQ(expand_title(s, L"%%DIR"), L"/srv/a b");
}

TEST(Placeholders, EntryPlaceholdersInOrder) {
  const build_settings s = page_settings();
  const auto entry = make_file_entry(L"caf\u00E9 & co.txt", make_entry_folder(L"/srv/www/a/"));
  EXPECT_EQ(expand_file_placeholders(s, L"", *entry, L"/srv/www", L"../"), L"");
  EXPECT_EQ(
      expand_file_placeholders(s, L"[%%FNAME%][%%NO_EXT_FNAME%][%%F]", *entry, L"/srv/www", L""),
      L"[caf\u00E9 &amp; co.txt][caf\u00E9 &amp; co][caf%C3%A9 &amp; co.txt]");
  EXPECT_EQ(expand_file_placeholders(s, L"%%F_PATH|%%F_PATH_2SLASH%", *entry, L"/srv/www", L""),
            L"/a/caf\u00E9 & co.txt|//a//caf\u00E9 & co.txt");
  EXPECT_EQ(expand_file_placeholders(s, L"%%ROOT_FOLDER%|%%DIR|%%2SLASHDIR%|%%2FSLASHDIR%", *entry,
                                     L"/srv/www", L"../../"),
            L"../../|/srv/www/photos|//srv//www//photos//|//srv//www//photos//");
  // "%%F" is expanded inside any longer placeholder still present.
  EXPECT_EQ(expand_file_placeholders(s, L"%%FOLDER", *entry, L"", L""),
            L"caf%C3%A9 &amp; co.txtOLDER");
  // A root of "/" removes nothing from the folder path.
  EXPECT_EQ(expand_file_placeholders(s, L"%%F_PATH", *entry, L"/", L""),
            L"/srv/www/a/caf\u00E9 & co.txt");
}

TEST(Placeholders, ExactSizeAndModificationTime) {
  EXPECT_EQ(iso_utc_time(0), L"");
  EXPECT_EQ(iso_utc_time(file_time_unix_epoch), L"1970-01-01T00:00:00.000Z");
  // 2024-02-29 23:59:59.9999999 UTC: the part below a millisecond is dropped,
  // never rounded into the next day.
  EXPECT_EQ(iso_utc_time(file_time_from_unix(1709251199, 999999900)), L"2024-02-29T23:59:59.999Z");
  // 2000 is divisible by 400, so it has a 29 February.
  EXPECT_EQ(iso_utc_time(file_time_from_unix(951782400)), L"2000-02-29T00:00:00.000Z");
  // One second before the Unix epoch falls on the previous day because the division rounds down,
  // not toward zero.
  EXPECT_EQ(iso_utc_time(file_time_from_unix(-1)), L"1969-12-31T23:59:59.000Z");
  // Only 0 means "no time"; tick 1 is still the first millisecond of 1601.
  EXPECT_EQ(iso_utc_time(1), L"1601-01-01T00:00:00.000Z");

  const build_settings s = page_settings();
  auto entry = make_file_entry(L"a.txt", make_entry_folder(L"/srv/www/"));
  // 3221225472 is 3 GiB, more than a signed 32-bit integer holds.
  entry->size = 3221225472;
  // 123456789 ns keeps only .123.
  entry->modified_time = file_time_from_unix(1700000000, 123456789);
  EXPECT_EQ(expand_file_placeholders(s, L"%%F_BYTES%|%%F_MODIFIED%|%%F", *entry, L"", L""),
            L"3221225472|2023-11-14T22:13:20.123Z|a.txt");
  // The values are put in before the names: a file named like the
  // placeholder never shows its byte count (its "%%F" is cut as ever).
  const auto odd = make_file_entry(L"%%F_BYTES%", make_entry_folder(L"/srv/www/"));
  // The size is replaced first (0). %%FNAME% then inserts the name, whose leading "%%F" is
  // replaced next by the link text, giving "%%F_BYTES%" followed by "_BYTES%".
  EXPECT_EQ(expand_file_placeholders(s, L"%%FNAME%=%%F_BYTES%", *odd, L"", L""),
            L"%%F_BYTES%_BYTES%=0");
  std::wstring text = L"data-bytes=\"%%F_BYTES%\" data-modified=\"%%F_MODIFIED%\"";
  expand_entry_values(text, *odd);
  // Size 0 gives "0"; an entry without a modification time gives the empty text.
  EXPECT_EQ(text, L"data-bytes=\"0\" data-modified=\"\"");
}

TEST(Placeholders, EntryNamesCannotInjectMarkup) {
  const build_settings s = page_settings();
  const std::wstring name = L"\"><img src=x>" + std::wstring(1, wchar_t(0xDCFF));
  const auto entry = make_file_entry(name, make_entry_folder(L"/d\"/"));
  // All five name and path forms appear in one text, and none may leave a raw "<", ">" or '"' from
  // the name, the folder or the lone surrogate unit.
  const std::wstring out = expand_file_placeholders(
      s, L"%%FNAME%%%NO_EXT_FNAME%%%F_PATH%%F_PATH_2SLASH%%%F", *entry, L"", L"");
  EXPECT_EQ(out.find_first_of(L"<>\""), std::wstring::npos) << out;
  EXPECT_NE(out.find(L"%FF"), std::wstring::npos);       // the byte itself, in link forms
  EXPECT_NE(out.find(L"&#65533;"), std::wstring::npos);  // a stand-in, in text forms
}

TEST(Placeholders, Columns) {
  std::wstring t = L"<td colspan=\"%%COLUMNS-1%\">%%COLUMNS%</td>";
  expand_columns(t, 4);
  // 4 - 1 = 3 for the colspan, and the plain form gives 4.
  EXPECT_EQ(t, L"<td colspan=\"3\">4</td>");
  t = L"%%COLUMNS-12% %%COLUMNS %%COLUMNSx% %%COLUMNS-2";
  expand_columns(t, 4);
  // 4 - 12 = -8. A "%%COLUMNS" followed by neither "%" nor "-", or a "-n" without a closing "%",
  // stays as it is.
  EXPECT_EQ(t, L"-8 %%COLUMNS %%COLUMNSx% %%COLUMNS-2");
  t = L"%%COLUMNS%%%COLUMNS%";
  expand_columns(t, 7);
  // The scan resumes after each inserted value, so adjacent placeholders are each replaced.
  EXPECT_EQ(t, L"77");
}

TEST(Placeholders, TakeFileMarker) {
  std::wstring t = L"a %%FILEhead.htm% b %%FILEx%";
  EXPECT_EQ(take_file_marker(t, file_marker_percent), L"head.htm");
  // Only the first marker is taken. Its "E" becomes "Z", so a later search skips it and finds the
  // next one.
  EXPECT_EQ(t, L"a %%FILZ b %%FILEx%");
  t = L"x ~~FILEn.txt~ y";
  EXPECT_EQ(take_file_marker(t, file_marker_tilde), L"n.txt");
  EXPECT_EQ(t, L"x ~~FILZ y");
  t = L"no marker";
  EXPECT_EQ(take_file_marker(t, file_marker_percent), L"");
  EXPECT_EQ(t, L"no marker");
  t = L"open %%FILEname without end";
  EXPECT_EQ(take_file_marker(t, file_marker_percent), L"name without end");
  // Without an end character, the rest of the text is the name.
  EXPECT_EQ(t, L"open %%FILZ");
}

TEST(Placeholders, IncludedFileLookup) {
  testing::temp_dir page;
  testing::temp_dir scripts;
  testing::temp_dir program;
  page.write("a.htm", "page\r\nA");
  scripts.write("a.htm", "script A");
  scripts.write("b.htm", "script B");
  program.write("b.htm", "program B");
  program.write("c.htm", "program C");
  page.write("sub/d.htm", "sub D");
  build_settings s = page_settings();
  s.script.folder = wide(scripts.path()) + L"/";
  s.program_folder = wide(program.path()) + L"/";
  const std::wstring folder = wide(page.path());
  // a.htm is in both the page and script folders; the page folder wins, and its "\r\n" becomes
  // "\n".
  EXPECT_EQ(read_included_file(s, L"a.htm", folder), L"page\nA");
  // b.htm is not in the page folder, so the script folder's copy is used rather than the program
  // folder's.
  EXPECT_EQ(read_included_file(s, L"b.htm", folder), L"script B");
  EXPECT_EQ(read_included_file(s, L"c.htm", folder), L"program C");
  // With no folder given, the program folder is searched first.
  EXPECT_EQ(read_included_file(s, L"c.htm", L""), L"program C");
  // The name holds a separator, so it is used as a path relative to the folder being written.
  EXPECT_EQ(read_included_file(s, L"sub\\d.htm", folder), L"sub D");
  // An absolute path is used as it stands, and the folder argument plays no part.
  EXPECT_EQ(read_included_file(s, folder + L"/sub/d.htm", L"/elsewhere"), L"sub D");
  EXPECT_EQ(read_included_file(s, L"missing.htm", folder), L"");
  EXPECT_EQ(read_included_file(s, L"", folder), L"");
  // A folder cannot be read as a file, so it includes nothing.
  EXPECT_EQ(read_included_file(s, L"sub", folder), L"");  // a folder reads as nothing
}

#ifndef _WIN32
// Files included from the folder being written may be anyone's: a pipe or a
// link out of the tree includes nothing (and nothing waits), a link inside
// the tree is read, the script's folder is the administrator's and read as
// named, and a file past the bound is cut with one warning.
TEST(Placeholders, InclusionsFromTheTreeStayInsideItAndAreBounded) {
  testing::temp_dir dir;
  const auto tree = dir.mkdir("tree");
  dir.write("tree/ok.htm", "ok");
  dir.write("outside/secret.htm", "SECRET");
  dir.write("scripts/shared.htm", "shared");
  // A link from inside the tree to a file outside it.
  std::filesystem::create_symlink(dir.path() / "outside" / "secret.htm", tree / "s.htm");
  std::filesystem::create_symlink("ok.htm", tree / "in.htm");
  std::filesystem::create_symlink(dir.path() / "outside", tree / "outdir");
  // A named pipe: reading it must neither block nor include anything.
  ASSERT_EQ(::mkfifo((tree / "p.htm").c_str(), 0666), 0);
  // Ten bytes more than kInclusionBytes, so the read must be cut.
  dir.write("tree/big.htm", std::string(kInclusionBytes + 10, 'b'));

  open_folder root;
  ASSERT_TRUE(root.open(wide(tree)));
  const content_bounds bounds{root.identity(), wide(tree), {}};
  std::vector<status> warnings;
  const inclusion_context context{&bounds, [&](status w) { warnings.push_back(w); }};
  build_settings s = page_settings();
  s.script.folder = wide(dir.path() / "scripts");
  const std::wstring folder = wide(tree);
  EXPECT_EQ(read_included_file(s, L"ok.htm", folder, &context), L"ok");
  EXPECT_EQ(read_included_file(s, L"in.htm", folder, &context), L"ok");
  EXPECT_EQ(read_included_file(s, L"s.htm", folder, &context), L"");
  EXPECT_EQ(read_included_file(s, L"outdir/secret.htm", folder, &context), L"");
  EXPECT_EQ(read_included_file(s, L"p.htm", folder, &context), L"");
  // shared.htm is not in the tree; it is found in the script folder, which is read without the
  // bounds.
  EXPECT_EQ(read_included_file(s, L"shared.htm", folder, &context), L"shared");
  EXPECT_TRUE(warnings.empty());
  // The text is cut to exactly kInclusionBytes (16 MiB), and this is the only read that warns.
  EXPECT_EQ(read_included_file(s, L"big.htm", folder, &context).size(), kInclusionBytes);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].path(), wide(tree / "big.htm"));
  // Without bounds (no build), links are followed as before.
  EXPECT_EQ(read_included_file(s, L"s.htm", folder), L"SECRET");
}
#endif

TEST(Placeholders, FileMarkersNestAndEnd) {
  testing::temp_dir page;
  page.write("outer.htm", "(%%FILEinner.htm%)");
  page.write("inner.htm", "in");
  page.write("self.htm", "x%%FILEself.htm%");
  page.write("two.htm", "%%FILEtwo.htm%%%FILEtwo.htm%");
  build_settings s = page_settings();
  const std::wstring folder = wide(page.path());
  std::wstring t = L"<%%FILEouter.htm%> %%FILEmissing.htm%.";
  expand_file_markers(s, t, folder);
  EXPECT_EQ(t, L"<(in)> .");
  t = L"%%FILEself.htm%";
  expand_file_markers(s, t, folder);
  // Each level adds one "x". Reads happen at depths 0 to 7; at depth 8 the marker is removed,
  // leaving eight x's.
  EXPECT_EQ(t, std::wstring(kMaxInclusionDepth, L'x'));
  t = L"%%FILEtwo.htm%";
  expand_file_markers(s, t, folder);  // doubling at every level still ends
  // Every file here holds only markers, so once the depth or the 256-inclusion budget runs out,
  // each leaf is empty and so is the whole.
  EXPECT_EQ(t, L"");
  // A marker completed by what an inclusion leaves behind is expanded too.
  t = L"%%FI%%FILEmissing.htm%LEinner.htm%";
  expand_file_markers(s, t, folder);
  // Removing the missing marker joins "%%FI" and "LEinner.htm%". The cursor steps back five
  // characters, so the new "%%FILEinner.htm%" is found and expanded.
  EXPECT_EQ(t, L"in");
  t = L"end %%FILEinner.htm";
  expand_file_markers(s, t, folder);
  // An unclosed marker takes the rest of the text as its name.
  EXPECT_EQ(t, L"end in");
}

TEST(Placeholders, TildeInclusionsOfAnEntry) {
  testing::temp_dir page;
  build_settings s = page_settings();
  s.path = wide(page.path());
  page.write("a/notes.txt.htm", "notes of ~~FILEname.htm~");
  page.write("name.htm", "%%FNAME%");
  page.write("loop.htm", "~~FILEloop.htm~~~FILEloop.htm~");
  const auto entry = make_file_entry(L"notes.txt", make_entry_folder(s.path + L"/a/"));
  // A full folder path loses the root folder, keeping its separator.
  std::wstring t = L"[~~FILE%%FOLDER%%RELATIVE_PATH%%FNAME%.htm~]";
  // The name becomes settings.path, then "/a/" (the entry's folder without the root), then
  // "notes.txt.htm". The nested "~~FILEname.htm~" is included, but the "%%FNAME%" inside that file
  // is left as text.
  include_files(s, t, *entry, s.path);
  EXPECT_EQ(t, L"[notes of %%FNAME%]");
  // Below the base folder of a one-page build the path loses its leading "/".
  page.write("b/x.htm", "bx");
  const auto below = make_file_entry(L"x", make_entry_folder(L"/b/"));
  t = L"~~FILE%%RELATIVE_PATH%%NO_EXT_FNAME%.htm~";
  // With no root, "/b/" loses its leading "/". "b/x.htm" is then read relative to settings.path.
  include_files(s, t, *below, L"");
  EXPECT_EQ(t, L"bx");
  t = L"~~FILEloop.htm~ and ~~FILEunclosed";
  include_files(s, t, *entry, s.path);
  // The doubling loop ends empty within the limits. The unclosed marker names a missing file,
  // "unclosed", and is removed.
  EXPECT_EQ(t, L" and ");
}

}  // namespace
}  // namespace tabulon
