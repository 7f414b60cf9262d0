/*
 * Connects a build's folder walk to a folder_reader_pool. start_read_ahead gives the pool a rule
 * built from the build's skip settings, depth limit and included-folder patterns. The walk then
 * asks the pool before going to disk: for a prefetched folder, its listing or whether it opens. It
 * reads now when the pool is null or has no answer.
 */
#include "engine/read_ahead.h"

#include "base/wide_string.h"
#include "engine/folder_skip.h"
#include "engine/wildcard.h"

namespace tabulon {

std::unique_ptr<folder_reader_pool> start_read_ahead(const build_settings& settings,
                                                     const std::wstring& top,
                                                     const dir_listing* top_listing,
                                                     int32_t top_depth,
                                                     std::vector<std::wstring> included_folders,
                                                     folder_reader_pool::options options) {
  // The rule runs on the workers while the build changes other settings, so
  // it keeps copies of what it reads.
  auto skip = std::make_shared<build_settings>();
  // Only the skip list and program folder are copied into otherwise default settings, which the
  // rule hands to folder_is_skipped.
  skip->skip_folders = settings.skip_folders;
  skip->program_folder = settings.program_folder;
  // With max_depth 2 and top_depth 1, level 1 gives 2 and is read, level 2 gives 3 and is not; 0
  // means no limit.
  const int32_t max_depth = settings.max_search_depth2;
  auto rule = [skip, max_depth, top_depth, patterns = std::move(included_folders)](
                  const std::wstring& path, int level) {
    // The walk enters a folder below one whose depth counter is within the limit.
    if (max_depth != 0 && top_depth + level > max_depth) return false;
    if (!patterns.empty()) {
      // The patterns are upper-cased, so the path is too; an empty pattern list admits every path.
      const std::wstring upper = upper_ascii(path);
      bool matched = false;
      for (const std::wstring& pattern : patterns) {
        if (wildcard_match(pattern, upper)) {
          matched = true;
          break;
        }
      }
      if (!matched) return false;
    }
    return !folder_is_skipped(*skip, path);
  };
  return std::make_unique<folder_reader_pool>(top, top_listing, std::move(rule), options);
}

bool take_read_ahead(folder_reader_pool* pool, const std::wstring& path, open_folder& folder,
                     dir_listing& listing) {
  if (!pool) return false;
  std::optional<folder_read> read = pool->take(path);
  if (!read) return false;
  folder = std::move(read->folder);
  listing = std::move(read->listing);
  return true;
}

dir_listing read_listing(folder_reader_pool* pool, const open_folder& dir,
                         const std::wstring& path) {
  if (pool) {
    std::optional<folder_read> read = pool->take(path);
    // take consumes the entry either way; a listing of another folder now at this path is dropped
    // and the folder is read again.
    if (read && read->identity == dir.identity()) return std::move(read->listing);
  }
  return dir.read_entries();
}

bool can_enter(folder_reader_pool* pool, const open_folder& dir, const dir_item& item,
               const std::wstring& path) {
  // Folder links are always opened now, through the link.
  if (pool && !item.is_link) {
    if (const std::optional<bool> opened = pool->could_open(path)) return *opened;
  }
  open_folder probe;
  return probe.open_child(dir, item.name, path, item.is_link).ok();
}

}  // namespace tabulon
