#pragma once
// Test support: runs a program sealed in a private mount namespace, so that a
// faulty build over a hostile tree cannot write anywhere but the test's own
// folder. In the namespace every mount is read-only except one bind mount of
// that folder onto itself; before the program starts, the child proves the
// seal (a file cannot be made in /tmp, in /, in the folder above the test's
// own or beside the program) and refuses to start the program otherwise.
// Every run has a time limit: on overrun the program is killed and the run
// reported as timed out.
//
// A read-only mount does not stop writes to a device node (/dev/sda stays
// writable to root), so a test never gives the program a page name that
// leads to a device; links to /dev/zero and the like are only ever read.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tabulon::testing {

struct sealed_options {
  // The only folder the program may write to (and the place of its
  // captured output). Must be a folder of the test's own.
  std::filesystem::path writable;
  // The program's current directory (the writable folder when empty).
  std::filesystem::path cwd;
  // Killed with SIGKILL and reported as timed out after this long.
  std::chrono::milliseconds time_limit{10000};
  // When not 0, the program gets this process id (root may ask the kernel
  // for one), so that a test can plant names that hold it.
  int pid = 0;
  // When set, the program is killed with SIGKILL after this long (unless it
  // has ended by then) and the run reported as killed.
  std::optional<std::chrono::microseconds> kill_after;
};

struct sealed_result {
  // False when the namespace could not be made or sealed; the program was
  // then not started, and `refused` says why.
  bool started = false;
  std::string refused;
  int pid = 0;  // the program's process id
  bool timed_out = false;
  bool killed = false;   // killed by kill_after while it still ran
  int exit_status = -1;  // -1 when the program did not exit by itself
  std::string out;
  std::string err;
  double seconds = 0;  // from the program's start to its end (or kill)
};

// True when this process can make a sealed namespace (it runs as root and
// the kernel lets it unshare its mounts and remount them read-only);
// otherwise false with the reason in `why`.
bool private_mounts_available(std::string* why);

// Runs `exe` with `args`, sealed as described above.
sealed_result run_sealed(const std::filesystem::path& exe, const std::vector<std::string>& args,
                         const sealed_options& options);

// Mount points as /proc/self/mountinfo writes them, with escapes such as
// \040 decoded.
std::string decode_mountinfo_path(const std::string& field);

}  // namespace tabulon::testing
