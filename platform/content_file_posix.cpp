#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/wide_string.h"
#include "platform/content_file.h"

namespace tabulon {

namespace {

// Never waits (a pipe with no writer), never becomes the controlling
// terminal, never follows a link at the last step.
constexpr int kContentFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;

// `fd` as a read handle when it is a regular file; otherwise closed.
std::FILE* regular_handle(int fd, int64_t* size) {
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // Reads of a regular file do not wait; the flag only mattered for the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  if (size) *size = static_cast<int64_t>(st.st_size);
  return file;
}

// Opens the file at the real path `native` (every link in it resolved) only
// when its folder lies inside `bounds`; relative to that folder, so nothing
// swapped in between is followed.
int open_inside(const std::string& native, const content_bounds& bounds) {
  char* resolved = ::realpath(native.c_str(), nullptr);
  if (!resolved) return -1;
  const std::string real(resolved);
  std::free(resolved);
  const size_t slash = real.rfind('/');
  if (slash == std::string::npos || slash + 1 == real.size()) return -1;
  open_folder holder;
  if (!holder.open(from_native(real.substr(0, slash == 0 ? 1 : slash)))) return -1;
  if (!holder.lies_within(bounds.root, bounds.known_inside)) return -1;
  return ::openat(holder.descriptor(), real.c_str() + slash + 1, kContentFlags);
}

}  // namespace

std::FILE* open_content_file(const open_folder* folder, std::wstring_view name,
                             const std::wstring& path, const content_bounds* bounds,
                             int64_t* size) {
  const std::string native = to_native(path);
  int fd = -1;
  bool through_link = false;
  if (folder && folder->descriptor() >= 0) {
    fd = ::openat(folder->descriptor(), to_native(name).c_str(), kContentFlags);
    through_link = fd < 0 && errno == ELOOP;
  } else if (bounds && bounds->names_inside(path)) {
    // By path into the tree: any folder on the way may be a link.
    return regular_handle(open_inside(native, *bounds), size);
  } else {
    fd = ::open(native.c_str(), kContentFlags);
    through_link = fd < 0 && errno == ELOOP;
  }
  if (through_link) {
    if (bounds) return regular_handle(open_inside(native, *bounds), size);
    fd = ::open(native.c_str(), kContentFlags & ~O_NOFOLLOW);
  }
  return regular_handle(fd, size);
}

}  // namespace tabulon
