// End to end: a tree that belongs to someone else, who made it hostile. An
// unprivileged user ("nobody") plants the traps (page names that are links,
// FIFOs or folders; folder links out of the tree, to /proc/self and to /; a
// chain of folders linked twice to the next; FIFOs and devices named like
// pages and included files; links to root-only files outside the tree;
// links named like a build's temporary pages; a folder swapped for a link
// while builds run), and root builds over it in every mode. Builds killed
// with SIGKILL, titles with character references and configuration paths
// that name no configuration are here too, as they concern the same runs.
// Beside the tree lies an "outside" folder of victims and secrets whose
// names and contents all carry a marker: no page may quote or list it, and
// nothing in it may change.
//
// Every run of the program here happens sealed in a private mount namespace
// where only the test's own temporary folder is writable
// (tests/support/private_mounts.h), under a time limit: a build that follows
// a link out of the tree or writes through one can spoil nothing but this
// test. The tests need root (and a kernel that lets root unshare its
// mounts); elsewhere they skip.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/private_mounts.h"
#include "tests/support/site_checks.h"
#include "tests/support/unprivileged.h"

namespace tabulon::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every name and every content outside the tree carries this.
const std::string kMarker = "zqmark";
// The bound on one build of these small trees (a sound build needs well
// under a second for each).
constexpr std::chrono::milliseconds kBuildLimit = 10s;

struct mode {
  std::string name;
  config_keys keys;
  bool page_per_folder;   // one page in every folder
  std::string page_name;  // the page of the root folder that lists files
};

std::vector<mode> build_modes() {
  return {
      {"single folder", {{"recursive_build", "FALSE"}}, false, "index.html"},
      {"all links in one file",
       {{"recursive_build", "TRUE"},
        {"recursive_build_single_file", "FALSE"},
        {"sort_folders_first", "TRUE"},
        {"show_folder_names", "TRUE"},
        {"folder_anchors", "TRUE"}},
       false,
       "index.html"},
      {"one file per folder",
       {{"recursive_build", "TRUE"}, {"recursive_build_single_file", "TRUE"}},
       true,
       "index.html"},
      {"framed site",
       {{"recursive_build", "TRUE"},
        {"build_framed_site", "TRUE"},
        {"use_primary_script_always", "TRUE"}},
       true,
       "files.html"},
  };
}

// ---------------------------------------------------------------------------
// What a folder holds, without following links.

struct entry_state {
  char kind = '?';  // f file, d folder, l link, p FIFO, o other
  uintmax_t size = 0;
  long long mtime_ns = 0;
  ino_t inode = 0;
  std::string target;  // of a link
  bool operator==(const entry_state&) const = default;
};

// The entry `name` in the folder `folder_fd` (AT_FDCWD: the current one),
// not following a link.
entry_state state_at(int folder_fd, const char* name) {
  entry_state s;
  struct stat st {};
  if (fstatat(folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return s;
  s.kind = S_ISREG(st.st_mode)    ? 'f'
           : S_ISDIR(st.st_mode)  ? 'd'
           : S_ISLNK(st.st_mode)  ? 'l'
           : S_ISFIFO(st.st_mode) ? 'p'
                                  : 'o';
  s.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uintmax_t>(st.st_size);
  s.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.inode = st.st_ino;
  if (s.kind == 'l') {
    char target[4096];
    const ssize_t n = readlinkat(folder_fd, name, target, sizeof target);
    if (n > 0) s.target.assign(target, static_cast<size_t>(n));
  }
  return s;
}

entry_state state_of(const fs::path& path) {
  return state_at(AT_FDCWD, path.c_str());
}

using snapshot = std::map<std::string, entry_state>;

void snapshot_folder(int folder_fd, const std::string& prefix, snapshot& shot) {
  DIR* dir = fdopendir(folder_fd);
  if (!dir) {
    close(folder_fd);
    return;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // By the folder's descriptor, following no link: a folder that turns
    // into a link while the walk runs costs only its own entries.
    const std::string relative = prefix + name;
    shot[relative] = state_at(dirfd(dir), name.c_str());
    if (shot[relative].kind != 'd') continue;
    const int fd =
        openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) snapshot_folder(fd, relative + "/", shot);
  }
  closedir(dir);
}

// Every entry below `root`, by its path relative to `root`. (Not `root`
// itself: the sealed runner proves the folder writable by making and
// removing a file in it.)
snapshot take_snapshot(const fs::path& root) {
  snapshot shot;
  const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) snapshot_folder(fd, "", shot);
  return shot;
}

