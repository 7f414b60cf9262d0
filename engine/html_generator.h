#pragma once
// html_generator: the build engine. One instance is made over the settings
// record for one build and thrown away afterwards. It picks the build mode
// from the settings, walks the folders, and writes every page through
// write_page (the page assembly in engine/page_*.cpp).
//
// Results of a build stay on the object: `written_files` (full paths, in
// writing order), `failed_pages` (each page file that could not be written,
// with the status of the call that failed), `not_started`, `last_output_path`
// and `pages_written`. A page that cannot be written never stops the build.
//
// During a build the settings fields `path`, `title`, `include_subfolders`,
// `supress_parent_link` and `folder_link_target` change and are put back at
// the end; `custom_html_filename` keeps its resolved form, and page assembly
// leaves the clamped column counts, a `doctype` changed by the script and the
// date values of the last page behind.
//
// The engine never prints and never changes the process's current directory:
// the folder being worked on is passed explicitly.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/build_settings.h"
#include "base/status.h"
#include "engine/build_progress.h"
#include "engine/build_result.h"
#include "engine/page_assembly.h"
#include "engine/placeholders.h"
#include "engine/scan_context.h"
#include "platform/dir_enum.h"

namespace tabulon {

class html_generator {
 public:
  explicit html_generator(build_settings& settings);
  virtual ~html_generator();
  html_generator(const html_generator&) = delete;
  html_generator& operator=(const html_generator&) = delete;

  // Runs the build the settings select (single folder, all links in one
  // file, one file per folder). Returns the number of pages written; 0 when
  // `path` is empty, skipped or cannot be opened (`not_started` says which),
  // or nothing could be written.
  int build(build_progress* observer);
  // Copies `path` into the settings' `recursion_root` first, then build().
  int build_from_root(build_progress* observer);
  // build() with the first page it assembles written as a frame page: that
  // page's folder is not read for subfolders, and the page is written even
  // when it lists nothing.
  int build_with_frame_page(build_progress* observer);

  // Writes the page of `folder` (in the all-links-in-one-file mode: of the
  // whole branch below it). True when a page file was written (or, during a
  // one-file-per-folder walk, left to be written behind it); false when the
  // page was skipped, had nothing to list, was cancelled or its file could
  // not be written (then added to `failed_pages`).
  bool write_page(const std::wstring& folder);

  // Ok when a build of `path` can start; else why not: no root folder, a
  // root that `skip_folders` excludes, or one that cannot be opened.
  status check_root() const;

  // True when `folder` (a full path) is excluded by `skip_folders`.
  bool folder_is_skipped(const std::wstring& folder) const;

  // A dry run assembles every page as the build would and compares it with
  // the file there, but writes, creates and removes nothing: the results
  // read as the real build's would (a page "written" is one the build would
  // write), and `page_changes` tells what each page would do to its file.
  bool dry_run = false;

  // Results.
  std::vector<std::wstring> written_files;
  std::vector<page_change> page_changes;  // one per written file, in the same order
  std::wstring last_output_path;
  int32_t pages_written = 0;
  std::vector<status> failed_pages;  // page files that could not be written, in build order
  status not_started;                // why the last build() tried no page at all; ok when it did
  // What the build cut short and went on past (an inclusion longer than its
  // bound), in build order.
  std::vector<status> warnings;
  // Called with each failed page and each warning when it is recorded, so
  // that an unattended run can print it at once; may be empty. Called on
  // the thread that runs the build.
  std::function<void(const status&)> report;
  // Adds a page that could not be written, or a warning (told once per
  // message), to the results and tells `report`.
  void record_failed_page(status failed);
  void record_warning(status warning);

  build_progress* progress = nullptr;  // not owned; may be null
  build_settings* settings;            // not owned

  // The filter pattern lists (rebuilt for every page), the all-in-one flag
  // and the base folder, handed to the folder scan.
  scan_context scan;
  // How included files are read from the tree (set when a build starts).
  inclusion_context inclusions;

  std::wstring folder_link_file;  // one file per folder: page name folder links point at
  bool all_in_one = false;        // recursive, all links in one file
  bool one_per_folder = false;    // recursive, one file per folder
  std::wstring start_folder;      // `path` when the build started

 private:
  // The state of the page being assembled, its caches and one-shot flags:
  // set here by the build driver, read and cleared by page assembly
  // (engine/page_*.cpp), which reaches it through its page_state.
  friend struct page_state;
  page_assembly assembly;

  // Writes the page of the folder `settings->path` and walks its subfolders;
  // `expected` is the folder its parent's listing named (unknown for the root).
  void walk_branch(int& depth, const folder_identity& expected);
  // Walks the subfolder `child` (its parent's listing named `identity`) when
  // it is not skipped and within the depth limit.
  void walk_child(const std::wstring& child, const folder_identity& identity, int& depth);
  // Walks the folders reached through links, after the tree of real folders.
  void walk_deferred_links();
  struct deferred_link {
    std::wstring path;
    folder_identity identity;
    int depth = 0;  // the walk's depth counter in the folder that holds the link
  };
  std::deque<deferred_link> deferred_links_;
  // Waits for the pages handed to `assembly.writer` and counts them into the
  // results, in the order they were handed in.
  void collect_written_pages();
  void note_page_folder_changed(const open_folder& here);
  void set_walk_title(const std::wstring& folder, const std::wstring& root);
};

}  // namespace tabulon
