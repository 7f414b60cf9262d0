/*
 * Tells through the Win32 process API whether a process exists, and from that whether a temporary
 * file's writer is gone.
 */
#include <windows.h>

#include "platform/temporary_name.h"

namespace tabulon {

bool process_is_running(uint64_t pid) {
  // Larger ids cannot fit in a DWORD.
  if (pid == 0 || pid > 0xFFFFFFFFull) return false;
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // A process that cannot be opened for lack of rights still counts as running.
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  // A zero-wait returns WAIT_TIMEOUT only while the process has not ended.
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

bool is_abandoned_temporary(std::wstring_view name, std::wstring_view page_name) {
  const std::optional<uint64_t> owner = temporary_owner(name, page_name);
  return owner && *owner != GetCurrentProcessId() && !process_is_running(*owner);
}

}  // namespace tabulon
