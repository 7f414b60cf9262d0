#include "engine/link_title.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>
#include <utility>

#include "base/wide_string.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

class LinkTitle : public ::testing::Test {
 protected:
  std::wstring title_of(std::string_view name, std::string_view bytes) {
    dir.write(name, bytes);
    return read_link_title(settings, folder(), from_native(name));
  }
  std::wstring folder() const { return from_native(dir.path().string()); }

  testing::temp_dir dir;
  build_settings settings;
};

TEST_F(LinkTitle, TitleTextInAnyCaseAndAnyQualifyingName) {
  EXPECT_EQ(title_of("index.htm", "<html><head><title>Home page</title></head>"), L"Home page");
  EXPECT_EQ(title_of("a.html.bak", "<TITLE>Bak</Title>"), L"Bak");
  EXPECT_EQ(title_of("page.shtml", "x<TiTlE>Two\r\nlines</tItLe>"), L"Two\nlines");
  // The first title wins, nothing is trimmed, and references are decoded
  // once: the page that shows the title escapes it once again.
  EXPECT_EQ(title_of("b.xhtml", "<title> &amp; x </title><title>no</title>"), L" & x ");
  // A folder given with its trailing separator finds the same file.
  EXPECT_EQ(read_link_title(settings, folder() + L"/", L"index.htm"), L"Home page");
}

TEST_F(LinkTitle, OtherNamesAreNeverOpened) {
  // notes.txt would have a title, but is not an HTML file by its name.
  EXPECT_EQ(title_of("notes.txt", "<title>Hidden</title>"), L"notes.txt");
  EXPECT_EQ(read_link_title(settings, folder(), L"missing.txt"), L"missing.txt");
}

TEST_F(LinkTitle, FallsBackToTheFileName) {
  // A title tag with attributes, an empty or unclosed title, no title at all.
  const std::pair<const char*, const char*> untitled[] = {
      {"attr.html", "<title lang=\"en\">Not found</title>"},
      {"empty.html", "<title></title>"},
      {"open.html", "<title>never closed"},
      {"none.html", ""}};
  for (const auto& [name, bytes] : untitled) EXPECT_EQ(title_of(name, bytes), from_native(name));
  EXPECT_EQ(read_link_title(settings, folder(), L"gone.html"), L"gone.html");
}

// A title reads as its own page shows it: "Tom &amp; Jerry" is "Tom & Jerry",
// never escaped a second time; typographic characters stay characters.
TEST_F(LinkTitle, CharacterReferencesAreDecodedOnce) {
  EXPECT_EQ(title_of("tj.html", "<title>Tom &amp; Jerry</title>"), L"Tom & Jerry");
  EXPECT_EQ(title_of("amp.html", "<title>&amp;amp; &lt;b&gt;</title>"), L"&amp; <b>");
  EXPECT_EQ(title_of("u.html", "\xEF\xBB\xBF<title>It\xE2\x80\x99s &rsquo;</title>"),
            L"It\u2019s \u2019");
  EXPECT_EQ(title_of("y\xE2\x80\x99.html", ""), L"y\u2019.html");
}

TEST_F(LinkTitle, HugeFileWithAnUnclosedTitleIsReadOnce) {
  const auto path = dir.path() / "big.html";
  {
    std::ofstream out(path, std::ios::binary);
    out << "<html><title>";
    const std::string block(1 << 20, 'x');  // one line of 50 MB, no line end
    for (int i = 0; i < 50; ++i) out << block;
  }
  EXPECT_EQ(read_link_title(settings, folder(), L"big.html"), L"big.html");
}

// Only the first kLinkTitleBytes of a file are read: a title closed within
// them is kept, one closed past them is as good as none.
TEST_F(LinkTitle, OnlyTheFirstBytesAreRead) {
  const std::string near = std::string(kLinkTitleBytes - 100, 'y');
  EXPECT_EQ(title_of("near.html", "<title>" + near + "</title>"), std::wstring(near.size(), L'y'));
  EXPECT_EQ(title_of("far.html", std::string(kLinkTitleBytes, ' ') + "<title>late</title>"),
            L"far.html");
}

#ifndef _WIN32
// Pipes, links out of the tree and links to devices are never read: the
// name stands in for the title, and nothing waits.
TEST_F(LinkTitle, OnlyRegularFilesInsideTheTreeAreRead) {
  const auto tree = dir.mkdir("tree");
  dir.write("tree/inside.htm", "<title>Inside</title>");
  dir.write("outside/secret.html", "<title>Secret</title>");
  std::filesystem::create_symlink(dir.path() / "outside" / "secret.html", tree / "s.html");
  std::filesystem::create_symlink("inside.htm", tree / "in.html");
  std::filesystem::create_symlink("/dev/zero", tree / "z.html");
  ASSERT_EQ(::mkfifo((tree / "p.html").c_str(), 0666), 0);
  open_folder open;
  ASSERT_TRUE(open.open(from_native(tree.string())));
  content_bounds bounds{open.identity(), from_native(tree.string()), {}};
  const std::wstring at = from_native(tree.string());
  for (const open_folder* held :
       {static_cast<const open_folder*>(nullptr), static_cast<const open_folder*>(&open)}) {
    EXPECT_EQ(read_link_title(settings, at, L"in.html", held, &bounds), L"Inside");
    for (const wchar_t* name : {L"s.html", L"z.html", L"p.html"})
      EXPECT_EQ(read_link_title(settings, at, name, held, &bounds), name);
  }
  // Without bounds a link leads anywhere; a device still is no file.
  EXPECT_EQ(read_link_title(settings, at, L"s.html", nullptr, nullptr), L"Secret");
  EXPECT_EQ(read_link_title(settings, at, L"z.html", nullptr, nullptr), L"z.html");
}
#endif

}  // namespace
}  // namespace tabulon
