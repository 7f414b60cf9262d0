#include "engine/html_generator.h"

#include <algorithm>
#include <thread>

#include "base/wide_string.h"
#include "engine/folder_skip.h"
#include "engine/page_paths.h"
#include "engine/page_writer.h"
#include "engine/read_ahead.h"
#include "engine/scan.h"
#include "platform/dir_enum.h"
#include "platform/native_path.h"
#include "platform/path_rules.h"

namespace tabulon {

html_generator::html_generator(build_settings& settings_record) : settings(&settings_record) {
  scan.settings = settings;
}

html_generator::~html_generator() = default;

bool html_generator::folder_is_skipped(const std::wstring& folder) const {
  return tabulon::folder_is_skipped(*settings, folder);
}

status html_generator::check_root() const {
  const std::wstring& root = settings->path;
  if (root.empty()) return status::error(L"build", L"", L"", L"no root folder is set");
  if (folder_is_skipped(root))
    return status::error(L"build", root, L"", L"the root folder is excluded by skip_folders");
  open_folder folder;
  return folder.open(root);
}

int html_generator::build_from_root(build_progress* observer) {
  settings->recursion_root = settings->path;
  return build(observer);
}

int html_generator::build_with_frame_page(build_progress* observer) {
  assembly.framed_page = true;
  const int written = build(observer);
  assembly.framed_page = false;  // also when no page took it
  return written;
}

int html_generator::build(build_progress* observer) {
  build_settings& s = *settings;
  not_started = check_root();
  if (!not_started) return 0;

  pages_written = 0;
  progress = observer;
  {
    open_folder root;
    root.open(s.path);  // check_root has just opened it
    scan.gate.start(root.identity(), s.follow_links_outside_root != 0);
    scan.bounds.root = root.identity();
    scan.bounds.root_path = scan_folder_path(s.path);
    scan.bounds.known_inside = [gate = &scan.gate](const folder_identity& id) {
      return gate->was_read(id);
    };
  }
  inclusions.bounds = &scan.bounds;
  inclusions.warn = [this](status warning) { record_warning(std::move(warning)); };
  if (progress) reset_for_build(*progress);
  scan.progress = progress;

  if (!s.custom_html_filename.empty())
    s.custom_html_filename = resolve_in_program_folder(s.custom_html_filename, s.program_folder);

  all_in_one = s.recursive_build && !s.recursive_build_single_file;
  one_per_folder = s.recursive_build && s.recursive_build_single_file;
  scan.all_in_one = all_in_one;
  scan.base_folder.clear();
  start_folder = s.path;
  if (scan.root_folder.empty()) scan.root_folder = s.path;

  if (!one_per_folder) {
    write_page(s.path);
    return pages_written;
  }

  const std::wstring kept_path = s.path;
  const int32_t kept_include_subfolders = s.include_subfolders;
  const int32_t kept_supress_parent_link = s.supress_parent_link;
  if (s.force_framed_settings) {
    s.include_subfolders = 1;
    s.supress_parent_link = 0;
  }
  const std::wstring kept_link_target = s.folder_link_target;
  folder_link_file = s.recurse_link_folders_to_default_filename ? s.output_filename : L"";
  if (s.multi_recurse_skip_root) assembly.skip_next_page = true;

  const std::wstring kept_title = s.title;
  const std::wstring root = s.path;
  set_walk_title(root, root);

  // The walk's folders are read ahead on worker threads.
  std::unique_ptr<folder_reader_pool> reader;
  if (scan.read_ahead && !scan.reader) {
    folder_reader_pool::options options;
    // Each page's folder table asks which of its subfolders can be entered.
    options.probe_subfolders = true;
    // The walk assembles a page per folder and a writer thread writes them:
    // readers that took every core would push the walk, whose pace is the
    // build's, off its own.
    options.workers = std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1;
    reader = start_read_ahead(s, root, nullptr, 0, {}, options);
    scan.reader = reader.get();
  }
  // Pages that go into their own folder are written behind the walk, on a
  // thread of their own; the readers ahead learn of each folder written to.
  std::unique_ptr<page_writer> writer;
  struct writer_release {  // also when the walk is left by an exception
    page_assembly& assembly;
    ~writer_release() {
      assembly.writer = nullptr;
      assembly.deferred = {};
    }
  } release{assembly};
  if (scan.read_ahead && s.output_filename.find(kPathSeparator) == std::wstring::npos) {
    folder_reader_pool* pool = scan.reader;
    writer = std::make_unique<page_writer>(
        [pool](const folder_identity& id) {
          if (pool) pool->folder_changed(id);
        },
        dry_run);
    assembly.writer = writer.get();
  }
  int depth = 0;
  walk_branch(depth, folder_identity{});
  walk_deferred_links();
  if (writer) collect_written_pages();
  if (reader) scan.reader = nullptr;

  s.title = kept_title;
  s.folder_link_target = kept_link_target;
  s.include_subfolders = kept_include_subfolders;
  s.supress_parent_link = kept_supress_parent_link;
  folder_link_file.clear();
  assembly.skip_next_page = false;
  s.path = kept_path;
  return pages_written;
}

void html_generator::record_failed_page(status failed) {
  if (report) report(failed);
  failed_pages.push_back(std::move(failed));
}

void html_generator::record_warning(status warning) {
  for (const status& known : warnings)
    if (known.message() == warning.message()) return;
  if (report) report(warning);
  warnings.push_back(std::move(warning));
}

// The title of a folder's page in a one-file-per-folder build. "DEFAULT"
// leaves the configured title (and its placeholders) alone.
void html_generator::set_walk_title(const std::wstring& folder, const std::wstring& root) {
  build_settings& s = *settings;
  switch (s.multi_recurse_title) {
    case title_qualified:
      s.title = folder;
      break;
    case title_default:
      break;
    case title_folder:
      s.title = folder_own_name(folder);
      break;
    case title_relative:
      s.title = relative_to_root(folder, root);
      break;
    default:
      s.title.clear();
      break;
  }
}

void html_generator::collect_written_pages() {
  const std::vector<page_writer::outcome> pages = assembly.writer->finish();
  for (const page_writer::outcome& page : pages) {
    if (page.result) {
      ++pages_written;
      written_files.push_back(page.path);
      page_changes.push_back(page.change);
    } else {
      record_failed_page(page.result);
    }
  }
  // When the last page started was one of these, the path is its, if written.
  if (assembly.deferred_last && !pages.empty())
    last_output_path = pages.back().result ? pages.back().path : std::wstring();
}

// A page was written (or tried) for the walk's current folder `here`: a
// listing of the folder the page went to, read ahead before, is out of date.
void html_generator::note_page_folder_changed(const open_folder& here) {
  const wchar_t separator = native_path_style().separator;
  if (settings->output_filename.find(separator) == std::wstring::npos) {
    scan.reader->folder_changed(here.identity());
    return;
  }
  // A page name with a folder in it puts every page elsewhere.
  const std::wstring output =
      output_path_of(settings->path, settings->output_filename, settings->program_folder);
  const size_t cut = output.rfind(separator);
  if (cut == std::wstring::npos) return;
  if (open_folder other; other.open(output.substr(0, cut == 0 ? 1 : cut)))
    scan.reader->folder_changed(other.identity());
}

void html_generator::walk_branch(int& depth, const folder_identity& expected) {
  build_settings& s = *settings;
  const std::wstring folder = s.path;
  const std::wstring folder_title = s.title;
  if (progress && progress->cancelled) return;

  ++depth;
  if (progress) {
    progress->current_folder = folder;
    if (notify(*progress)) return;
  }
  // The folder as the readers ahead opened and listed it, or opened now.
  open_folder here;
  dir_listing listing;
  bool listed = take_read_ahead(scan.reader, folder, here, listing);
  if (!listed && !here.open(folder)) return;
  // The folder its parent listed, read once: a second way into it (a link
  // back up, or to a folder read already) leads no further, and a folder
  // swapped for something else since its parent was read is passed over.
  if (!scan.gate.enter(here, expected)) {
    if (scan.reader) scan.reader->retire(std::move(here));
    return;
  }

  assembly.page_dir = &here;
  assembly.page_dir_path = folder;
  assembly.page_listing = listed ? &listing : nullptr;
  write_page(folder);
  listed = assembly.page_listing != nullptr;  // not taken by the folder table
  assembly.page_dir = nullptr;
  assembly.page_dir_path.clear();
  assembly.page_listing = nullptr;
  // The folder is done with once its subfolders are known: a page left for
  // the writer goes with it, otherwise the readers close it.
  auto let_go = [this, &here] {
    if (assembly.deferred.present) {
      assembly.deferred.present = false;
      assembly.writer->write(std::move(assembly.deferred.path), std::move(assembly.deferred.chunks),
                             std::move(here));
    } else if (scan.reader) {
      scan.reader->retire(std::move(here));
    }
  };
  if (scan.reader && !assembly.deferred.present) note_page_folder_changed(here);
  if (progress && progress->cancelled) return let_go();

  // The page's folder table has usually read this folder already.
  std::vector<subfolder_ref> children;
  if (assembly.subfolders_of == folder) {
    children.swap(assembly.subfolders);
  } else {
    if (!listed) listing = read_listing(scan.reader, here, folder);
    for (const dir_item& item : listing) {
      if (!item.is_folder || starts_with(item.name, L".")) continue;
      const std::wstring path = join_path(folder, item.name);
      if (!scan.gate.admits(here, item, path)) continue;
      if (can_enter(scan.reader, here, item, path))
        children.push_back({std::wstring(item.name), item.identity, item.is_link});
    }
  }
  assembly.subfolders_of.clear();
  let_go();

  for (const subfolder_ref& sub : children) {
    const std::wstring child = join_path(folder, sub.name);
    // Folders reached through links wait until the tree of real folders is
    // walked, so that a folder's page is the one of its own name.
    if (sub.is_link) {
      deferred_links_.push_back({child, sub.identity, depth});
    } else {
      walk_child(child, sub.identity, depth);
    }
    if (progress && progress->cancelled) break;
  }
  s.path = folder;
  s.title = folder_title;
}

void html_generator::walk_child(const std::wstring& child, const folder_identity& identity,
                                int& depth) {
  build_settings& s = *settings;
  set_walk_title(child, start_folder);
  s.path = child;
  if (!folder_is_skipped(child) && (s.max_search_depth2 == 0 || s.max_search_depth2 >= depth)) {
    walk_branch(depth, identity);
    --depth;
  }
}

void html_generator::walk_deferred_links() {
  build_settings& s = *settings;
  const std::wstring kept_path = s.path;
  const std::wstring kept_title = s.title;
  while (!deferred_links_.empty() && !(progress && progress->cancelled)) {
    deferred_link link = std::move(deferred_links_.front());
    deferred_links_.pop_front();
    walk_child(link.path, link.identity, link.depth);
  }
  deferred_links_.clear();
  s.path = kept_path;
  s.title = kept_title;
}

}  // namespace tabulon