std::string changes(const snapshot& before, const snapshot& after) {
  std::ostringstream out;
  for (const auto& [name, state] : before) {
    const auto now = after.find(name);
    if (now == after.end())
      out << "  removed: " << name << "\n";
    else if (!(now->second == state))
      out << "  changed: " << name << "\n";
  }
  for (const auto& [name, state] : after)
    if (!before.count(name)) out << "  added: " << name << "\n";
  return out.str();
}

// The regular files below `root` with their contents: the pages a build
// wrote there, and the files planted. Found and read through folder
// descriptors opened without following links, so that no link is followed,
// not even one that takes a folder's place while the walk runs.
using file_contents = std::map<fs::path, std::string>;

void read_regular_files(int folder_fd, const fs::path& folder, file_contents& files) {
  DIR* dir = fdopendir(folder_fd);
  if (!dir) {
    close(folder_fd);
    return;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      const int fd =
          openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) read_regular_files(fd, folder / name, files);
    } else if (S_ISREG(st.st_mode)) {
      const int fd = openat(dirfd(dir), name.c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat opened {};
      std::string& text = files[folder / name];
      if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        char buffer[65536];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
          text.append(buffer, static_cast<size_t>(n));
      }
      close(fd);
    }
  }
  closedir(dir);
}

file_contents regular_files(const fs::path& root) {
  file_contents files;
  const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) read_regular_files(fd, root, files);
  return files;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// How many lines of `err` report `page`: lines that start with "tabulon: "
// and name the page's full path in double quotes.
size_t report_lines(const std::string& err, const fs::path& page) {
  size_t n = 0;
  for (const std::string& line : lines_of(err))
    if (line.rfind("tabulon: ", 0) == 0 && line.find("\"" + page.string() + "\"") != line.npos) ++n;
  return n;
}

std::string head(const std::string& text, size_t bytes = 2000) {
  return text.size() <= bytes ? text : text.substr(0, bytes) + "...";
}

// ---------------------------------------------------------------------------
// Planting, done as the unprivileged user: small calls that say whether
// they worked.

bool put(const fs::path& file, const std::string& bytes, mode_t mode = 0644) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && ok && chmod(file.c_str(), mode) == 0;
}

bool link_to(const fs::path& target, const fs::path& link) {
  std::error_code ec;
  fs::create_directories(link.parent_path(), ec);
  return symlink(target.c_str(), link.c_str()) == 0;
}

bool fifo(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return mkfifo(path.c_str(), 0644) == 0;
}

std::string page_with_title(const std::string& title, const std::string& body = "") {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>\n";
}

// Starts `work` in a child that runs as the unprivileged user; the caller
// waits for it.
pid_t start_unprivileged(const std::function<void()>& work) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    work();
    _exit(0);
  }
  return pid;
}

// ---------------------------------------------------------------------------

class HostileTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!private_mounts_available(&why))
      GTEST_SKIP() << "builds over a hostile tree run only sealed in a private mount namespace, "
                      "as root: "
                   << why;
    if (!run_unprivileged([] { return true; }))
      GTEST_SKIP() << "the traps are planted by the unprivileged user \"nobody\" (uid 65534), "
                      "and this process cannot become that user";
    // The unprivileged user must reach the tree below the test's folder.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    outside_ = dir_.path() / (kMarker + "-outside");
    victim_ = outside_ / ("victim-" + kMarker + ".html");
    secret_ = outside_ / ("secret-" + kMarker + ".html");
    secret_include_ = outside_ / ("secret-include-" + kMarker + ".html");
    foreign_ = outside_ / ("foreign-" + kMarker);
    ASSERT_TRUE(put(victim_, page_with_title("victim " + kMarker, "victim body " + kMarker)));
    // A root-only page of an exact size (4321 bytes), so a listing of a link
    // to it shows that size.
    std::string secret = page_with_title("secret title " + kMarker, "secret body " + kMarker);
    secret.insert(secret.find("</body>"), std::string(kSecretSize - secret.size(), ' '));
    ASSERT_EQ(secret.size(), kSecretSize);
    ASSERT_TRUE(put(secret_, secret, 0600));
    ASSERT_TRUE(put(secret_include_, "<p>included secret " + kMarker + "</p>\n", 0600));
    ASSERT_TRUE(put(foreign_ / ("foreign-page-" + kMarker + ".html"),
                    page_with_title("foreign title " + kMarker)));
    ASSERT_TRUE(put(foreign_ / ("sub-" + kMarker) / ("deeper-" + kMarker + ".txt"), kMarker));
    ASSERT_TRUE(put(foreign_ / "index.html", page_with_title("foreign index " + kMarker)));
    victim_bytes_ = read_bytes(victim_);
    victim_inode_ = state_of(victim_).inode;
    // The script: includes named files (looked for in the folder being
    // written) in the page head and body.
    script_ = dir_.write("conf/script.txt",
                         "/HEAD\n<meta name=\"x\" content=\"y\">\n%%FILEinc.html%\n"
                         "/START\n<h1>%%DIR</h1>\n%%FILEshared.html%\n%%FILEok.html%\n");
    outside_before_ = outside_state();
  }

  // A fresh tree folder below the test's folder, owned by the unprivileged
  // user, who plants `traps` in it.
  fs::path plant(const std::string& name, const std::function<bool(const fs::path&)>& traps) {
    const fs::path tree = dir_.path() / name;
    fs::create_directories(tree);
    const std::optional<bool> planted = give_to_unprivileged_user(tree)
                                            ? run_unprivileged([&] { return traps(tree); })
                                            : std::nullopt;
    // A tree without its traps would prove nothing: the test ends here.
    if (!planted || !*planted)
      throw std::runtime_error("the unprivileged user could not plant the traps in " +
                               tree.string());
    outside_before_ = outside_state();
    return tree;
  }

  fs::path config(const fs::path& tree, const mode& m, const config_keys& extra = {}) {
    config_keys keys = {{"path", tree.string()},
                        {"custom_html_filename", script_.string()},
                        {"charset", "UTF_8"},
                        {"file_spec", "*.*"},
                        {"skip_files", ""},
                        {"include_subfolders", "TRUE"},
                        {"supress_parent_link", "FALSE"},
                        {"max_search_depth2", "0"},
                        {"title", "%%DIR"},
                        {"use_html_titles_for_links", "TRUE"},
                        {"file_size_display_type", "0"},
                        {"insert_commas", "FALSE"}};
    for (const auto& key : m.keys) keys.push_back(key);
    for (const auto& key : extra) keys.push_back(key);
    std::string name = m.name;
    std::replace(name.begin(), name.end(), ' ', '-');
    return write_config(dir_, "conf/" + tree.filename().string() + "-" + name + ".init", keys);
  }

  // One sealed build as root, which must end within the bound.
  sealed_result build(const fs::path& config_file, const fs::path& cwd = {},
                      std::optional<std::chrono::microseconds> kill_after = {}, int pid = 0) {
    sealed_options options;
    options.writable = dir_.path();
    options.cwd = cwd.empty() ? dir_.path() / "conf" : cwd;
    options.time_limit = kBuildLimit;
    options.kill_after = kill_after;
    options.pid = pid;
    restore_victim();
    outside_before_ = outside_state();
    const sealed_result r = run_sealed(tabulon_exe(), {config_file.string()}, options);
    EXPECT_TRUE(r.started) << "the program was not started: " << r.refused;
    EXPECT_FALSE(r.timed_out) << "the build did not end within " << kBuildLimit.count()
                              << " ms and was killed; standard error: " << head(r.err);
    return r;
  }

  // Puts the victim back as it was made, should a build before have
  // overwritten it, so that each build is judged on its own.
  void restore_victim() {
    if (state_of(victim_).kind != 'f' || read_bytes(victim_) != victim_bytes_) {
      std::error_code ec;
      fs::remove(victim_, ec);
      EXPECT_TRUE(put(victim_, victim_bytes_));
    }
    victim_inode_ = state_of(victim_).inode;
  }

  // Everything in the test's folder but `tree` (the victims and secrets,
  // the configurations, the other trees).
  snapshot outside_state(const fs::path& tree = {}) const {
    return without(take_snapshot(dir_.path()), tree);
  }

  snapshot without(snapshot shot, const fs::path& tree) const {
    if (tree.empty()) return shot;
    const std::string name = tree.lexically_relative(dir_.path()).string();
    std::erase_if(shot, [&](const auto& entry) {
      return entry.first == name || entry.first.rfind(name + "/", 0) == 0;
    });
    return shot;
  }

  // Nothing outside the tree changed, and no file in the tree (a page, or a
  // file the user planted) quotes or lists anything from outside.
  void expect_nothing_from_outside(const fs::path& tree) {
    EXPECT_EQ(changes(without(outside_before_, tree), outside_state(tree)), "")
        << "written outside the tree (or the victims changed)";
    EXPECT_EQ(read_bytes(victim_), victim_bytes_);
    EXPECT_EQ(state_of(victim_).inode, victim_inode_);
    for (const auto& [page, text] : regular_files(tree)) {
      const size_t at = text.find(kMarker);
      EXPECT_EQ(at, std::string::npos)
          << page << " quotes or lists something from outside the tree: ..."
          << text.substr(at == std::string::npos ? 0 : (at < 80 ? 0 : at - 80), 200) << "...";
    }
  }

  // All the pages of a tree, one text.
  static std::string all_pages(const fs::path& tree) {
    std::string text;
    for (const auto& [page, content] : regular_files(tree)) {
      const std::string name = page.filename().string();
      if (name == "index.html" || name == "files.html" || name == "folders.html") text += content;
    }
    return text;
  }

  static constexpr size_t kSecretSize = 4321;
  temp_dir dir_;
  fs::path outside_, victim_, secret_, secret_include_, foreign_, script_;
  std::string victim_bytes_;
  ino_t victim_inode_ = 0;
  snapshot outside_before_;
};

