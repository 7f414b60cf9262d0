/*
 * Checks page_output byte for byte: each charset's conversion with "\r\n" line ends, long
 * non-ASCII text, marker replacement at character boundaries and across the encoder's
 * 4096-character blocks, and the skipping of marker-free chunks. The write tests use a temporary
 * folder to check created, changed and unchanged outcomes, real and dry, and the error status; the
 * path helpers are checked here too.
 */
#include "engine/page_output.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/build_settings.h"
#include "base/wide_string.h"
#include "engine/page_paths.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

// Windows-1252 puts é at 0xE9 and € at 0x80, and UTF-8 takes two bytes for é. UTF-16LE starts with
// the byte order mark FF FE, then two bytes per unit, so "a\n" gives 2 + 2 + 4 = 8 bytes.
TEST(PageOutput, EncodesEachCharsetWithCrLfLineEnds) {
  page_output ansi(charset_ansi);
  ansi.append(L"caf\u00e9\n\u20ac");
  EXPECT_EQ(ansi.bytes(), std::string("caf\xE9\r\n\x80"));

  page_output utf8(charset_utf8);
  utf8.append(L"caf\u00e9\n");
  EXPECT_EQ(utf8.bytes(), std::string("caf\xC3\xA9\r\n"));  // no byte order mark

  page_output utf16(charset_utf16le);
  utf16.append(L"a\n");
  // The length 8 is given because the expected bytes hold zeros, where a plain C string would end.
  EXPECT_EQ(utf16.bytes(), std::string("\xFF\xFE"
                                       "a\0\r\0\n\0",
                                       8));
}

// 200000 times é is 400000 UTF-8 bytes, several times the capture writer's 65536-byte buffer, so
// the count shows no slice was lost.
TEST(PageOutput, LongTextsSurviveTheWritersBuffer) {
  page_output out(charset_utf8);
  std::wstring text(200000, L'\u00e9');
  out.append(text);
  EXPECT_EQ(out.bytes().size(), 400000u);
}

TEST(PageOutput, ReplacesMarkersOnlyAtCharacterBoundaries) {
  page_output out(charset_utf16le);
  // U+4900 followed by 'N' holds the bytes "\0I N\0" - a misaligned "IN".
  out.append(L"\u4900N%%SUMMARY and %%SUMMARY");
  // The replacement is encoded as append would, so its "\n" also becomes "\r\n", matching the page
  // built by one append.
  EXPECT_EQ(out.replace_all(L"%%SUMMARY", L"x\n"), 2u);
  page_output expected(charset_utf16le);
  expected.append(L"\u4900Nx\n and x\n");
  EXPECT_EQ(out.bytes(), expected.bytes());
  // "IN" is not a watched marker, so every chunk is searched; in UTF-16LE find() accepts matches
  // only at even byte offsets.
  EXPECT_EQ(out.replace_all(L"IN", L"?"), 0u);
}

// Chunks are skipped when they cannot hold a marker; a marker written by an
// earlier replacement, one at the very end of a chunk, and one after a long
// stretch of ASCII (past the encoder's buffer) must still be found.
TEST(PageOutput, FindsMarkersInEveryChunkThatMayHoldThem) {
  // The first and fourth chunks hold single "%" signs only, so they are flagged marker-free. In
  // the third, 10000 x's fill two whole ASCII blocks; the block with é goes character by
  // character, and the marker ends the chunk.
  for (const int32_t charset : {charset_ansi, charset_utf8, charset_utf16le}) {
    page_output out(charset);
    out.append(L"<p>plain 100% text, no markers</p>\n");
    out.append(L"before INSERT_FOLDER_ANCHORS after\n");
    out.append(std::wstring(10000, L'x') + L"\n\u00e9%%TOTAL_FILES%");
    out.append(L"single % signs only\n");
    EXPECT_TRUE(out.contains(L"%%TOTAL_FILES%"));
    EXPECT_FALSE(out.contains(L"%%SUMMARY"));
    // The replacement writes "%%SUMMARY" into a chunk that replace_all keeps flagged, so the next
    // contains() finds it.
    EXPECT_EQ(out.replace_all(L"INSERT_FOLDER_ANCHORS", L"[%%SUMMARY]"), 1u);
    EXPECT_TRUE(out.contains(L"%%SUMMARY"));
    EXPECT_EQ(out.replace_all(L"%%SUMMARY", L"sum"), 1u);
    EXPECT_EQ(out.replace_all(L"%%TOTAL_FILES%", L"7"), 1u);
    // One append of the whole text gives the same bytes as the four chunks joined, with one byte
    // order mark in UTF-16LE.
    page_output expected(charset);
    expected.append(L"<p>plain 100% text, no markers</p>\nbefore [sum] after\n" +
                    std::wstring(10000, L'x') + L"\n\u00e97single % signs only\n");
    EXPECT_EQ(out.bytes(), expected.bytes()) << "charset " << charset;
  }
}

