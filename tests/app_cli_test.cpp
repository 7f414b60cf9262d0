// The command line of the built program: help, version, the missing window,
// and batch mode's reports on standard error.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

using testing::run_program;
using testing::tabulon_exe;

TEST(AppCli, HelpAndVersion) {
  const auto help = run_program(tabulon_exe(), {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_NE(help.out.find("Usage: tabulon CONFIG.init"), std::string::npos);
  EXPECT_NE(help.out.find("2 when some pages were written"), std::string::npos) << help.out;
  const auto version = run_program(tabulon_exe(), {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out, "tabulon v4.87\n");
}

TEST(AppCli, EmptyCommandLineExplainsAndFails) {
  const auto r = run_program(tabulon_exe(), {});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.err.find("tabulon CONFIG.init"), std::string::npos);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

TEST(AppCli, AWindowModuleThatIsNotThereIsNamedAndBatchModeStillWorks) {
  // A copy of the program without the window's module beside it, asked for
  // the window with a display named: one line naming the file, exit 1.
  testing::temp_dir dir;
  const std::filesystem::path exe = dir.path() / "tabulon";
  std::filesystem::copy_file(tabulon_exe(), exe);
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  ::setenv("DISPLAY", ":97531", 1);
  const auto r = run_program(exe, {});
  if (display)
    ::setenv("DISPLAY", kept.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("tabulon CONFIG.init"), std::string::npos) << r.err;
  if (std::filesystem::exists(tabulon_exe().parent_path() / "tabulon-window.so")) {
    EXPECT_NE(r.err.find((dir.path() / "tabulon-window.so").string()), std::string::npos) << r.err;
  }
  // Without the module the program needs none of the toolkit to run.
  EXPECT_EQ(run_program(exe, {"--version"}).out, "tabulon v4.87\n");
}

// Lists every entry below `root`, so a test can tell that a run wrote nothing.
std::vector<std::string> tree_of(const std::filesystem::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    names.push_back(entry.path().lexically_relative(root).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A configuration path that names no configuration (a typing error in a cron
// line) builds nothing in the folder the program was started in: one line on
// standard error names the file, and the exit status is 1.
TEST(AppCli, UnusableConfigurationBuildsNothingAndNamesTheFile) {
  testing::temp_dir dir;
  dir.write_each({"a.txt", "b.html", "sub/c.txt"}, "x");
  dir.write("empty.init", "");
  dir.write("notes.init", "path=.\nfile_spec=*.txt\n");
  dir.mkdir("folder.init");
  const std::vector<std::string> before = tree_of(dir.path());

  const std::pair<std::string, std::string> cases[] = {
      {(dir.path() / "no such.init").string(), "No such file or directory"},
      {"empty.init", "it is empty"},  // relative: found in the current directory
      {(dir.path() / "notes.init").string(), "it holds no [TABULON] section"},
      {(dir.path() / "folder.init").string(), "it is a folder"},
  };
  for (const auto& [name, reason] : cases) {
    const auto r = run_program(tabulon_exe(), {name}, dir.path());
    EXPECT_EQ(r.exit_status, 1) << name;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("tabulon: cannot read configuration file \"", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(name + "\": " + reason + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(tree_of(dir.path()), before) << name;
  }
  // A quoted path, split by the shell into two arguments, is joined again.
  const auto missing = (dir.path() / "no such.init").string();
  const auto q =
      run_program(tabulon_exe(), {"\"" + (dir.path() / "no").string(), "such.init\""}, dir.path());
  EXPECT_EQ(q.exit_status, 1);
  EXPECT_NE(q.err.find("\"" + missing + "\""), std::string::npos) << q.err;
  EXPECT_EQ(tree_of(dir.path()), before);
}

// A value that does not read is named in a warning before the build, which
// then goes on as the value reads.
TEST(AppCli, ValueThatDoesNotReadIsWarnedAboutAndTheBuildGoesOn) {
  testing::temp_dir dir;
  dir.write_each({"site/a.txt", "site/b.txt"}, "x");
  const auto config = dir.write("site.init", "[TABULON]\npath=" + (dir.path() / "site").string() +
                                                 "\nfile_sizes=abc\nrecursive_build=yes\n");
  const auto r = run_program(tabulon_exe(), {config.string()}, dir.path());
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.err, "tabulon: warning: \"" + config.string() +
                       "\": file_sizes=\"abc\" does not read as a size range; every size is "
                       "listed\ntabulon: warning: \"" +
                       config.string() +
                       "\": recursive_build=\"yes\" is neither TRUE nor FALSE; read as FALSE\n");
  const std::string page = testing::read_bytes(dir.path() / "site/index.html");
  EXPECT_NE(page.find("b.txt"), std::string::npos) << "every size is listed";
}

}  // namespace
}  // namespace tabulon