// The seal itself: a sealed run can write in the test's folder and nowhere
// else, so a faulty build is caught rather than let loose.
TEST_F(HostileTree, SealedRunsWriteOnlyInTheTestFolder) {
  sealed_options options;
  options.writable = dir_.path();
  options.time_limit = kBuildLimit;
  // Files the program could be made to write: in /tmp, beside the program,
  // in the folder above the test's own.
  const std::vector<fs::path> elsewhere = {
      fs::temp_directory_path() / ("tabulon-seal-" + kMarker),
      tabulon_exe().parent_path() / ("tabulon-seal-" + kMarker),
      dir_.path().parent_path() / ("tabulon-seal-2-" + kMarker)};
  std::string command = "echo in > '" + (dir_.path() / "conf" / "in.txt").string() + "'";
  for (const fs::path& file : elsewhere) command += "; echo out > '" + file.string() + "'";
  const sealed_result r = run_sealed("/bin/sh", {"-c", command}, options);
  ASSERT_TRUE(r.started) << r.refused;
  EXPECT_EQ(read_bytes(dir_.path() / "conf" / "in.txt"), "in\n");
  for (const fs::path& file : elsewhere) {
    EXPECT_FALSE(fs::exists(file)) << file;
    std::error_code ec;
    fs::remove(file, ec);
  }
  EXPECT_EQ(count_of(r.err, "Read-only file system"), elsewhere.size()) << r.err;
  // Mount points come escaped in /proc/self/mountinfo.
  EXPECT_EQ(decode_mountinfo_path("/mnt/a\\040b\\011c\\134d\\012"), "/mnt/a b\tc\\d\n");
  // The time limit holds.
  options.time_limit = 300ms;
  const sealed_result slow = run_sealed("/bin/sleep", {"30"}, options);
  EXPECT_TRUE(slow.timed_out);
  EXPECT_LT(slow.seconds, 5);
}

// Fault: a page name that is a link was written through, so the user who
// owns the tree could make root overwrite any file (or make one, through a
// link to a name that does not exist). A page name that is a link (out of
// the tree or in it, dangling or not), a FIFO or a folder is left as it is
// and reported; the other pages are written.
TEST_F(HostileTree, PageNamesThatAreNotRegularFilesAreNeverReplaced) {
  const fs::path victim = victim_;
  // A link to a file that does not exist yet, outside the tree.
  const fs::path unborn = outside_ / ("unborn-" + kMarker + ".html");
  const std::vector<mode> modes = build_modes();
  for (size_t n = 0; n < modes.size(); ++n) {
    const mode& m = modes[n];
    SCOPED_TRACE(m.name);
    const std::string page = m.page_name;
    const fs::path tree = plant("tree-pages-" + std::to_string(n), [&](const fs::path& t) {
      return put(t / "top.txt", "top") && link_to(victim, t / page) &&
             put(t / "b" / "kept.html", page_with_title("kept")) &&
             link_to("../b/kept.html", t / "a" / page) && fifo(t / "c" / page) &&
             put(t / "d" / page / "x.txt", "x") && put(t / "e" / "plain.txt", "plain") &&
             link_to(unborn, t / "g" / page);
    });
    const snapshot before = take_snapshot(tree);
    // Titles off: this is about writing pages; reading a FIFO is the next
    // tests' matter.
    const sealed_result r = build(config(tree, m, {{"use_html_titles_for_links", "FALSE"}}));
    expect_nothing_from_outside(tree);
    if (r.timed_out) continue;
    EXPECT_EQ(state_of(tree / page).kind, 'l');
    std::error_code ec;
    EXPECT_EQ(fs::read_symlink(tree / page, ec), victim);
    EXPECT_EQ(state_of(tree / "a" / page), before.at("a/" + page));
    EXPECT_EQ(read_bytes(tree / "b" / "kept.html"), page_with_title("kept"));
    EXPECT_EQ(state_of(tree / "c" / page).kind, 'p');
    EXPECT_EQ(state_of(tree / "d" / page).kind, 'd');
    EXPECT_EQ(state_of(unborn).kind, '?') << "a file made through a dangling link";
    EXPECT_EQ(fs::read_symlink(tree / "g" / page, ec), unborn);

    std::vector<fs::path> refused = {tree / page};
    if (m.page_per_folder) {
      refused.push_back(tree / "a" / page);
      refused.push_back(tree / "c" / page);
      refused.push_back(tree / "d" / page);
      refused.push_back(tree / "g" / page);
    }
    for (const fs::path& p : refused)
      EXPECT_EQ(report_lines(r.err, p), 1u) << "reports of " << p << " in:\n" << head(r.err);
    if (m.page_per_folder) {
      EXPECT_EQ(r.exit_status, 2) << head(r.err);
      EXPECT_EQ(state_of(tree / "b" / page).kind, 'f') << "the page of b was not written";
      EXPECT_EQ(state_of(tree / "e" / page).kind, 'f') << "the page of e was not written";
      EXPECT_NE(read_bytes(tree / "e" / page).find("plain.txt"), std::string::npos);
    } else {
      // The only page could not be written.
      EXPECT_EQ(r.exit_status, 1) << head(r.err);
    }
  }
}

