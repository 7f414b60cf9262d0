/*
 * Replaces a file's contents on Windows by writing the chunks to a new temporary file in the same
 * folder and then moving it over the target, so the target is only swapped once the new contents
 * are fully written. Both replace_file and check_replace_file start with examine_target. It
 * refuses a folder, and it reports the file as unchanged when the file already holds exactly the
 * chunks, so nothing is written. check_replace_file writes nothing and only checks that the
 * target's folder exists. remove_abandoned_temporary deletes a leftover temporary file that
 * is_abandoned_temporary accepts.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_open.h"
#include "platform/file_replace.h"
#include "platform/temporary_name.h"

namespace tabulon {

namespace {

// The system's text for the error code `code`.
std::wstring reason_of(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // FormatMessageW returns the character count without the terminator; when it finds no text the
  // reason falls back to the code itself, such as "error 5".
  std::wstring reason = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(code);
  if (text) LocalFree(text);
  // Trailing line breaks and periods are trimmed, so text ending in a period, CR and LF loses all
  // three.
  while (!reason.empty() &&
         (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
    reason.pop_back();
  return reason;
}

// Whether the file at `path` holds exactly `chunks`.
bool holds_same(const std::wstring& path, std::span<const std::string> chunks) {
  std::FILE* file = open_file(path, "rb");
  if (!file) return false;
  // Chunks are compared in 64 KiB blocks, so a 100000-byte chunk is checked as 65536 bytes, then
  // 34464.
  std::vector<char> block(1 << 16);
  bool same = true;
  for (const std::string& chunk : chunks) {
    for (size_t at = 0; same && at < chunk.size();) {
      const size_t want = std::min(block.size(), chunk.size() - at);
      if (std::fread(block.data(), 1, want, file) != want ||
          std::memcmp(block.data(), chunk.data() + at, want) != 0)
        same = false;
      at += want;
    }
    if (!same) break;
  }
  // All chunks matched, but one more readable byte means the file holds more than them.
  if (same && std::fgetc(file) != EOF) same = false;  // the file is longer
  std::fclose(file);
  return same;
}

// Whether `path` is there, a folder (refused) or a file that already holds
// `chunks`; true when `out` is the whole answer.
bool examine_target(const std::wstring& path, std::span<const std::string> chunks,
                    DWORD& attributes, replace_result& out) {
  // The attributes are handed back so that replace_file can put them on the new file.
  attributes = GetFileAttributesW(path.c_str());
  out.existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (out.existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    out.result = status::from_errno(L"open", path, L"for writing", EISDIR);
    return true;
  }
  size_t total = 0;
  for (const std::string& chunk : chunks) total += chunk.size();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Sizes are compared first, built from the high and low 32-bit halves, so a file of another size
  // is never read.
  if (out.existed && GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
      ((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) == total &&
      holds_same(path, chunks)) {
    out.unchanged = true;
    return true;
  }
  return false;
}

}  // namespace

replace_result check_replace_file(const std::wstring& path, std::span<const std::string> chunks,
                                  const open_folder* /*folder*/) {
  replace_result out;
  DWORD attributes = 0;
  if (examine_target(path, chunks, attributes, out)) return out;
  // The temporary file goes into the page's folder, which must be there.
  const size_t slash = path.find_last_of(L"\\/");
  // A path with no separator, or with one only at its start, has no folder to check here.
  if (slash != std::wstring::npos && slash > 0) {
    const DWORD folder = GetFileAttributesW(path.substr(0, slash).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY))
      out.result = status::error(L"open", path, L"for writing", reason_of(ERROR_PATH_NOT_FOUND));
  }
  return out;
}

replace_result replace_file(const std::wstring& path, std::span<const std::string> chunks,
                            const open_folder* /*folder: every call names the whole path*/) {
  replace_result out;
  DWORD attributes = 0;
  if (examine_target(path, chunks, attributes, out)) return out;
  const bool existing = out.existed;

  // A temporary file beside it, hidden from listings by its leading dot.
  const size_t slash = path.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  std::wstring temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  // Names look like "dir\.name.PID-TICKS". CREATE_NEW fails with ERROR_FILE_EXISTS on a clash, and
  // the next attempt adds one to the tick count. Any other error stops at once, and at most 100
  // names are tried.
  for (unsigned attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temp = folder + L"." + name + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount() + attempt);
    handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) {
    out.result = status::error(L"open", path, L"for writing", reason_of(GetLastError()));
    return out;
  }
  for (const std::string& chunk : chunks) {
    for (size_t at = 0; at < chunk.size();) {
      // WriteFile takes a DWORD count, so each call writes at most 1 GiB. A short write resumes at
      // `at`, and zero bytes written counts as failure so the loop cannot spin.
      const DWORD want = static_cast<DWORD>(std::min<size_t>(chunk.size() - at, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(handle, chunk.data() + at, want, &written, nullptr) || written == 0) {
        const DWORD code = GetLastError();
        CloseHandle(handle);
        DeleteFileW(temp.c_str());
        out.result = status::error(L"write", path, L"", reason_of(code));
        return out;
      }
      at += written;
    }
  }
  CloseHandle(handle);
  // The old file's attributes (read-only among them) go to the new one
  // once it is in place; a read-only file cannot be replaced meanwhile.
  if (existing) SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const DWORD code = GetLastError();
    DeleteFileW(temp.c_str());
    // The temporary file is gone and the target was not replaced, so it gets its old attributes
    // back, read-only included.
    if (existing) SetFileAttributesW(path.c_str(), attributes);
    out.result = status::error(L"replace", path, L"", reason_of(code));
    return out;
  }
  if (existing) SetFileAttributesW(path.c_str(), attributes);
  return out;
}

bool remove_abandoned_temporary(const open_folder* /*folder*/, std::wstring_view name,
                                const std::wstring& path, std::wstring_view page_name) {
  // Only a name is_abandoned_temporary accepts, and only one that is a file and not a folder, is
  // deleted. The result tells whether it was.
  if (!is_abandoned_temporary(name, page_name)) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  return DeleteFileW(path.c_str()) != 0;
}

}  // namespace tabulon
