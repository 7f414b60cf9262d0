// Every script that ships in Scripts/ is built over the example tree in each
// mode it is made for and in every document type; the pages it writes must be
// well-formed XML (XHTML types) or free of markup errors (HTML types), and
// every link in them must resolve.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/site_checks.h"

namespace tabulon::testing {
namespace {

// The five document types that build_and_check builds each script in. is_xhtml sorts each of them
// to one checker: xmllint for the XHTML types and tidy for the rest.
const char* const kDoctypes[] = {"html_401_transitional", "xhtml_transitional", "xhtml_strict",
                                 "html_strict", "html_5"};

// rfind with a start position of 0 matches only at the very start, so "xhtml_strict" and a bare
// "xhtml" count as XHTML, but "html_strict" does not.
bool is_xhtml(const std::string& doctype) {
  return doctype.rfind("xhtml", 0) == 0;
}

// Each mode stands for one set of configuration keys, given by mode_keys. one_per_folder is the
// only mode that the checks expect to write more than one index.html.
enum class mode { single_folder, all_in_one, flat_all_in_one, one_per_folder };

// The default case covers one_per_folder. The name appears only in SCOPED_TRACE messages.
const char* mode_name(mode m) {
  switch (m) {
    case mode::single_folder:
      return "single folder";
    case mode::all_in_one:
      return "all links in one file";
    case mode::flat_all_in_one:
      return "all links in one file, not grouped";
    default:
      return "one file per folder";
  }
}

// The returned keys are appended after listing_keys by the callers. single_folder is the only mode
// that turns recursive_build off.
config_keys mode_keys(mode m) {
  switch (m) {
    case mode::single_folder:
      return {{"recursive_build", "FALSE"},    {"include_subfolders", "TRUE"},
              {"supress_parent_link", "TRUE"}, {"file_columns2", "3"},
              {"folder_columns2", "3"},        {"column_wise_sort", "TRUE"}};
    // folder_anchors is on only here, which is why build_and_check looks for "#ID" links in this
    // mode alone.
    case mode::all_in_one:
      return {{"recursive_build", "TRUE"},    {"recursive_build_single_file", "FALSE"},
              {"include_subfolders", "TRUE"}, {"sort_folders_first", "TRUE"},
              {"show_folder_names", "TRUE"},  {"folder_anchors", "TRUE"},
              {"anchor_columns2", "3"},       {"file_columns2", "1"}};
    case mode::flat_all_in_one:
      return {{"recursive_build", "TRUE"},    {"recursive_build_single_file", "FALSE"},
              {"include_subfolders", "TRUE"}, {"sort_folders_first", "FALSE"},
              {"show_folder_names", "TRUE"},  {"file_columns2", "3"},
              {"column_wise_sort", "TRUE"}};
    // This is the mode in which recursive_build_single_file is TRUE, and the pages are counted as
    // many rather than one.
    default:
      return {{"recursive_build", "TRUE"},
              {"recursive_build_single_file", "TRUE"},
              {"include_subfolders", "TRUE"},
              {"supress_parent_link", "FALSE"},
              {"file_columns2", "2"}};
  }
}

// Checks every page named `page_name` below `tree`; returns how many.
size_t check_pages(const std::filesystem::path& tree, const std::string& page_name,
                   const std::string& doctype) {
  // The count returned lets callers tell a one-page build from one that writes a page per folder.
  const auto pages = files_named(tree, page_name);
  for (const auto& page : pages) {
    SCOPED_TRACE(page.string());
    // The doctype passed in picks the checker. FramedSites passes a bare "xhtml" or "html" for its
    // frameset page.
    if (is_xhtml(doctype)) {
      EXPECT_EQ(xml_errors(page), "");
    } else {
      EXPECT_EQ(tidy_errors(page), "");
    }
    // Comparing with an empty vector makes a failure print every broken link it found.
    EXPECT_EQ(broken_links(page), std::vector<std::string>{});
  }
  return pages.size();
}

void build_and_check(const std::string& script, std::initializer_list<mode> modes) {
  // Both tools are checked up front because the doctype loop needs xmllint for some types and tidy
  // for the others.
  if (!have_tool("xmllint") || !have_tool("tidy")) GTEST_SKIP() << "xmllint or tidy is missing";
  for (mode m : modes) {
    for (const std::string doctype : kDoctypes) {
      SCOPED_TRACE(script + ", " + mode_name(m) + ", " + doctype);
      // Each mode and doctype gets a fresh tree, so pages left by one build cannot satisfy the
      // checks of another.
      temp_dir dir;
      const auto tree = make_example_tree(dir, "site");
      config_keys keys = listing_keys(tree, script, doctype);
      for (const auto& key : mode_keys(m)) keys.push_back(key);
      const program_result r = run_build(write_config(dir, "build.init", keys));
      ASSERT_EQ(r.exit_status, 0) << r.err;
      const size_t pages = check_pages(tree, "index.html", doctype);
      // For single_folder with 1 page, true == true passes. For one_per_folder with 1 page, true
      // != false fails. For 0 pages in any mode other than one_per_folder, the check also fails.
      EXPECT_EQ(pages == 1, m != mode::one_per_folder) << pages << " pages";
      if (m == mode::all_in_one) {
        const std::string page = read_bytes(tree / "index.html");
        EXPECT_NE(page.find("href=\"#ID"), std::string::npos) << "no anchor table";
      }
    }
  }
}

TEST(BundledScripts, Tan) {
  build_and_check("tan.txt", {mode::all_in_one});
}

TEST(BundledScripts, PaleGrey) {
  build_and_check("pale_grey.txt",
                  {mode::single_folder, mode::flat_all_in_one, mode::one_per_folder});
}

TEST(BundledScripts, DivRecursive) {
  build_and_check("div_recursive.txt", {mode::one_per_folder});
}

TEST(BundledScripts, TanWithFileMatches) {
  build_and_check("tan (with div, file matches).tabulon",
                  {mode::single_folder, mode::one_per_folder, mode::all_in_one});
}

// This test builds once in html_5 without xmllint or tidy, so it runs even where build_and_check
// would skip.
TEST(BundledScripts, TanWithFileMatchesGivesEachKindItsIcon) {
  temp_dir dir;
  const auto tree = make_example_tree(dir, "site");
  config_keys keys = listing_keys(tree, "tan (with div, file matches).tabulon", "html_5");
  for (const auto& key : mode_keys(mode::single_folder)) keys.push_back(key);
  ASSERT_EQ(run_build(write_config(dir, "build.init", keys)).exit_status, 0);
  const std::string page = read_bytes(tree / "index.html");
  EXPECT_NE(page.find("<span class=\"ic ic-text\">"), std::string::npos);  // readme.txt
  EXPECT_NE(page.find("title=\"Text\""), std::string::npos);
  EXPECT_NE(page.find("<span class=\"ic ic-folder\">"), std::string::npos);
}

TEST(BundledScripts, BlueWhiteBorder) {
  build_and_check("blue_white_border.txt",
                  {mode::single_folder, mode::all_in_one, mode::one_per_folder});
}

// sortable.txt is an html_5 script (its /DOCTYPE says so): checked in that
// type, in the modes it is made for, and every file link carries the exact
// values its page sorts by.
TEST(BundledScripts, Sortable) {
  // Only tidy is needed, because every page is built as html_5.
  if (!have_tool("tidy")) GTEST_SKIP() << "tidy is missing";
  for (mode m : {mode::all_in_one, mode::one_per_folder, mode::single_folder}) {
    SCOPED_TRACE(mode_name(m));
    temp_dir dir;
    const auto tree = make_example_tree(dir, "site");
    config_keys keys = listing_keys(tree, "sortable.txt", "html_5");
    for (const auto& key : mode_keys(m)) keys.push_back(key);
    // One file column is added after the mode's own keys.
    keys.emplace_back("file_columns2", "1");
    const program_result r = run_build(write_config(dir, "build.init", keys));
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const size_t pages = check_pages(tree, "index.html", "html_5");
    EXPECT_EQ(pages == 1, m != mode::one_per_folder) << pages << " pages";
    for (const auto& page_file : files_named(tree, "index.html")) {
      SCOPED_TRACE(page_file.string());
      const std::string page = read_bytes(page_file);
      // The page must open with the doctype and a CR LF line end. rfind at 0 returns 0 only when
      // that text is a prefix.
      EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n<html>", 0), 0u);
      EXPECT_NE(page.find("<script>"), std::string::npos);
      // Nothing is fetched: no source, style sheet or script from elsewhere.
      EXPECT_EQ(page.find(" src="), std::string::npos);
      EXPECT_EQ(page.find("<link"), std::string::npos);
      // Each name cell marks one file row, and every such row must carry a data-bytes value and a
      // data-modified value beginning with "20".
      const size_t files = count_of(page, "<td class=\"name\">");
      EXPECT_EQ(count_of(page, " data-bytes=\""), files);
      EXPECT_EQ(count_of(page, " data-modified=\"20"), files);
      // Any "%%" left in the output would be a placeholder that was not replaced.
      EXPECT_EQ(page.find("%%"), std::string::npos);
    }
  }
}

TEST(BundledScripts, FramedSites) {
  if (!have_tool("xmllint") || !have_tool("tidy")) GTEST_SKIP() << "xmllint or tidy is missing";
  // Each frameset script is paired with a document type it is built in.
  const std::pair<const char*, const char*> kinds[] = {
      {"Scripts/frameset.txt", "html_401_transitional"},
      {"Scripts/frameset.txt", "html_5"},
      {"Scripts/frameset_xhtml.txt", "xhtml_transitional"}};
  for (const auto& [frameset, doctype] : kinds) {
    SCOPED_TRACE(std::string(frameset) + ", " + doctype);
    temp_dir dir;
    const auto tree = make_example_tree(dir, "site");
    config_keys keys = listing_keys(tree, "blue_white_border.txt", doctype);
    // The pages of the framed site are named in skip_files, so they are not listed as files of the
    // tree.
    keys.emplace_back("skip_files", "index.html;folders.html;files.html");
    keys.emplace_back("recursive_build", "TRUE");
    keys.emplace_back("build_framed_site", "TRUE");
    keys.emplace_back("frameset_file", frameset);
    keys.emplace_back("left_frame_file", "Scripts/left_frame.txt");
    keys.emplace_back("right_frame_file", "Scripts/right_frame.txt");
    const program_result r = run_build(write_config(dir, "build.init", keys));
    ASSERT_EQ(r.exit_status, 0) << r.err;

    // The frameset page itself is checked for its own document type.
    const std::string frameset_type = is_xhtml(doctype) ? "xhtml" : "html";
    // The build must give exactly one frameset index.html and one folders.html, and at least five
    // files.html pages.
    EXPECT_EQ(check_pages(tree, "index.html", frameset_type), 1u);
    EXPECT_EQ(check_pages(tree, "folders.html", doctype), 1u);
    EXPECT_GE(check_pages(tree, "files.html", doctype), 5u);
  }
}

}  // namespace
}  // namespace tabulon::testing
