#pragma once
// Replacing a file's contents whole: the way page files reach the disk.
//
// The new bytes are first compared with the file that is there. When they
// are equal the file is not touched at all, so its modification time stays
// and whatever watches it (backups, mirroring, HTTP caches) sees no change.
// Otherwise the bytes go to a temporary file in the same folder (its name
// begins with ".", so no listing of the folder shows it), which is then
// renamed over the old file: a reader sees either the old file or the new
// one, never a part, and a crash or a full disk leaves the old file whole.
// The permission bits (and, where allowed, the owner) of an existing
// regular file are kept, taken from that file through its descriptor; a new
// file gets the bits a plain create would give it.
//
// Only a regular file is ever replaced. A symbolic link, a pipe, a device or
// a folder at `path` is left exactly as it is (a link is not followed, so
// what it points to is never touched either) and the call fails: in a folder
// other people can write to, a link named like the page must not aim the
// page at another file.

#include <span>
#include <string>
#include <string_view>

#include "base/status.h"
#include "platform/dir_enum.h"

namespace tabulon {

struct replace_result {
  status result;           // ok, or why the file could not be replaced
  bool unchanged = false;  // the file already held exactly these bytes
  bool existed = false;    // a file was there before (replaced, or left as it was)
};

// Makes the file `path` hold `chunks`, one after another. On failure the
// status names `path` and the system's reason ("cannot open PATH for
// writing: Permission denied"); the old file, if any, is left as it was.
// `folder`, when given, is the folder that holds `path`, already open: the
// file and its temporary are then reached relative to it, which spares the
// system looking up every folder of the path on each call.
replace_result replace_file(const std::wstring& path, std::span<const std::string> chunks,
                            const open_folder* folder = nullptr);

// What replace_file(path, chunks, folder) would do, without writing or
// creating anything: the same `unchanged` and `existed`, and the failure
// replace_file would meet before it writes a byte (a symbolic link, a folder
// or anything but a regular file at `path`, a folder the page's temporary
// file cannot be made in), with the same message. Failures that only
// writing shows (a full disk) are not foreseen.
replace_result check_replace_file(const std::wstring& path, std::span<const std::string> chunks,
                                  const open_folder* folder = nullptr);

// Removes the file `name` (at `path`) in `folder` (may be null: by path),
// when it is a temporary file of the page `page_name` that a process no
// longer running left behind (platform/temporary_name.h). A folder or
// anything else named so is left alone. True when a file was removed.
bool remove_abandoned_temporary(const open_folder* folder, std::wstring_view name,
                                const std::wstring& path, std::wstring_view page_name);

}  // namespace tabulon