// Fault: folder links were followed wherever they led: out of the tree (a
// page written there, its files listed), into /proc/self and / (a build
// that never ends), and down a chain of twenty folders each linked twice to
// the next (2^20 paths). A folder link is followed only inside the tree,
// each folder is read once, and a link out of the tree is not listed.
TEST_F(HostileTree, WalkStaysInsideTheTreeAndReadsEachFolderOnce) {
  const fs::path foreign = foreign_;
  const auto traps = [&](const fs::path& t) {
    bool ok = put(t / "real" / "in.txt", "in") && put(t / "real" / "deeper" / "in2.txt", "in") &&
              link_to("real", t / "alias-in") && link_to("..", t / "real" / "back") &&
              link_to(foreign, t / ("leave-abs-" + kMarker)) &&
              link_to("../" + foreign.parent_path().filename().string() + "/" +
                          foreign.filename().string(),
                      t / ("leave-rel-" + kMarker)) &&
              link_to("../../..", t / "real" / ("up-" + kMarker)) &&
              link_to("/proc/self", t / ("proc-" + kMarker)) &&
              link_to("/", t / ("slash-" + kMarker));
    for (int i = 1; i <= 20 && ok; ++i) {
      char name[8], next[16];
      std::snprintf(name, sizeof name, "f%02d", i);
      std::snprintf(next, sizeof next, "../f%02d", i + 1);
      ok = put(t / "chain" / name / "file.txt", name) &&
           (i == 20 ||
            (link_to(next, t / "chain" / name / "x") && link_to(next, t / "chain" / name / "y")));
    }
    return ok;
  };
  const std::vector<mode> modes = build_modes();
  for (size_t n = 0; n < modes.size(); ++n) {
    const mode& m = modes[n];
    SCOPED_TRACE(m.name);
    const fs::path tree = plant("tree-walk-" + std::to_string(n), traps);
    size_t real_folders = 1;
    for (const auto& [name, state] : take_snapshot(tree))
      if (state.kind == 'd') ++real_folders;
    const sealed_result r = build(config(tree, m));
    if (r.timed_out) {
      expect_nothing_from_outside(tree);
      continue;
    }
    EXPECT_EQ(r.exit_status, 0) << head(r.err);
    expect_nothing_from_outside(tree);
    const std::string root_page = read_bytes(tree / m.page_name);
    EXPECT_NE(all_pages(tree).find("real"), std::string::npos);
    if (m.name == "single folder" || m.name == "one file per folder") {
      // A second way into a folder of the tree is still listed.
      EXPECT_NE(root_page.find("alias-in"), std::string::npos);
    }
    if (m.name == "all links in one file") {
      // Each file once: not again through alias-in, real/back or the
      // chain's links.
      EXPECT_EQ(count_of(root_page, "in2.txt\""), 1u);
      EXPECT_EQ(count_of(root_page, "file.txt\""), 20u);
    }
    if (m.page_per_folder) {
      size_t pages = 0;
      for (const auto& [file, content] : regular_files(tree))
        if (file.filename() == m.page_name) ++pages;
      EXPECT_LE(pages, real_folders) << "more pages than folders";
      EXPECT_TRUE(fs::exists(tree / "chain" / "f20" / m.page_name));
    }
  }
}

