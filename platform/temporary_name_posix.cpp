#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/temporary_name.h"

namespace tabulon {

bool process_is_running(uint64_t pid) {
  if (pid == 0 || pid > static_cast<uint64_t>(INT32_MAX)) return false;
  // Signal 0 asks only whether the process exists; one of another user
  // exists too, it just may not be signalled.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool is_abandoned_temporary(std::wstring_view name, std::wstring_view page_name) {
  const std::optional<uint64_t> owner = temporary_owner(name, page_name);
  return owner && *owner != static_cast<uint64_t>(::getpid()) && !process_is_running(*owner);
}

}  // namespace tabulon
