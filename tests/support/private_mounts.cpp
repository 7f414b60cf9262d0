/*
 * Runs a program in a forked child that first seals its own mount namespace: every mount is made
 * private, the writable folder is bind-mounted onto itself, every other mount is remounted
 * read-only, and the result is checked against /proc/self/mountinfo and by trying to create files.
 * A pipe opened with O_CLOEXEC carries any failure text from child to parent, so an empty read
 * means the exec succeeded. The program's output goes to files in /tmp that are opened before the
 * fork and read back afterwards. The parent polls waitpid and enforces kill_after and the time
 * limit. private_mounts_available performs one trial seal over a temporary folder and caches its
 * verdict.
 */
#include "tests/support/private_mounts.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/sched.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

namespace tabulon::testing {

namespace fs = std::filesystem;

namespace {

// One mountinfo line reduced to its decoded mount point and its per-mount options.
struct mount_entry {
  std::string point;
  std::string options;  // the mount's own options (field 6), such as "rw,relatime"
};

// Lines keep the kernel's order, so a point mounted more than once appears once per mount.
std::vector<mount_entry> read_mountinfo() {
  std::vector<mount_entry> entries;
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point, options;
    // A line with fewer than six fields is skipped.
    if (fields >> id >> parent >> device >> root >> point >> options)
      entries.push_back({decode_mountinfo_path(point), options});
  }
  return entries;
}

// Per-mount flags a read-only remount keeps as they were.
unsigned long kept_flags(const std::string& point) {
  // A bind remount sets the mount's flags to exactly those passed, so each flag found here is
  // passed again to keep it. If statvfs fails this returns 0, and the remount then asks only for
  // read-only.
  struct statvfs st {};
  if (statvfs(point.c_str(), &st) != 0) return 0;
  unsigned long flags = 0;
  if (st.f_flag & ST_NOSUID) flags |= MS_NOSUID;
  if (st.f_flag & ST_NODEV) flags |= MS_NODEV;
  if (st.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
  if (st.f_flag & ST_NOATIME) flags |= MS_NOATIME;
  if (st.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
  if (st.f_flag & ST_RELATIME) flags |= MS_RELATIME;
  return flags;
}

// Lets a failed remount pass when the mount is read-only already.
bool already_read_only(const std::string& point) {
  struct statvfs st {};
  return statvfs(point.c_str(), &st) == 0 && (st.f_flag & ST_RDONLY);
}

std::string errno_text(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// Makes the calling process's mounts private and read-only, except a bind
// mount of `writable` onto itself, and proves it. Runs in a child only.
bool seal(const fs::path& writable, const std::vector<fs::path>& probes, std::string* why) {
  if (unshare(CLONE_NEWNS) != 0) {
    *why = errno_text("unshare(CLONE_NEWNS)", errno);
    return false;
  }
  // Without private propagation, the remounts below could propagate to the mounts of the namespace
  // the test runs in.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    *why = errno_text("making / private", errno);
    return false;
  }
  const std::string own = writable.string();
  // Binding the folder onto itself gives it a mount of its own, whose writable flags differ from
  // the read-only mount beneath; MS_REC brings along mounts below it.
  if (mount(own.c_str(), own.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
    *why = errno_text("bind-mounting " + own, errno);
    return false;
  }
  // Stops a point that is listed several times from being remounted again.
  std::map<std::string, bool> done;
  for (const mount_entry& entry : read_mountinfo()) {
    if (entry.point == own || done.count(entry.point)) continue;
    done[entry.point] = true;
    // A failure counts only when the mount is not read-only already.
    if (mount(nullptr, entry.point.c_str(), nullptr,
              MS_REMOUNT | MS_BIND | MS_RDONLY | kept_flags(entry.point), nullptr) != 0 &&
        !already_read_only(entry.point)) {
      *why = errno_text("remounting " + entry.point + " read-only", errno);
      return false;
    }
  }
  // The proof. Every mount that can be reached (the last one mounted on each
  // point) is read-only, except the test's own folder...
  std::map<std::string, std::string> top;
  // Later lines overwrite earlier ones, so each point keeps the options of its last-listed mount.
  for (const mount_entry& entry : read_mountinfo()) top[entry.point] = entry.options;
  if (top.count(own) == 0) {
    *why = "the test folder's own mount is missing";
    return false;
  }
  for (const auto& [point, options] : top) {
    if (point == own) continue;
    // The options must be exactly "ro" or begin "ro,": "ro,nosuid" passes, while "rw,relatime"
    // fails.
    if (options.rfind("ro", 0) != 0 || (options.size() > 2 && options[2] != ',')) {
      *why = "still writable: " + point + " (" + options + ")";
      return false;
    }
  }
  // ... and a file cannot be made in any of the probe folders (an EROFS
  // refusal), while it can in the test's own.
  const std::string probe_name = "/.tabulon-seal-probe-" + std::to_string(getpid());
  for (const fs::path& folder : probes) {
    std::error_code ec;
    // Probe folders that do not exist are skipped.
    if (!fs::is_directory(folder, ec)) continue;
    const std::string probe = folder.string() + probe_name;
    // O_EXCL never touches an existing file, and the process id in the name keeps concurrent
    // probes apart.
    const int fd = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      unlink(probe.c_str());
      *why = "a file could be made in " + folder.string();
      return false;
    }
    // Any other refusal, such as EACCES, does not show that the mount is read-only, so sealing
    // fails.
    if (errno != EROFS) {
      *why = errno_text("probing " + folder.string() + " (expected EROFS)", errno);
      return false;
    }
  }
  // The test's own folder must still accept a new file.
  const std::string inside = own + probe_name;
  const int fd = open(inside.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    *why = errno_text("the test folder is not writable", errno);
    return false;
  }
  close(fd);
  unlink(inside.c_str());
  return true;
}

// The trial seal passes an empty exe, so only a real run also probes the program's folder.
std::vector<fs::path> probe_folders(const fs::path& writable, const fs::path& exe) {
  std::vector<fs::path> probes = {
      "/tmp", "/", "/root", "/work", "/var/tmp", "/dev/shm", writable.parent_path()};
  if (!exe.empty()) probes.push_back(exe.parent_path());
  return probes;
}

// Best effort: a failed or zero-length write ends it silently.
void write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Retries on EINTR, and returns what it has read at end of file or on any other error.
std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
}

// Reads the whole file as bytes, then deletes it.
std::string slurp_and_remove(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(file.c_str());
  return s;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TABULON_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TABULON_SANITIZED 1
#endif
#endif

// A cap on the program's memory, so that a build that reads an endless
// device into memory stops at an allocation failure instead of pressing the
// machine: the address space, or, for a sanitized build (which reserves far
// more address space than it uses), the sanitizer's own limits.
void limit_memory() {
#ifdef TABULON_SANITIZED
  // Appends to any options already set, joined with ':', capping resident memory and allocations
  // at 4096 MB.
  for (const char* name : {"ASAN_OPTIONS", "TSAN_OPTIONS"}) {
    const char* old = std::getenv(name);
    std::string options = old ? std::string(old) + ":" : std::string();
    options += "hard_rss_limit_mb=4096:malloc_limit_mb=4096";
    setenv(name, options.c_str(), 1);
  }
#else
  // 4 << 30 bytes is 4 GiB, used as both the soft and the hard limit; a failure of setrlimit is
  // ignored.
  const rlimit limit{rlim_t{4} << 30, rlim_t{4} << 30};
  setrlimit(RLIMIT_AS, &limit);
#endif
}

// fork(), with the child's process id chosen (clone3 with set_tid; Linux
// 5.5 and later, and root).
pid_t fork_with_pid(pid_t wanted) {
  // set_tid points to an array holding one id; exit_signal SIGCHLD lets waitpid treat the child as
  // a fork's child. As with fork, the child gets 0 and a failure gives -1.
  clone_args args{};
  args.exit_signal = SIGCHLD;
  args.set_tid = reinterpret_cast<uint64_t>(&wanted);
  args.set_tid_size = 1;
  return static_cast<pid_t>(syscall(SYS_clone3, &args, sizeof args));
}

}  // namespace

// Only a backslash followed by three octal digits, the first 0 to 3 (so at most 255), is decoded.
// For example, "\040" gives 0*64+4*8+0 = 32, a space. Any other backslash is copied as it is.
std::string decode_mountinfo_path(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool private_mounts_available(std::string* why) {
  // An empty string means available. The first call decides, and every later call returns the same
  // verdict.
  static std::optional<std::string> cached;
  if (!cached) {
    if (geteuid() != 0) {
      cached = std::string("not running as root");
    } else {
      char name[] = "/tmp/tabulon-seal-XXXXXX";
      if (mkdtemp(name) == nullptr) {
        cached = errno_text("mkdtemp", errno);
      } else {
        int status_pipe[2];
        if (pipe2(status_pipe, O_CLOEXEC) != 0) {
          cached = errno_text("pipe", errno);
        } else {
          const pid_t pid = fork();
          if (pid == 0) {
            close(status_pipe[0]);
            std::string reason;
            // canonical resolves links, so the path matches the mount point that mountinfo lists.
            if (!seal(fs::canonical(name), probe_folders(fs::canonical(name), {}), &reason)) {
              write_all(status_pipe[1], reason);
              _exit(1);
            }
            _exit(0);
          }
          // The parent must close its write end, or read_all would never see end of file.
          close(status_pipe[1]);
          const std::string reason = pid < 0 ? errno_text("fork", errno) : read_all(status_pipe[0]);
          close(status_pipe[0]);
          int status = 0;
          if (pid > 0) waitpid(pid, &status, 0);
          const bool ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
          cached = ok ? std::string() : (reason.empty() ? "the sealing child failed" : reason);
        }
        // The child's bind mount lived only in its own namespace, so the folder can be removed
        // here.
        rmdir(name);
      }
    }
  }
  if (why) *why = *cached;
  return cached->empty();
}

sealed_result run_sealed(const fs::path& exe, const std::vector<std::string>& args,
                         const sealed_options& options) {
  sealed_result result;
  std::error_code ec;
  // canonical makes the path match mountinfo exactly, and a folder that does not exist sets ec.
  const fs::path writable = fs::canonical(options.writable, ec);
  if (ec || options.writable.empty()) {
    result.refused = "no writable folder to seal around";
    return result;
  }
  const fs::path cwd = options.cwd.empty() ? writable : options.cwd;
  // The child writes through these inherited descriptors, not by name.
  char out_name[] = "/tmp/tabulon-sealed-out-XXXXXX";
  char err_name[] = "/tmp/tabulon-sealed-err-XXXXXX";
  const int out_fd = mkstemp(out_name);
  const int err_fd = mkstemp(err_name);
  int status_pipe[2];
  if (out_fd < 0 || err_fd < 0 || pipe2(status_pipe, O_CLOEXEC) != 0) {
    result.refused = errno_text("capturing the output", errno);
    return result;
  }
  const std::vector<fs::path> probes = probe_folders(writable, exe);
  std::vector<std::string> copies = args;
  std::string exe_str = exe.string();
  // argv points into exe_str and copies, which must outlive execv.
  std::vector<char*> argv;
  argv.push_back(exe_str.data());
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = options.pid > 0 ? fork_with_pid(options.pid) : fork();
  if (pid == 0) {
    close(status_pipe[0]);
    // A process group of its own lets the time limit kill the program's children along with it.
    setpgid(0, 0);
    // Dies with the test, should the test be killed first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string reason;
    if (!seal(writable, probes, &reason)) {
      write_all(status_pipe[1], "not sealed: " + reason);
      // The parent ignores exit code 125 because started stays false.
      _exit(125);
    }
    if (chdir(cwd.c_str()) != 0) {
      write_all(status_pipe[1], errno_text("chdir " + cwd.string(), errno));
      _exit(125);
    }
    limit_memory();
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    // On success O_CLOEXEC closes the pipe, and the parent reads nothing.
    execv(exe_str.c_str(), argv.data());
    write_all(status_pipe[1], errno_text("exec " + exe_str, errno));
    _exit(125);
  }
  close(status_pipe[1]);
  close(out_fd);
  close(err_fd);
  if (pid < 0) {
    result.refused = errno_text(
        options.pid > 0 ? "fork with process id " + std::to_string(options.pid) : "fork", errno);
    close(status_pipe[0]);
    return result;
  }
  // The status pipe closes on exec; anything read from it is a refusal.
  result.refused = read_all(status_pipe[0]);
  close(status_pipe[0]);
  // The clock starts after exec, so sealing time counts toward neither limit nor seconds.
  const auto start = std::chrono::steady_clock::now();
  result.started = result.refused.empty();
  result.pid = pid;
  int status = 0;
  for (;;) {
    // Polls every 0.5 ms with WNOHANG, so the limits can be checked between polls.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // kill_after kills only the process and is checked first; the time limit can still fire later
    // and kills the whole group.
    if (result.started && options.kill_after && !result.killed && elapsed >= *options.kill_after) {
      kill(pid, SIGKILL);
      result.killed = true;
    } else if (result.started && !result.timed_out && elapsed >= options.time_limit) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      result.timed_out = true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Death by a signal gives -1.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = slurp_and_remove(out_name);
  result.err = slurp_and_remove(err_name);
  if (!result.started) result.exit_status = -1;
  return result;
}

}  // namespace tabulon::testing
