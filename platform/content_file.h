#pragma once
// Opening the files whose content goes into a page: the HTML file a link
// title is read from, a file a script includes. In a tree that other people
// can write to, a name may stand for a pipe, a device or a link to a file
// nobody meant to publish, so:
// - only a regular file is opened for reading, and never in a way that
//   waits: a pipe, socket or device is not read;
// - within the bounds of a build's tree, a file reached through a link is
//   read only when it lies inside that tree, as the folders themselves tell
//   (platform/dir_enum.h, open_folder::lies_within), not as its path reads.
// Files outside the tree that nothing in the tree leads to (the program and
// user folders, a path the administrator wrote) are opened as named.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dir_enum.h"

namespace tabulon {

// The tree a build reads: its root folder by identity and by full path.
struct content_bounds {
  folder_identity root;
  std::wstring root_path;
  // Folders known to lie inside the tree (those the build has read), which
  // spare checking each time; may be empty.
  std::function<bool(const folder_identity&)> known_inside;

  // Whether `path` (a full path) names something below the root by its text.
  bool names_inside(std::wstring_view path) const;
};

// Opens the file `path` for reading page content. `folder`, when given, is
// the open folder that holds it, and `name` its name there (the file is then
// reached relative to the folder). `bounds`, when given, is the tree the file
// must not be led out of: a link (or, reached by `path` alone, any folder of
// a path that names something inside the tree) must end inside it.
// Returns an unbuffered read handle, which the caller closes with fclose,
// and the file's size in `size`; nullptr when the file is not a regular
// file, cannot be opened, or leads out of the tree.
std::FILE* open_content_file(const open_folder* folder, std::wstring_view name,
                             const std::wstring& path, const content_bounds* bounds,
                             int64_t* size = nullptr);

}  // namespace tabulon
