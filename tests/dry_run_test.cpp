// `tabulon --dry-run CONFIG.init` (or -n): the whole build runs and nothing is
// written, created or removed; every page gets a line saying what the build
// would do to its file, and the real build then does exactly that.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_fixture.h"

namespace tabulon::testing {
namespace {

namespace fs = std::filesystem;

// Everything below a folder as a build could change it: every name (hidden
// ones included), what it is, its bytes and its modification time.
struct entry_state {
  std::string kind;
  std::string bytes;
  int64_t modified_ns = 0;
  bool operator==(const entry_state&) const = default;
};
using tree_state = std::map<std::string, entry_state>;

tree_state state_of(const fs::path& root) {
  tree_state state;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    entry_state e;
    e.kind = S_ISLNK(st.st_mode) ? "link" : S_ISDIR(st.st_mode) ? "folder" : "file";
    if (e.kind == "file") e.bytes = read_bytes(it->path());
    e.modified_ns = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    state[fs::relative(it->path(), root).string()] = e;
  }
  return state;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A tree with a configuration of its own, run for real or dry.
class dry_run_fixture {
 public:
  explicit dry_run_fixture(const std::string& lines) {
    std::string config = "[TABULON]\npath=" + f.root().string() + "\n";
    config += "custom_html_filename=" + f.script(kPlainScript) + "\n";
    config += "charset=UTF_8\ninclude_date=FALSE\ninclude_filesize=FALSE\n" + lines + "\n";
    config_ = f.dir().write("config.init", config).string();
  }
  program_result run(bool dry, const char* flag = "--dry-run") const {
    std::vector<std::string> args;
    if (dry) args.push_back(flag);
    args.push_back(config_);
    return run_program(tabulon_exe(), args, f.dir().path());
  }
  build_fixture f;

