// Every page of every bundled script, in every build mode and document type,
// goes through the Nu Html Checker (vnu.jar, npm package vnu-jar, installed
// into the build tree by scripts/install-deps.sh) in one run: html_5 pages
// must have no error at all, pages of the older document types no error but
// those their document type brings (the doctype itself, obsolete elements
// and presentational attributes such as align).
//
// The tree holds the shapes that once gave tables with header columns no
// cell began in: a folder with one subfolder, more subfolders than folder
// columns, fewer files than file columns, empty folders, a lone file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/site_checks.h"

namespace tabulon::testing {
namespace {

namespace fs = std::filesystem;

fs::path checker_jar() {
  if (const char* jar = std::getenv("TABULON_VNU_JAR"); jar && *jar) return jar;
  return fs::path(TABULON_BUILD_DIR) / "vnu/node_modules/vnu-jar/build/dist/vnu.jar";
}

fs::path java_program() {
  for (const char* candidate : {"/usr/bin/java", "/usr/local/bin/java"})
    if (fs::exists(candidate)) return candidate;
  return {};
}

void make_odd_tree(const temp_dir& dir, const std::string& name) {
  const auto file = [&](const std::string& relative) { dir.write(name + "/" + relative, "x\n"); };
  file("lone.txt");
  // One subfolder, holding one file.
  file("one/only child/single.txt");
  // More subfolders than columns, with one to five files each.
  for (int i = 1; i <= 6; ++i)
    for (int k = 1; k <= (i % 5) + 1; ++k)
      file("many/sub " + std::to_string(i) + "/file" + std::to_string(k) + ".txt");
  file("many/a.html");
  dir.mkdir(name + "/empty");
  dir.mkdir(name + "/many/empty too");
  file("docs/guide.html");
  file("docs/notes (draft).md");
  file("docs/old/2024/report.pdf");
}

struct mode_keys {
  const char* name;
  config_keys keys;
};

const mode_keys kModes[] = {
    {"single", {{"recursive_build", "FALSE"}, {"supress_parent_link", "FALSE"}}},
    {"all_in_one",
     {{"recursive_build", "TRUE"},
      {"recursive_build_single_file", "FALSE"},
      {"sort_folders_first", "TRUE"},
      {"show_folder_names", "TRUE"},
      {"folder_anchors", "TRUE"},
      {"repeat_anchor_headers", "TRUE"}}},
    {"all_in_one_flat",
     {{"recursive_build", "TRUE"},
      {"recursive_build_single_file", "FALSE"},
      {"sort_folders_first", "FALSE"},
      {"show_folder_names", "TRUE"}}},
    {"page_per_folder",
     {{"recursive_build", "TRUE"},
      {"recursive_build_single_file", "TRUE"},
      {"supress_parent_link", "FALSE"}}},
    {"framed",
     {{"recursive_build", "TRUE"},
      {"recursive_build_single_file", "TRUE"},
      {"build_framed_site", "TRUE"},
      {"frameset_file", "Scripts/frameset.txt"},
      {"left_frame_file", "Scripts/left_frame.txt"},
      {"right_frame_file", "Scripts/right_frame.txt"}}},
};

const char* const kDoctypes[] = {"html_5", "html_401_transitional", "html_strict",
                                 "xhtml_transitional", "xhtml_strict"};

// The scripts a user picks for the look of a page (the frame scripts and
// match files serve the framed mode and the scripts that name them).
std::vector<std::string> bundled_scripts() {
  std::vector<std::string> scripts;
  for (const auto& e : fs::directory_iterator(fs::path(TABULON_SOURCE_DIR) / "share/Scripts")) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".match" || name == "frameset.txt" ||
        name == "frameset_xhtml.txt" || name == "left_frame.txt" || name == "right_frame.txt")
      continue;
    scripts.push_back(name);
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// A message the checker gives a page of an older document type for that
// type alone: the doctype, obsolete elements and attributes, and the
// encodings other than UTF-8 that the older types allow (the frameset page
// is written in ISO-8859-1 and says so).
bool doctype_own_message(const std::string& message) {
  for (const char* known :
       {"Obsolete doctype", "Almost standards mode doctype", "Quirky doctype", "is obsolete",
        "\u201ccharset=\u201d must be followed by \u201cutf-8\u201d",
        "Internal encoding declaration \u201ciso-8859-1\u201d disagrees"})
    if (message.find(known) != std::string::npos) return true;
  return false;
}

TEST(NuChecker, EveryBundledScriptModeAndDoctypeGivesValidPages) {
  const fs::path java = java_program();
  const fs::path jar = checker_jar();
  if (java.empty()) GTEST_SKIP() << "Java is missing (scripts/install-deps.sh installs it)";
  if (!fs::exists(jar))
    GTEST_SKIP() << "the Nu Html Checker is missing: " << jar
                 << " (scripts/install-deps.sh installs it)";

  temp_dir dir;
  std::map<std::string, std::string> doctype_of;  // page -> configured doctype
  std::vector<std::string> pages;
  int builds = 0;
  for (const std::string& script : bundled_scripts()) {
    for (const mode_keys& mode : kModes) {
      for (const std::string doctype : kDoctypes) {
        const std::string name = std::to_string(builds++);
        SCOPED_TRACE(script + ", " + mode.name + ", " + doctype + " (build " + name + ")");
        make_odd_tree(dir, name);
        config_keys keys = {{"path", (dir.path() / name).string()},
                            {"file_spec", "*.*"},
                            {"skip_files", "index.html;folders.html;files.html"},
                            {"custom_html_filename", "Scripts/" + script},
                            {"output_filename", "index.html"},
                            {"title", "Files in %%DIR"},
                            {"include_filesize", "TRUE"},
                            {"include_date", "TRUE"},
                            {"include_time", "TRUE"},
                            {"include_summary", "TRUE"},
                            {"include_subfolders", "TRUE"},
                            {"file_columns2", "3"},
                            {"folder_columns2", "4"},
                            {"anchor_columns2", "3"},
                            {"column_wise_sort", "TRUE"},
                            {"charset", "UTF_8"},
                            {"doctype", doctype}};
        for (const auto& key : mode.keys) keys.push_back(key);
        const program_result r = run_build(write_config(dir, name + ".init", keys));
        ASSERT_EQ(r.exit_status, 0) << r.err;
        for (const auto& e : fs::recursive_directory_iterator(dir.path() / name)) {
          if (e.path().extension() != ".html") continue;
          const std::string file = e.path().filename().string();
          if (file != "index.html" && file != "folders.html" && file != "files.html") continue;
          pages.push_back(e.path().string());
          // The frameset page is of its own script's type.
          const bool frameset = std::string(mode.name) == "framed" && file == "index.html";
          doctype_of[e.path().string()] = frameset ? "frameset" : doctype;
        }
      }
    }
  }
  ASSERT_GT(pages.size(), 500u);

  // One run over every page: Java starts once. GNU format: one line per
  // message, "FILE":LINE.COL-LINE.COL: error: TEXT.
  std::vector<std::string> args = {"-jar", jar.string(), "--errors-only", "--format", "gnu"};
  args.insert(args.end(), pages.begin(), pages.end());
  const program_result checked = run_program(java, args);
  std::map<std::string, std::vector<std::string>> errors;  // page -> messages not allowed
  size_t allowed = 0;
  std::istringstream in(checked.err + checked.out);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const size_t start = line.find("\"file:");
    const size_t end = start == std::string::npos ? start : line.find('"', start + 6);
    const size_t kind = line.find(": error: ");
    ASSERT_NE(end, std::string::npos) << "unexpected line from the checker: " << line;
    const std::string page = percent_decoded(line.substr(start + 6, end - start - 6));
    const std::string message = kind == std::string::npos ? line : line.substr(kind + 9);
    const auto doctype = doctype_of.find(page);
    ASSERT_NE(doctype, doctype_of.end()) << line;
    if (doctype->second != "html_5" && doctype_own_message(message)) {
      ++allowed;
      continue;
    }
    errors[page].push_back(message);
  }
  EXPECT_LE(checked.exit_status, 1) << checked.err;
  for (const auto& [page, messages] : errors) {
    std::string all;
    for (const std::string& m : messages) all += "\n  " + m;
    ADD_FAILURE() << page << " (" << doctype_of[page] << "):" << all;
  }
  // Every older page got its doctype message: the messages were read.
  EXPECT_GT(allowed, pages.size() / 2);
}

}  // namespace
}  // namespace tabulon::testing