// Fault: content was read from whatever had a page's name: a FIFO named
// p.html (link titles on) or an included file blocked the build for good,
// a link to /dev/zero spun without end. Only regular files are read, so
// every build ends, and titles and inclusions of regular files still work.
TEST_F(HostileTree, PipesAndDevicesNeverBlockABuild) {
  const fs::path tree = plant("tree-pipes", [&](const fs::path& t) {
    return fifo(t / "p.html") && link_to("/dev/zero", t / "z.html") &&
           link_to("/dev/urandom", t / "u.html") && fifo(t / "inc.html") &&
           put(t / "plain.html", page_with_title("plain inside title")) &&
           put(t / "ok.html", "<p>included inside ok</p>") && fifo(t / "sub" / "p.html") &&
           link_to("/dev/zero", t / "sub" / "inc.html") && fifo(t / "sub" / "shared.html") &&
           put(t / "sub" / "plain.txt", "plain");
  });
  for (const mode& m : build_modes()) {
    SCOPED_TRACE(m.name);
    const sealed_result r = build(config(tree, m));
    if (r.timed_out) continue;
    EXPECT_EQ(r.exit_status, 0) << head(r.err);
    expect_nothing_from_outside(tree);
    const std::string root_page = read_bytes(tree / m.page_name);
    // Reading still works where it should.
    EXPECT_NE(root_page.find("plain inside title"), std::string::npos);
    EXPECT_NE(root_page.find("included inside ok"), std::string::npos);
  }
}

// Fault: content was read through links that lead out of the tree: the
// <title> of a root-only file became a link text in a world-readable page,
// and an inclusion found through such a link put the whole file in. Such a
// link is still listed (its name, the size of its target), but nothing of
// its target's content appears; links within the tree still give titles.
TEST_F(HostileTree, ContentFromOutsideTheTreeIsNeverPublished) {
  const fs::path secret = secret_;
  const fs::path secret_include = secret_include_;
  const fs::path tree = plant("tree-secrets", [&](const fs::path& t) {
    return link_to(secret, t / "s.html") && link_to(secret_include, t / "shared.html") &&
           link_to("../../" + secret_include.parent_path().filename().string() + "/" +
                       secret_include.filename().string(),
                   t / "sub" / "shared.html") &&
           put(t / "sub" / "plain.txt", "plain") &&
           put(t / "inside.html", page_with_title("inside title ok")) &&
           link_to("inside.html", t / "t.html") && put(t / "ok.html", "<p>included inside ok</p>");
  });
  for (const mode& m : build_modes()) {
    SCOPED_TRACE(m.name);
    const sealed_result r = build(config(tree, m));
    if (r.timed_out) continue;
    EXPECT_EQ(r.exit_status, 0) << head(r.err);
    expect_nothing_from_outside(tree);
    const std::string root_page = read_bytes(tree / m.page_name);
    EXPECT_NE(root_page.find("href=\"s.html\""), std::string::npos) << "the link is not listed";
    EXPECT_NE(root_page.find(">s.html<"), std::string::npos) << "no name as its link text";
    EXPECT_NE(root_page.find(">" + std::to_string(kSecretSize) + "<"), std::string::npos)
        << "the target's size is not shown";
    // Within the tree, titles and inclusions are read.
    EXPECT_NE(root_page.find("inside title ok"), std::string::npos);
    EXPECT_NE(root_page.find("included inside ok"), std::string::npos);
  }
}

