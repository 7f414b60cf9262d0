/*
 * Builds run here against temporary folder trees on disk and check page counts, written paths,
 * recorded failures and what the settings record and generator hold afterwards. Most tests start
 * from per_folder_settings and vary one setting or the shape of the tree. Progress callbacks
 * cancel the walk or rewrite the script as it enters a folder, matched on the end of
 * current_folder. The link tests check that the walk visits each folder once. The last test reads
 * page assembly's private state through a page_state built over the generator.
 */
#include "engine/html_generator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/wide_string.h"
#include "engine/page_state.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

using testing::temp_dir;

// Settings for a one-file-per-folder build of `root` with an empty script.
build_settings per_folder_settings(const std::filesystem::path& root) {
  build_settings s;
  s.path = from_native(root.string());
  s.recursive_build = 1;
  s.recursive_build_single_file = 1;
  // Pages do not reread the script here; the script test sets this back to 1 to see a change made
  // during the build.
  s.reload_script = 0;
  // A placeholder title, so the restore test can tell that the per-folder titles the walk sets
  // were undone.
  s.title = L"%%DIR";
  return s;
}

// A root with a file and a subfolder holding another: two pages per build.
void write_file_and_subfolder(const temp_dir& dir) {
  dir.write("a.txt", "x");
  dir.write("sub/b.txt", "x");
}

TEST(HtmlGenerator, PerFolderBuildRestoresTheSettingsItChanges) {
  temp_dir dir;
  write_file_and_subfolder(dir);
  build_settings s = per_folder_settings(dir.path());
  s.include_subfolders = 0;
  s.supress_parent_link = 1;
  s.multi_recurse_title = title_folder;
  const std::wstring path = s.path;

  html_generator generator(s);
  // Two pages, one for the root and one for sub. The root's is written first because a folder's
  // page comes before its subfolders are walked, so sub's is the last output.
  EXPECT_EQ(generator.build_from_root(nullptr), 2);
  EXPECT_EQ(generator.pages_written, 2);
  ASSERT_EQ(generator.written_files.size(), 2u);
  EXPECT_EQ(generator.written_files[0], path + L"/index.html");
  EXPECT_EQ(generator.last_output_path, path + L"/sub/index.html");
  EXPECT_EQ(s.path, path);
  EXPECT_EQ(s.title, L"%%DIR");
  // No forced framed settings are set here, yet build still puts these two fields back after the
  // walk.
  EXPECT_EQ(s.include_subfolders, 0);
  EXPECT_EQ(s.supress_parent_link, 1);
  // build_from_root copied the root into recursion_root, and the build leaves it there.
  EXPECT_EQ(s.recursion_root, path);
}

TEST(HtmlGenerator, CancellingKeepsThePagesAlreadyWritten) {
  temp_dir dir;
  dir.write("a.txt", "x");
  dir.write("b/b.txt", "x");
  dir.write("c/c.txt", "x");
  build_settings s = per_folder_settings(dir.path());

  build_progress progress;
  progress.notify = 1;
  // The walk reports each folder before its page is written, so cancelling at b stops before b's
  // page, and the loop over the root's children breaks before c.
  progress.callback = [](build_progress& p) {
    if (ends_with(p.current_folder, L"/b")) p.cancelled = true;
  };
  html_generator generator(s);
  generator.build_from_root(&progress);
  EXPECT_TRUE(progress.cancelled);
  ASSERT_EQ(generator.written_files.size(), 1u);  // the root's page, written before b
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "index.html"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "b" / "index.html"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "c" / "index.html"));
}

