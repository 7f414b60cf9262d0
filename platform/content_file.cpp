/*
 * Decides by path text alone, without touching the file system, whether a full path names the
 * bounds' root or something below it.
 */
#include "platform/content_file.h"

#include "platform/native_path.h"

namespace tabulon {

bool content_bounds::names_inside(std::wstring_view path) const {
  if (root_path.empty()) return false;
  std::wstring_view root = root_path;
  while (root.size() > 1 && root.back() == kPathSeparator) root.remove_suffix(1);
  if (path.size() < root.size() || path.substr(0, root.size()) != root) return false;
  if (path.size() == root.size()) return true;
  // A match must end at a separator: root /a accepts /a/b but not /ab, and root / (kept whole by
  // the trim) accepts every path starting with it.
  return root.back() == kPathSeparator || path[root.size()] == kPathSeparator;
}

}  // namespace tabulon
