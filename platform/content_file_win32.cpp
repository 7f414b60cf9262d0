#include <windows.h>

#include <cstdio>

#include "platform/content_file.h"
#include "platform/file_open.h"

namespace tabulon {

// On Windows the rules of the system's own file search apply: a file is read
// as its path names it, as long as it is a file and not a device.
std::FILE* open_content_file(const open_folder* /*folder*/, std::wstring_view /*name*/,
                             const std::wstring& path, const content_bounds* /*bounds*/,
                             int64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return nullptr;
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return nullptr;
  std::FILE* file = open_file(path, "rb");
  if (file && size)
    *size =
        static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  return file;
}

}  // namespace tabulon