// Fault: a build killed with SIGKILL left its empty temporary page
// (.index.html.<pid>-<n>) in the folder for good. Builds are killed at
// random moments, leftovers of dead builds are planted as well, and one
// full build afterwards must leave none of them and list none.
TEST_F(HostileTree, KilledBuildsLeaveNoTemporaryFiles) {
  const fs::path tree = plant("tree-killed", [&](const fs::path& t) {
    for (int f = 0; f < 40; ++f)
      for (int i = 0; i < 25; ++i)
        if (!put(t / ("folder" + std::to_string(f)) / ("file" + std::to_string(i) + ".html"),
                 page_with_title("t" + std::to_string(i))))
          return false;
    return true;
  });
  // Leftovers of a build that died: the name of a page's temporary file
  // with the id of a process that has ended.
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  waitpid(dead, nullptr, 0);
  for (const char* where : {".", "folder3", "folder17"}) {
    const fs::path leftover = tree / where / (".index.html." + std::to_string(dead) + "-1");
    ASSERT_TRUE(put(leftover, ""));
  }

  const mode per_folder = build_modes()[2];
  constexpr int kKills = 12;
  const fs::path config_file = config(tree, per_folder);
  const sealed_result timing = build(config_file);
  ASSERT_FALSE(timing.timed_out);
  std::mt19937 random(std::random_device{}());
  std::uniform_real_distribution<double> moment(0.0, std::max(timing.seconds * 0.8, 0.01));
  int killed = 0;
  for (int run = 0; run < kKills; ++run) {
    const auto at = std::chrono::microseconds(static_cast<long long>(moment(random) * 1e6));
    const sealed_result r = build(config_file, {}, at);
    killed += r.killed ? 1 : 0;
  }
  std::printf("%d of %d builds killed while they ran (a full build took %.3f s)\n", killed, kKills,
              timing.seconds);
  const sealed_result last = build(config_file);
  EXPECT_EQ(last.exit_status, 0) << head(last.err);
  for (const auto& [name, state] : take_snapshot(tree)) {
    EXPECT_EQ(fs::path(name).filename().string().rfind(".index.html.", 0), std::string::npos)
        << "left behind: " << name;
  }
  EXPECT_EQ(all_pages(tree).find(".index.html."), std::string::npos) << "a temporary file listed";
  expect_nothing_from_outside(tree);
}

// A page's temporary file has a name the user can guess
// (.index.html.<pid>-<n>), so the user plants links by those names to the
// victim. A build makes its temporary file only where no file is, so none
// is written through, and clearing away leftovers removes links, not what
// they lead to. The build gets the process id the names hold.
TEST_F(HostileTree, GuessedTemporaryNamesAreNotWrittenThrough) {
  std::mt19937 random(std::random_device{}());
  int pid_max = 32768;
  std::ifstream("/proc/sys/kernel/pid_max") >> pid_max;
  // A process id no process has now.
  const auto free_pid = [&] {
    for (;;) {
      const pid_t pid = std::uniform_int_distribution<pid_t>(1000, pid_max - 1)(random);
      if (kill(pid, 0) != 0 && errno == ESRCH) return pid;
    }
  };
  sealed_options probe;
  probe.writable = dir_.path();
  probe.pid = free_pid();
  if (const sealed_result r = run_sealed("/bin/true", {}, probe); !r.started)
    GTEST_SKIP() << "cannot give a program the process id of our choice: " << r.refused;
  const fs::path victim = victim_;
  const std::vector<mode> modes = build_modes();
  for (const size_t n : {size_t{1}, size_t{2}}) {
    const mode& m = modes[n];
    SCOPED_TRACE(m.name);
    const pid_t pid = free_pid();
    const fs::path tree = plant("tree-guessed-" + std::to_string(n), [&](const fs::path& t) {
      for (const fs::path& folder : {t, t / "sub"}) {
        if (!put(folder / "file.txt", "x")) return false;
        for (int count = 0; count < 8; ++count)
          if (!link_to(victim, folder / (".index.html." + std::to_string(pid) + "-" +
                                         std::to_string(count))))
            return false;
      }
      return true;
    });
    const sealed_result r = build(config(tree, m), {}, {}, pid);
    if (!r.started) continue;
    EXPECT_EQ(r.pid, pid);
    expect_nothing_from_outside(tree);
  }
}

// Fault: a title's character references were escaped again, so
// "<title>Tom &amp; Jerry</title>" became the link text "Tom &amp;amp; Jerry".
// The text is decoded once and escaped once.
TEST_F(HostileTree, TitlesAreEscapedOnce) {
  const fs::path tree = plant("tree-titles", [&](const fs::path& t) {
    return put(t / "tj.html", page_with_title("Tom &amp; Jerry")) &&
           put(t / "lt.html", page_with_title("x &lt;b&gt; y")) &&
           put(t / "num.html", page_with_title("Salt &#38; Pepper"));
  });
  for (const mode& m : {build_modes()[0], build_modes()[2]}) {
    SCOPED_TRACE(m.name);
    const sealed_result r = build(config(tree, m));
    if (r.timed_out) continue;
    EXPECT_EQ(r.exit_status, 0) << head(r.err);
    const std::string page = read_bytes(tree / m.page_name);
    EXPECT_NE(page.find(">Tom &amp; Jerry<"), std::string::npos);
    EXPECT_NE(page.find(">x &lt;b&gt; y<"), std::string::npos);
    EXPECT_NE(page.find(">Salt &amp; Pepper<"), std::string::npos);
    EXPECT_EQ(page.find("&amp;amp;"), std::string::npos);
    EXPECT_EQ(page.find("&amp;lt;"), std::string::npos);
    EXPECT_EQ(page.find("<b> y"), std::string::npos);
  }
}