 private:
  std::string config_;
};

const char* const kModes[] = {
    "recursive_build=FALSE\ninclude_subfolders=TRUE\nsupress_parent_link=FALSE",
    "recursive_build=TRUE\nrecursive_build_single_file=FALSE\nsort_folders_first=TRUE\n"
    "show_folder_names=TRUE\nfolder_anchors=TRUE",
    "recursive_build=TRUE\nrecursive_build_single_file=TRUE\ninclude_subfolders=TRUE",
    "recursive_build=TRUE\nrecursive_build_single_file=TRUE\nbuild_framed_site=TRUE\n"
    "frameset_file=Scripts/frameset.txt\nleft_frame_file=Scripts/left_frame.txt\n"
    "right_frame_file=Scripts/right_frame.txt",
};

// In every build mode: a dry run over a tree that holds pages of an earlier
// build, some since made stale, one removed, one replaced by a stranger's
// file, and a killed build's temporary file, changes nothing at all (names,
// bytes, times); its lines then match what the real build does, page by page.
TEST(DryRun, WritesNothingAndTellsWhatTheBuildThenDoes) {
  for (const char* mode : kModes) {
    SCOPED_TRACE(mode);
    dry_run_fixture d(mode);
    const build_fixture& f = d.f;
    f.files({"top.txt", "a/one.txt", "b/two.txt", "c/three.txt", "c/deep/four.txt"});
    const program_result first = d.run(false);
    ASSERT_EQ(first.exit_status, 0) << first.err;

    // Stale, missing and foreign pages, whichever of them this mode writes.
    f.file("a/added.txt");
    f.file("added at the top.txt");
    if (f.has_page("c/index.html")) fs::remove(f.root() / "c/index.html");
    if (f.has_page("b/index.html")) f.file("b/index.html", "someone else's page");
    // What a killed build left; only a real build may remove it.
    f.file("a/.index.html.999999999-0", "half a page");

    const tree_state before = state_of(f.root());
    const program_result dry = d.run(true);
    EXPECT_EQ(dry.exit_status, 0) << dry.err;
    EXPECT_EQ(dry.err, "");
    EXPECT_TRUE(state_of(f.root()) == before) << "the dry run changed the tree";

    const std::vector<std::string> lines = lines_of(dry.out);
    ASSERT_GE(lines.size(), 2u) << dry.out;
    std::map<std::string, std::string> told;  // relative page -> word
    size_t counts[3] = {0, 0, 0};
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::string& line = lines[i];
      const size_t blank = line.find(' ');
      ASSERT_NE(blank, std::string::npos) << line;
      const std::string word = line.substr(0, blank);
      const fs::path page = line.substr(blank + 1);
      ASSERT_TRUE(word == "new" || word == "changed" || word == "unchanged") << line;
      counts[word == "new" ? 0 : word == "changed" ? 1 : 2]++;
      told[fs::relative(page, f.root()).string()] = word;
    }
    EXPECT_EQ(lines.back(), std::to_string(counts[0]) + " new, " + std::to_string(counts[1]) +
                                " changed, " + std::to_string(counts[2]) + " unchanged");
    EXPECT_GT(counts[0] + counts[1], 0u) << dry.out;  // the tree did change

    const program_result real = d.run(false);
    ASSERT_EQ(real.exit_status, 0) << real.err;
    const tree_state after = state_of(f.root());
    // Each page told about did what its line said ...
    for (const auto& [page, word] : told) {
      SCOPED_TRACE(page + " " + word);
      ASSERT_TRUE(after.count(page));
      if (word == "new") {
        EXPECT_FALSE(before.count(page));
      } else if (word == "changed") {
        ASSERT_TRUE(before.count(page));
        EXPECT_NE(before.at(page).bytes, after.at(page).bytes);
      } else {
        ASSERT_TRUE(before.count(page));
        EXPECT_TRUE(before.at(page) == after.at(page));
      }
    }
    // ... and the real build touched nothing else but the leftover it removed.
    for (const auto& [name, state] : after) {
      if (told.count(name)) continue;
      ASSERT_TRUE(before.count(name)) << name << " was made but not told about";
      // A folder's own time moves when a page in it is replaced.
      if (state.kind != "folder") {
        EXPECT_TRUE(before.at(name) == state) << name;
      }
    }
    for (const auto& [name, state] : before)
      if (!after.count(name)) {
        EXPECT_EQ(name, "a/.index.html.999999999-0");
      }
  }
}

// A first dry run over a tree without pages: every page is new, and the tree
// keeps exactly the names and times it had. "-n" is the short form.
TEST(DryRun, AFirstRunListsEveryPageAsNewAndCreatesNothing) {
  // The pages do not list each other, so a second build changes none.
  dry_run_fixture d(std::string(kModes[2]) + "\nskip_files=index.html");
  d.f.files({"x.txt", "one/y.txt", "one/two/z.txt", "empty/.hidden"});
  const tree_state before = state_of(d.f.root());
  const program_result dry = d.run(true, "-n");
  EXPECT_EQ(dry.exit_status, 0) << dry.err;
  EXPECT_TRUE(state_of(d.f.root()) == before);
  const std::string root = d.f.root().string();
  EXPECT_EQ(dry.out, "new " + root + "/index.html\nnew " + root + "/empty/index.html\nnew " + root +
                         "/one/index.html\nnew " + root + "/one/two/index.html\n" +
                         "4 new, 0 changed, 0 unchanged\n");
  const program_result real = d.run(false);
  EXPECT_EQ(real.exit_status, 0);
  for (const char* page :
       {"index.html", "empty/index.html", "one/index.html", "one/two/index.html"})
    EXPECT_TRUE(d.f.has_page(page)) << page;
  // Over the pages just written, every page is unchanged.
  EXPECT_EQ(lines_of(d.run(true).out).back(), "0 new, 0 changed, 4 unchanged");
}

// A page the real build refuses to write (its name is a symbolic link, or a
// folder) is reported by the dry run in the same words on standard error, is
// not listed as a page, and gives the same exit status.
TEST(DryRun, PagesTheBuildCannotWriteFailAsTheyWouldForReal) {
  dry_run_fixture d(kModes[2]);
  const build_fixture& f = d.f;
  f.files({"x.txt", "linked/y.txt", "taken/z.txt", "fine/w.txt"});
  const fs::path victim = f.dir().write("outside.html", "precious");
  fs::create_symlink(victim, f.root() / "linked/index.html");
  f.folder("taken/index.html");
  const tree_state before = state_of(f.root());

  const program_result dry = d.run(true);
  EXPECT_TRUE(state_of(f.root()) == before);
  EXPECT_EQ(read_bytes(victim), "precious");
  EXPECT_EQ(dry.exit_status, 2);
  EXPECT_NE(dry.err.find("linked/index.html"), std::string::npos) << dry.err;
  EXPECT_NE(dry.err.find("taken/index.html"), std::string::npos) << dry.err;
  EXPECT_EQ(dry.out.find("linked/index.html"), std::string::npos) << dry.out;
  EXPECT_EQ(lines_of(dry.out).back(), "3 new, 0 changed, 0 unchanged");

  const program_result real = d.run(false);
  EXPECT_EQ(real.exit_status, 2);
  EXPECT_EQ(dry.err, real.err);
  EXPECT_EQ(read_bytes(victim), "precious");
}

// Nothing to build or a configuration that cannot be read: the same status
// and report as the real run, and no page lines; "-n" alone names what it needs.
TEST(DryRun, RefusedRunsAndAMissingConfigurationFailAsUsual) {
  const program_result alone = run_program(tabulon_exe(), {"-n"});
  EXPECT_EQ(alone.exit_status, 1);
  EXPECT_NE(alone.err.find("--dry-run needs a configuration file"), std::string::npos);
  EXPECT_EQ(alone.out, "");

  temp_dir dir;
  const program_result missing =
      run_program(tabulon_exe(), {"--dry-run", (dir.path() / "no such.init").string()});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_NE(missing.err.find("cannot read configuration file"), std::string::npos);
  EXPECT_EQ(missing.out, "");

  dry_run_fixture d(
      "recursive_build=FALSE\nfile_spec=*.none\ninclude_subfolders=FALSE\nsupress_parent_link="
      "TRUE");
  const program_result empty = d.run(true);
  EXPECT_EQ(empty.exit_status, 1);
  EXPECT_EQ(empty.err, d.run(false).err);
  EXPECT_EQ(empty.out, "0 new, 0 changed, 0 unchanged\n");
  EXPECT_FALSE(d.f.has_page());

  const program_result help = run_program(tabulon_exe(), {"--help"});
  EXPECT_NE(help.out.find("--dry-run"), std::string::npos);
}

}  // namespace
}  // namespace tabulon::testing
