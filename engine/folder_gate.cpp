#include "engine/folder_gate.h"

namespace tabulon {

void folder_gate::start(const folder_identity& root, bool follow_links_outside_root) {
  root_ = root;
  follow_outside_ = follow_links_outside_root;
  read_.clear();
  inside_.clear();
}

bool folder_gate::admits(const open_folder& parent, const dir_item& item, const std::wstring& path,
                         open_folder* opened) {
  if (!item.is_folder) return false;
  if (!item.is_link) return true;
  open_folder own;
  open_folder& target = opened ? *opened : own;
  if (!target.open_child(parent, item.name, path, true)) return false;
  // The link may have changed since the listing: what counts is what opened.
  const folder_identity id = target.identity();
  if (item.identity.known() && id != item.identity) {
    target = open_folder();
    return false;
  }
  if (follow_outside_) return true;
  if (const auto known = inside_.find(id); known != inside_.end()) {
    if (!known->second) target = open_folder();
    return known->second;
  }
  // Folders read so far lie inside (unless links may lead anywhere, which
  // was answered above), so a climb that meets one can stop there.
  const bool inside = target.lies_within(root_, [this](const folder_identity& f) {
    if (read_.count(f) != 0) return true;
    const auto checked = inside_.find(f);
    return checked != inside_.end() && checked->second;
  });
  inside_.emplace(id, inside);
  if (!inside) target = open_folder();
  return inside;
}

bool folder_gate::enter(const open_folder& folder, const folder_identity& expected) {
  const folder_identity id = folder.identity();
  if (expected.known() && id != expected) return false;
  if (!id.known()) return true;  // a system that cannot tell folders apart
  return read_.insert(id).second;
}

}  // namespace tabulon