TEST(HtmlGenerator, ColumnCountsAreClampedAndAnEmptyRootWritesNothing) {
  temp_dir dir;
  build_settings s = per_folder_settings(dir.path());
  // Not recursive, so only the empty root is built; it has nothing to list, so no page is written,
  // yet the column counts come back clamped to 1..20.
  s.recursive_build = 0;
  s.file_columns2 = 25;
  s.folder_columns2 = 0;
  html_generator generator(s);
  EXPECT_EQ(generator.build(nullptr), 0);
  EXPECT_TRUE(generator.written_files.empty());
  EXPECT_EQ(s.file_columns2, 20);
  EXPECT_EQ(s.folder_columns2, 1);

  // check_root refuses an empty root, and no page is tried.
  s.path.clear();
  EXPECT_EQ(generator.build(nullptr), 0);
}

TEST(HtmlGenerator, APageThatCannotBeWrittenIsRecordedAndTheBuildGoesOn) {
  temp_dir dir;
  dir.write("a/a.txt", "x");
  dir.write("b/b.txt", "x");
  // Opening a's page file fails with the action "open"; a/index.html is then walked as an ordinary
  // subfolder and gets its own page.
  dir.mkdir("a/index.html");  // a folder where a's page would go
  build_settings s = per_folder_settings(dir.path());
  html_generator generator(s);
  EXPECT_EQ(generator.build_from_root(nullptr), 3);  // the root, a/index.html/ and b/
  ASSERT_EQ(generator.failed_pages.size(), 1u);
  EXPECT_EQ(generator.failed_pages[0].path(), s.path + L"/a/index.html");
  EXPECT_EQ(generator.failed_pages[0].action(), L"open");
  // Pages were tried, so not_started stays ok although one of them failed.
  EXPECT_TRUE(generator.not_started.ok());
}

TEST(HtmlGenerator, ABuildThatCannotStartSaysWhy) {
  temp_dir dir;
  // The root cannot be opened, so not_started names the folder-open call and the root path.
  build_settings s = per_folder_settings(dir.path() / "missing");
  html_generator generator(s);
  EXPECT_EQ(generator.build_from_root(nullptr), 0);
  EXPECT_EQ(generator.not_started.action(), L"open folder");
  EXPECT_EQ(generator.not_started.path(), s.path);

  s.path = from_native(dir.path().string());
  // A root listed in skip_folders is refused by check_root before any page is tried, so no failure
  // is recorded.
  s.skip_folders = s.path;
  EXPECT_EQ(generator.build(nullptr), 0);
  EXPECT_NE(generator.not_started.reason().find(L"skip_folders"), std::wstring::npos);
  EXPECT_TRUE(generator.failed_pages.empty());
}

TEST(HtmlGenerator, ALinkBackUpTheTreeEndsTheWalk) {
  temp_dir dir;
  dir.write("a/a.txt", "x");
  // a/up leads back to the root; the scan gate refuses a folder it has already entered, so the
  // walk ends there.
  std::filesystem::create_directory_symlink(dir.path(), dir.path() / "a" / "up");
  build_settings s = per_folder_settings(dir.path());
  html_generator generator(s);
  EXPECT_EQ(generator.build_from_root(nullptr), 2);  // the root and a/, once each
  for (const std::wstring& page : generator.written_files)
    EXPECT_EQ(page.find(L"/up/"), std::wstring::npos) << to_native(page);
}

