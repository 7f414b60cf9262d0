#pragma once
// folder_gate: which folders a build goes into, for trees that other people
// can write to. A link in such a tree is someone else's input, so:
// - a folder link is followed only when the folder it reaches lies inside
//   the root folder's tree (unless `follow_links_outside_root` is set);
// - every folder, known by its identity (device and inode), is read at most
//   once per build, so no cycle, no chain of links and no link to a
//   process's own folders can make a build loop or grow past the tree;
// - a folder is entered only when the folder that opens is the one its
//   parent's listing named, so a folder swapped for a link while the build
//   runs is passed over instead of followed.
//
// One gate serves one build, on the thread that walks it.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/dir_enum.h"

namespace tabulon {

class folder_gate {
 public:
  // Starts a build whose root folder is `root`: nothing is read yet.
  void start(const folder_identity& root, bool follow_links_outside_root);

  // Whether the folder `item` of the listing of `parent` belongs to the tree:
  // a folder that is not a link does; a folder link does when the folder it
  // reaches lies inside the root's tree (or links may lead anywhere). The
  // link is opened to find out; `opened`, when given, receives that opening
  // (left closed for an item that is not a link).
  bool admits(const open_folder& parent, const dir_item& item, const std::wstring& path,
              open_folder* opened = nullptr);

  // Whether `folder`, just opened for the item that named it (`expected`:
  // the item's identity, unknown for a root), may be read now: it is the
  // folder the listing named and has not been read in this build yet. True
  // marks it read.
  bool enter(const open_folder& folder, const folder_identity& expected);

  // Whether the folder `id` has been read in this build.
  bool was_read(const folder_identity& id) const { return id.known() && read_.count(id) != 0; }

 private:
  folder_identity root_;
  bool follow_outside_ = false;
  std::unordered_set<folder_identity, folder_identity_hash> read_;
  // What the check found for each folder reached through a link.
  std::unordered_map<folder_identity, bool, folder_identity_hash> inside_;
};

}  // namespace tabulon