// Fault: a configuration path that was missing, a folder, empty, binary or
// not a configuration built the current directory on the defaults and
// exited 0, so a typing error in a cron line indexed the folder cron
// started in. Now: one line naming the file, status 1, nothing written.
TEST_F(HostileTree, AConfigurationThatIsNotOneBuildsNothing) {
  const auto files = [&](const fs::path& t) {
    return put(t / "a.txt", "a") && put(t / "b.html", page_with_title("b")) &&
           put(t / "sub" / "c.txt", "c");
  };
  const fs::path bad = dir_.path() / "conf" / "bad";
  fs::create_directories(bad / "a folder.init");
  dir_.write("conf/bad/empty.init", "");
  dir_.write("conf/bad/binary.init", std::string("\x7f"
                                                 "ELF\x02\x01\x01\0\0\0\xff\xfe[TAB",
                                                 16));
  dir_.write("conf/bad/other.init", "[OTHER]\npath=.\nrecursive_build=TRUE\n");
  dir_.write("conf/bad/no section.init", "path=.\nrecursive_build=TRUE\n");
  int n = 0;
  for (const char* name : {"missing.init", "a folder.init", "empty.init", "binary.init",
                           "other.init", "no section.init"}) {
    SCOPED_TRACE(name);
    // The folder cron starts the program in.
    const fs::path cwd = plant("tree-cron-" + std::to_string(n++), files);
    const snapshot cwd_before = take_snapshot(cwd);
    const fs::path file = bad / name;
    const sealed_result r = build(file, cwd);
    if (r.timed_out) continue;
    EXPECT_EQ(r.exit_status, 1) << head(r.err);
    const std::vector<std::string> lines = lines_of(r.err);
    EXPECT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << "the file is not named: " << r.err;
    EXPECT_EQ(changes(cwd_before, take_snapshot(cwd)), "") << "written in the current directory";
    EXPECT_EQ(changes(without(outside_before_, cwd), outside_state(cwd)), "")
        << "written outside the current directory";
  }
}

// A folder of the tree swapped, again and again, for a link to a folder
// outside the tree while builds in every mode run: whatever moment a build
// meets, it neither lists nor writes outside the tree.
TEST_F(HostileTree, AFolderSwappedForALinkWhileBuildsRun) {
  const fs::path foreign = foreign_;
  const fs::path tree = plant("tree-swap", [&](const fs::path& t) {
    bool ok = link_to(foreign, t / ".stash" / "swap") && put(t / "top.txt", "top");
    for (int i = 0; i < 20 && ok; ++i)
      ok = put(t / "swap" / ("in" + std::to_string(i) + ".txt"), "in") &&
           put(t / "swap" / ("sub" + std::to_string(i)) / "x.txt", "x");
    return ok;
  });
  const auto swapping = 3s;
  const pid_t swapper = start_unprivileged([&] {
    const std::string a = (tree / "swap").string();
    const std::string b = (tree / ".stash" / "swap").string();
    const auto end = std::chrono::steady_clock::now() + swapping;
    while (std::chrono::steady_clock::now() < end) {
      renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
      usleep(200);
    }
  });
  ASSERT_GT(swapper, 0);
  const std::vector<mode> modes = build_modes();
  std::vector<fs::path> configs;
  for (const mode& m : modes) configs.push_back(config(tree, m));
  const auto end = std::chrono::steady_clock::now() + swapping;
  int builds = 0;
  while (std::chrono::steady_clock::now() < end && !HasFailure()) {
    const size_t n = static_cast<size_t>(builds) % modes.size();
    SCOPED_TRACE(modes[n].name + ", build " + std::to_string(builds + 1));
    const sealed_result r = build(configs[n]);
    ++builds;
    if (r.timed_out) break;
    // A page the build meets behind the link may be refused (status 2).
    EXPECT_TRUE(r.exit_status == 0 || r.exit_status == 2) << r.exit_status << " " << head(r.err);
    expect_nothing_from_outside(tree);
  }
  int status = 0;
  waitpid(swapper, &status, 0);
  std::printf("%d builds while the folder was swapped\n", builds);
  if (!HasFailure()) {
    EXPECT_GE(builds, 4);
  }
}

}  // namespace
}  // namespace tabulon::testing
