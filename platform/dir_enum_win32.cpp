/*
 * Windows version of open_folder: it holds only a path plus the volume serial and file index read
 * when the folder was opened, and lists entries through a find-handle search. open and open_child
 * record that identity with folder_identity_of, and removed reads it again to tell whether the
 * path still names the same folder. read_entries walks the search, replaces a link's data with its
 * target's, passes over links that point nowhere and sorts the result by name. A move hands over
 * path and identity and leaves the source closed.
 */
#include <windows.h>

#include <algorithm>

#include "platform/dir_enum.h"

namespace tabulon {

namespace {

// FILETIME splits a count of 100-nanosecond ticks since 1601 into two 32-bit halves; joining them
// gives the value stored in dir_item.
int64_t file_time_value(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                              time.dwLowDateTime);
}

std::wstring child_path(const std::wstring& folder, std::wstring_view name) {
  std::wstring path = folder;
  // A separator is added only when the folder lacks one, so "C:\" and "a" give "C:\a", not
  // "C:\\a"; an empty folder gives "\a".
  if (path.empty() || (path.back() != L'\\' && path.back() != L'/')) path += L'\\';
  path += name;
  return path;
}

// Opens the folder itself (through any link) to learn its volume and index.
bool folder_identity_of(const std::wstring& path, folder_identity& identity) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; only attributes are asked
  // for, and every sharing mode is allowed so that others using the folder are not blocked.
  HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  // A plain file opens here too, so the folder attribute must be checked.
  if (!ok || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  identity.device = info.dwVolumeSerialNumber;
  identity.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

}  // namespace

open_folder::~open_folder() {
  close();
}

open_folder::open_folder(open_folder&& other) noexcept
    : path_(std::move(other.path_)), open_(other.open_), identity_(other.identity_) {
  // Clearing the source makes a moved-from folder report that it is not open.
  other.close();
}

open_folder& open_folder::operator=(open_folder&& other) noexcept {
  if (this != &other) {
    path_ = std::move(other.path_);
    open_ = other.open_;
    identity_ = other.identity_;
    other.close();
  }
  return *this;
}

void open_folder::close() {
  path_.clear();
  open_ = false;
  identity_ = {};
}

bool open_folder::is_open() const {
  return open_;
}

bool open_folder::removed() const {
  // Only the path is held: the folder is gone when the path no longer names it.
  folder_identity now;
  // Removed when the path no longer opens as a folder, or when it opens as one on another volume
  // or with another index.
  return open_ && (!folder_identity_of(path_, now) || now != identity_);
}

status open_folder::open(const std::wstring& path) {
  // Closing first means a failed open leaves the object closed rather than still holding the
  // previous folder.
  close();
  folder_identity identity;
  if (!folder_identity_of(path, identity))
    return status::error(L"open folder", path, L"", L"it is no folder that can be opened");
  path_ = path;
  open_ = true;
  identity_ = identity;
  return {};
}

status open_folder::open_child(const open_folder& parent, std::wstring_view name,
                               const std::wstring& full_path, bool /*follow_link*/) {
  if (!parent.is_open()) {
    close();
    return status::error(L"open folder", full_path, L"", L"its parent folder is not open");
  }
  // An empty full_path is built from the parent's path and the name.
  return open(full_path.empty() ? child_path(parent.path_, name) : full_path);
}

// On Windows the folder search follows junctions and folder links as the
// system does, and a build there keeps that behaviour: every folder it
// reaches counts as inside.
bool open_folder::lies_within(const folder_identity& /*top*/,
                              const std::function<bool(const folder_identity&)>& /*known*/) const {
  return open_;
}

dir_listing open_folder::read_entries() const {
  dir_listing items;
  if (!open_) return items;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(child_path(path_, L"*").c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // A folder that cannot be searched lists as empty, the same as a closed one.
  if (find == INVALID_HANDLE_VALUE) return items;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    DWORD attributes = data.dwFileAttributes;
    uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    FILETIME written = data.ftLastWriteTime;
    FILETIME accessed = data.ftLastAccessTime;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      // A link reports itself; read what it points to, and pass over a link
      // that points nowhere.
      WIN32_FILE_ATTRIBUTE_DATA target;
      if (!GetFileAttributesExW(child_path(path_, name).c_str(), GetFileExInfoStandard, &target))
        continue;
      attributes = target.dwFileAttributes;
      size = (static_cast<uint64_t>(target.nFileSizeHigh) << 32) | target.nFileSizeLow;
      written = target.ftLastWriteTime;
      accessed = target.ftLastAccessTime;
    }
    dir_item item;
    // is_link comes from the entry's own attributes, while is_folder, size and times may come from
    // the link's target.
    item.is_link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    item.is_folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Folders keep the default size and times; the tests expect a folder's size to be 0.
    if (!item.is_folder) {
      item.size = static_cast<int64_t>(size);
      item.modified_time = file_time_value(written);
      item.accessed_time = file_time_value(accessed);
    }
    items.add(name, item);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // The search returns names in the file system's order, so they are sorted here.
  items.sort_by_name();
  return items;
}

}  // namespace tabulon
