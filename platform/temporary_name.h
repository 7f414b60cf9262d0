#pragma once
// The names of the temporary files that page replacement writes beside a
// page before renaming them over it (platform/file_replace.h): ".PAGE.PID-N",
// hidden from listings by the leading dot, unique by the writing process's
// id and a count. A build that dies between the two steps (kill -9, a power
// cut) leaves one behind; the next build of that folder knows it by its name
// and by its process no longer running, and removes it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

// The temporary name for the page `page_name`, written by process `pid`.
std::wstring temporary_name(std::wstring_view page_name, uint64_t pid, uint64_t count);

// The process that wrote the temporary file `name` for the page
// `page_name`, or nothing when `name` is not such a name.
std::optional<uint64_t> temporary_owner(std::wstring_view name, std::wstring_view page_name);

// Whether the process `pid` is running on this machine (a process that
// cannot be asked counts as running, so nothing of its is removed).
bool process_is_running(uint64_t pid);

// Whether `name` in a folder that holds the page `page_name` is a temporary
// file of that page whose writer is gone: not this process, and not running.
bool is_abandoned_temporary(std::wstring_view name, std::wstring_view page_name);

}  // namespace tabulon