// Every folder gets one page, by its own name: a link to a folder of the
// tree ("latest" before "v1.2") is walked after the real folders and then
// adds nothing, links out of the tree add nothing, and a chain of folders
// each linked twice is walked once per folder.
TEST(HtmlGenerator, EachFolderIsWalkedOnceByItsOwnName) {
  temp_dir dir;
  temp_dir outside;
  outside.write("secret/s.txt", "x");
  dir.write("v1.2/app.txt", "x");
  std::filesystem::create_directory_symlink("v1.2", dir.path() / "latest");
  std::filesystem::create_directory_symlink(outside.path() / "secret", dir.path() / "out");
  std::filesystem::path chain = dir.path() / "chain";
  // Each level holds a real folder n with one file and two links to it, l1 and l2; twenty passes
  // give twenty nested n folders.
  for (int i = 0; i < 20; ++i) {
    dir.write((chain / "n" / "f.txt").lexically_relative(dir.path()).string(), "x");
    std::filesystem::create_directory_symlink("n", chain / "l1");
    std::filesystem::create_directory_symlink("n", chain / "l2");
    chain /= "n";
  }
  build_settings s = per_folder_settings(dir.path());
  s.multi_recurse_title = title_folder;
  html_generator generator(s);
  // 1 + 1 + 1 + 20 = 23. Every link is deferred until the real tree is done, and by then each
  // target has been read.
  EXPECT_EQ(generator.build_from_root(nullptr), 23);  // the root, v1.2, chain and 20 below it
  for (const std::wstring& page : generator.written_files) {
    EXPECT_EQ(page.find(L"/latest/"), std::wstring::npos) << to_native(page);
    EXPECT_EQ(page.find(L"/l1/"), std::wstring::npos) << to_native(page);
  }
  // The out link leads outside the tree, and no page appears in the folder it points to.
  EXPECT_FALSE(std::filesystem::exists(outside.path() / "secret" / "index.html"));
  // v1.2 is reached by its real name before the latest link, so title_folder gives its page that
  // name.
  EXPECT_NE(testing::read_bytes(dir.path() / "v1.2" / "index.html").find("<title>v1.2</title>"),
            std::string::npos);
}

TEST(HtmlGenerator, EveryPageSeesTheScriptAsItIsOnDisk) {
  temp_dir dir;
  dir.write("tree/a.txt", "x");
  dir.write("tree/b/b.txt", "x");
  const auto script = dir.write("script.txt", "/START\n<p>first</p>\n");
  build_settings s = per_folder_settings(dir.path() / "tree");
  s.reload_script = 1;
  s.custom_html_filename = from_native(script.string());

  build_progress progress;
  progress.notify = 1;
  // The script changes as the walk enters b, after the root's page was written, so only b's page
  // sees the new text.
  progress.callback = [&](build_progress& p) {
    if (ends_with(p.current_folder, L"/b"))
      dir.write("script.txt", "/START\n<p>second, longer</p>\n");
  };
  html_generator generator(s);
  EXPECT_EQ(generator.build_from_root(&progress), 2);
  EXPECT_NE(testing::read_bytes(dir.path() / "tree" / "index.html").find("<p>first</p>"),
            std::string::npos);
  EXPECT_NE(
      testing::read_bytes(dir.path() / "tree" / "b" / "index.html").find("<p>second, longer</p>"),
      std::string::npos);
}

TEST(HtmlGeneratorAssembly, OneShotStateIsSpentAndTheBufferEmptyAfterABuild) {
  temp_dir dir;
  write_file_and_subfolder(dir);
  build_settings s = per_folder_settings(dir.path());
  // The skip is set up at the start of the walk and used up by the first page, the root's.
  s.multi_recurse_skip_root = 1;

  html_generator generator(s);
  // Only the subfolder gets a page: the skip was meant for the root alone.
  EXPECT_EQ(generator.build_from_root(nullptr), 1);
  ASSERT_EQ(generator.written_files.size(), 1u);
  EXPECT_EQ(generator.written_files[0], s.path + L"/sub/index.html");
  // page_state is a friend of html_generator, which is how this test reaches the private assembly.
  const page_state probe(generator, s.path);  // page assembly's view of the generator
  const page_assembly& assembly = probe.assembly;
  EXPECT_FALSE(assembly.skip_next_page);
  EXPECT_FALSE(assembly.framed_page);
  EXPECT_EQ(assembly.page_dir, nullptr);
  EXPECT_TRUE(assembly.page_dir_path.empty());
  EXPECT_TRUE(assembly.page_text.empty());
  EXPECT_TRUE(assembly.subfolders_of.empty());

  // A second build on the same generator writes the same page again.
  EXPECT_EQ(generator.build_from_root(nullptr), 1);
  EXPECT_EQ(generator.written_files.back(), s.path + L"/sub/index.html");
}

}  // namespace
}  // namespace tabulon
