// Pages of Scripts/sortable.txt in a real browser: the program builds them
// over a tree made here, and tests/browser/sortable_page.cjs opens them in
// Debian's chromium through puppeteer-core (installed into the build tree by
// scripts/test.sh) and clicks, types and reads them. Skipped with a message
// when chromium, node or puppeteer-core is missing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/support/site_checks.h"

namespace tabulon::testing {
namespace {

const std::filesystem::path kNodeModules =
    std::filesystem::path(TABULON_BUILD_DIR) / "node" / "node_modules";
const std::filesystem::path kDriver =
    std::filesystem::path(TABULON_SOURCE_DIR) / "tests" / "browser" / "sortable_page.cjs";

// A file of `bytes` bytes modified at `utc_seconds` since 1970.
void make_file(const temp_dir& dir, const std::string& relative, size_t bytes, time_t utc_seconds) {
  const auto path = dir.write(relative, std::string(bytes, 'x'));
  const timespec times[2] = {{utc_seconds, 0}, {utc_seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The tree: in its top folder, two sizes that show alike (1100 and 1124
// bytes are "1 K") and two times in one minute, and names whose order by
// the build (letter by letter) differs from the order a reader expects
// ("B2" before "b10"); two subfolders for the grouped listing.
std::filesystem::path make_tree(const temp_dir& dir) {
  make_file(dir, "t/a.txt", 10, 1577836800);      // 2020-01-01 00:00:00
  make_file(dir, "t/B2.txt", 1100, 1683356921);   // 2023-05-06 07:08:41
  make_file(dir, "t/b10.txt", 1124, 1683356889);  // 2023-05-06 07:08:09
  make_file(dir, "t/c 1.txt", 5, 1551582183);     // 2019-03-03 03:03:03
  make_file(dir, "t/sub/x.txt", 3, 1609459200);
  make_file(dir, "t/sub/y.txt", 7, 1609545600);
  make_file(dir, "t/other/notes.md", 1, 1640995200);
  return dir.path() / "t";
}

config_keys keys_for(const std::filesystem::path& tree, bool all_in_one) {
  config_keys keys = listing_keys(tree, "sortable.txt", "html_5");
  keys.insert(
      keys.end(),
      {{"recursive_build", "TRUE"}, {"include_subfolders", "TRUE"}, {"file_columns2", "1"}});
  if (all_in_one) {
    keys.insert(keys.end(), {{"recursive_build_single_file", "FALSE"},
                             {"sort_folders_first", "TRUE"},
                             {"show_folder_names", "TRUE"},
                             {"folder_anchors", "TRUE"}});
  } else {
    keys.insert(keys.end(),
                {{"recursive_build_single_file", "TRUE"}, {"supress_parent_link", "FALSE"}});
  }
  return keys;
}

// One page's expectations for the driver (see sortable_page.cjs).
std::string page_case(const std::filesystem::path& page, bool grouped) {
  const std::string top = R"("build":["a.txt","b10.txt","B2.txt","c 1.txt"],)"
                          R"("name":["a.txt","B2.txt","b10.txt","c 1.txt"],)"
                          R"("size":["c 1.txt","a.txt","B2.txt","b10.txt"],)"
                          R"("date":["c 1.txt","a.txt","b10.txt","B2.txt"],)";
  // A filter that leaves one folder's files hides the other folders' rows.
  const std::string filters =
      grouped ? R"([{"query":"b","visible":["B2.txt","b10.txt"],"groups":1},)"
                R"({"query":"Y.T","visible":["y.txt"],"groups":1},)"
                R"({"query":"zzz","visible":[],"groups":0},)"
                R"({"query":"","visible":["a.txt","b10.txt","B2.txt","c 1.txt","notes.md",)"
                R"("x.txt","y.txt"],"groups":3}])"
              : R"([{"query":"b","visible":["B2.txt","b10.txt"],"groups":0},)"
                R"({"query":" C 1","visible":["c 1.txt"],"groups":0},)"
                R"({"query":"zzz","visible":[],"groups":0},)"
                R"({"query":"","visible":["a.txt","b10.txt","B2.txt","c 1.txt"],"groups":0}])";
  return "{\"file\":\"" + page.string() + "\"," + top + "\"filters\":" + filters + "}";
}

TEST(SortablePage, SortsFiltersAndWorksWithoutScripting) {
  if (!have_tool("chromium")) GTEST_SKIP() << "chromium is missing (apt-get install chromium)";
  if (!have_tool("node")) GTEST_SKIP() << "node is missing (apt-get install nodejs)";
  if (!std::filesystem::is_directory(kNodeModules / "puppeteer-core"))
    GTEST_SKIP() << "puppeteer-core is missing in " << kNodeModules.string()
                 << " (scripts/test.sh installs it)";

  temp_dir grouped_dir;
  const auto grouped_tree = make_tree(grouped_dir);
  program_result r =
      run_build(write_config(grouped_dir, "build.init", keys_for(grouped_tree, true)));
  ASSERT_EQ(r.exit_status, 0) << r.err;

  temp_dir per_folder_dir;
  const auto per_folder_tree = make_tree(per_folder_dir);
  r = run_build(write_config(per_folder_dir, "build.init", keys_for(per_folder_tree, false)));
  ASSERT_EQ(r.exit_status, 0) << r.err;
  ASSERT_TRUE(std::filesystem::exists(per_folder_tree / "sub" / "index.html"));

  const std::string cases = "{\"chromium\":\"" + tool_path("chromium").string() +
                            "\",\"node_modules\":\"" + kNodeModules.string() + "\",\"pages\":[" +
                            page_case(grouped_tree / "index.html", true) + "," +
                            page_case(per_folder_tree / "index.html", false) + "]}";
  const auto cases_file = grouped_dir.write("cases.json", cases);
  r = run_program(tool_path("node"), {kDriver.string(), cases_file.string()});
  EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("all checks passed"), std::string::npos) << r.out << r.err;
}

}  // namespace
}  // namespace tabulon::testing