// Markers that straddle the encoder's block boundary in plain ASCII text.
TEST(PageOutput, FindsMarkersAcrossBlockBoundaries) {
  // The markers start near the block boundaries. At 4090 a marker crosses into the next block. At
  // 4093 only three characters of "INSERT_" fit, so only the check of the block's last six
  // characters sees it. At 4095 the "%%" is split, and 4096 and 8191 are a block's first and last
  // place.
  for (const size_t before : {4090u, 4093u, 4095u, 4096u, 8191u}) {
    for (const std::wstring marker : {L"%%TOTAL_FOLDERS%", L"INSERT_FOLDER_ANCHORS"}) {
      page_output out(charset_utf8);
      out.append(std::wstring(before, L'y') + marker + L"\n");
      EXPECT_EQ(out.replace_all(marker, L"!"), 1u) << before;
      EXPECT_EQ(out.bytes(), std::string(before, 'y') + "!\r\n");
    }
  }
}

// The expectations: one "../" per level below the root, none with an empty root, and a path
// outside the root kept whole. A page name with a folder part resolves from the program folder, an
// absolute one as it stands.
TEST(PagePaths, RootPrefixAndRelativePaths) {
  EXPECT_EQ(root_prefix_of(L"/r", L"/r"), L"");
  EXPECT_EQ(root_prefix_of(L"/r/a/b", L"/r"), L"../../");
  EXPECT_EQ(root_prefix_of(L"/r/a/", L"/r/"), L"../");
  EXPECT_EQ(root_prefix_of(L"/r/a", L""), L"");
  EXPECT_EQ(relative_to_root(L"/r", L"/r"), L"/");
  EXPECT_EQ(relative_to_root(L"/r/a/b", L"/r"), L"/a/b");
  EXPECT_EQ(relative_to_root(L"/rx/a", L"/r"), L"/rx/a");  // not below the root
  EXPECT_EQ(folder_own_name(L"/r/a/"), L"a");
  EXPECT_EQ(folder_own_name(L"/"), L"/");
  EXPECT_EQ(output_path_of(L"/r/a", L"index.html", L"/prog/"), L"/r/a/index.html");
  EXPECT_EQ(output_path_of(L"/r/a", L"out/index.html", L"/prog/"), L"/prog/out/index.html");
  EXPECT_EQ(output_path_of(L"/r/a", L"/abs/x.html", L"/prog/"), L"/abs/x.html");
}

// A missing folder and a folder in the file's place both fail, with a status that carries the
// path.
TEST(PageOutput, WritingReportsThePathAndTheSystemsReason) {
  testing::temp_dir dir;
  page_output out(charset_utf8);
  out.append(L"<p>x</p>\n");
  const std::wstring page = from_native((dir.path() / "index.html").string());
  EXPECT_TRUE(out.write_to(page).ok());
  EXPECT_EQ(testing::read_bytes(dir.path() / "index.html"), "<p>x</p>\r\n");

  const std::wstring missing = from_native((dir.path() / "no such" / "index.html").string());
  const status failed = out.write_to(missing).result;
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.path(), missing);
  EXPECT_TRUE(starts_with(failed.message(), L"cannot open \"" + missing + L"\" for writing: "));
  dir.mkdir("taken");
  const status folder = out.write_to(from_native((dir.path() / "taken").string())).result;
  EXPECT_FALSE(folder.ok());
#ifndef _WIN32
  EXPECT_EQ(failed.reason(), L"No such file or directory");
  EXPECT_EQ(folder.reason(), L"Is a directory");
#endif
}

// A dry write tells what the write would do to the file and touches nothing.
TEST(PageOutput, DryWriteTellsNewChangedOrUnchangedAndWritesNothing) {
  testing::temp_dir dir;
  page_output out(charset_utf8);
  out.append(L"<p>x</p>\n");
  const std::wstring page = from_native((dir.path() / "index.html").string());
  const page_file_result fresh = out.write_to(page, nullptr, true);
  EXPECT_TRUE(fresh.ok());
  EXPECT_EQ(fresh.change, page_change::created);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "index.html"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  EXPECT_EQ(out.write_to(page).change, page_change::created);
  EXPECT_EQ(out.write_to(page, nullptr, true).change, page_change::unchanged);
  EXPECT_EQ(out.write_to(page).change, page_change::unchanged);
  page_output other(charset_utf8);
  other.append(L"<p>y</p>\n");
  // The dry run reports changed but keeps the old bytes, which the real write then replaces.
  EXPECT_EQ(other.write_to(page, nullptr, true).change, page_change::changed);
  EXPECT_EQ(testing::read_bytes(dir.path() / "index.html"), "<p>x</p>\r\n");
  EXPECT_EQ(other.write_to(page).change, page_change::changed);
  EXPECT_EQ(testing::read_bytes(dir.path() / "index.html"), "<p>y</p>\r\n");

  dir.mkdir("taken");
  const std::wstring taken = from_native((dir.path() / "taken").string());
  const page_file_result refused = out.write_to(taken, nullptr, true);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.result.message(), out.write_to(taken).result.message());
}

}  // namespace
}  // namespace tabulon
