// write_page: one page from start to file. The settings are prepared for
// the page, the pieces are written in order (engine/page_*.cpp), the anchor
// table and the totals go into the finished text, and the page goes to its
// file or to the writer behind the walk.
#include <optional>

#include "base/text_file.h"
#include "base/wide_string.h"
#include "engine/anchor_table.h"
#include "engine/page_paths.h"
#include "engine/page_state.h"
#include "engine/pattern_list.h"
#include "engine/placeholder_names.h"
#include "engine/script_loader.h"
#include "platform/file_stamp.h"
#include "platform/native_path.h"
#include "platform/path_rules.h"

namespace tabulon {

namespace {

// Loads the build's script again, as every page does. A script that draws
// random colours is read anew each time; any other is read once per build and
// copied from then on, for as long as its file stays the same.
void reload_script(page_state& page) {
  build_settings& s = page.s;
  page_assembly::script_cache& cache = page.assembly.cached_script;
  const std::wstring file = resolve_in_program_folder(s.custom_html_filename, s.program_folder);
  const std::optional<file_stamp> stamp = stamp_of(file);
  const bool readable = stamp && !s.custom_html_filename.empty();
  if (readable && cache.usable && cache.name == s.custom_html_filename && cache.stamp == *stamp) {
    s.script = cache.script;
    return;
  }
  load_script(s.script, s.custom_html_filename, s.program_folder);
  cache.usable = false;
  if (!readable) return;
  std::wstring text;
  if (!read_whole_file(file, text) || text.find(placeholder::random_color) != std::wstring::npos)
    return;
  cache.name = s.custom_html_filename;
  cache.stamp = *stamp;
  cache.script = s.script;
  cache.usable = true;
}

// Steps that come before any text of the page.
void prepare_page(page_state& page) {
  html_generator& gen = page.gen;
  build_settings& s = page.s;

  gen.last_output_path.clear();
  page.assembly.deferred_last = false;
  auto clamp = [](int32_t& columns) {
    if (columns >= 21) columns = 20;
    if (columns < 1) columns = 1;  // a count of 0 would leave every row unfinished
  };
  clamp(s.file_columns2);
  clamp(s.folder_columns2);
  clamp(s.anchor_columns2);

  if (s.reload_script) {
    reload_script(page);
    apply_file_table_elements(s.script, s.use_file_table_script_elements != 0);
  }
  const std::wstring& anchor = s.script[sec::anchor];
  if (!anchor.empty() && (anchor.find(placeholder::anchor_total_size) != std::wstring::npos ||
                          anchor.find(placeholder::anchor_total_files) != std::wstring::npos))
    s.anchor_totals_needed = 1;

  const std::wstring& doctype = s.script[sec::doctype];
  const bool xhtml_code = writes_closed_elements(s.doctype);
  if (doctype.find(L"XHTML") != std::wstring::npos) {
    if (!xhtml_code) s.doctype = doctype_xhtml_transitional;
  } else if (doctype.find(L" HTML") != std::wstring::npos && xhtml_code) {
    s.doctype = doctype_html_strict;
  }

  if (!gen.folder_link_file.empty()) {
    s.script[sec::folder_file_link] = gen.folder_link_file;
    s.folder_link_target = gen.folder_link_file;
  }
  rebuild_pattern_lists(gen.scan);
  page.assembly.page_text.clear();
}

// Drops the page being assembled: nothing of it is written.
bool abandon_page(page_state& page) {
  page.assembly.page_text.clear();
  page.s.file_columns2 = page.kept_file_columns;
  page.assembly.framed_page = false;
  if (page.gen.progress) page.gen.progress->phase = phase_page_done;
  return false;
}

// Forgets a listing the folder scan did not take: it must not outlive the page.
void drop_unused_listing(scan_context& scan) {
  scan.listed_folder.clear();
  scan.listed_items.clear();
  scan.listed_dir = nullptr;
}

// Puts the anchor table where its marker stands; false when cancelled.
bool place_anchor_table(page_state& page) {
  anchor_table_request request;
  request.settings = &page.s;
  request.folders = &page.recorded;
  request.progress = page.gen.progress;
  request.root_prefix = page.root_prefix;
  request.expand_page_section = [&page](const std::wstring& text, int32_t columns) {
    return expand_page_section(page, text, page_section_kind::other, columns, false);
  };
  const anchor_table_result anchors = build_anchor_table(request);
  if (anchors.cancelled) return false;
  page.out.replace_all(folder_anchors_marker, anchors.text);
  return true;
}

// The whole page into `page.out`, from the prepared settings to the totals.
// False when there is no page to write: cancelled, or nothing to list (the
// page is abandoned then).
bool assemble_page(page_state& page) {
  build_settings& s = page.s;
  scan_context& scan = page.gen.scan;
  page.kept_file_columns = s.file_columns2;
  prepare_page(page);
  page.kept_file_columns = s.file_columns2;  // after the clamp, which stays
  // The page's bytes are produced in the encoding the prepared settings ask for.
  page.out = page_output(s.charset);
  compute_page_values(page);
  write_head(page);
  drop_unused_listing(scan);
  write_folder_table(page);
  page.flush_text();
  const bool table_written = write_file_table(page);
  drop_unused_listing(scan);
  if (!table_written) return abandon_page(page);
  write_page_end(page);
  page.flush_text();

  const bool has_content =
      page.file_count > 0 || page.folder_table_written || page.assembly.framed_page;
  if (!has_content || !place_anchor_table(page)) return abandon_page(page);
  fill_in_totals(page);
  return true;
}

}  // namespace

bool html_generator::write_page(const std::wstring& page_folder) {
  if (assembly.skip_next_page) {
    assembly.skip_next_page = false;
    return false;
  }
  build_settings& s = *settings;
  page_state page(*this, page_folder);
  if (progress) {
    ++progress->pages;
    progress->rows_done = 0;
    progress->rows_total = 0;
  }
  scan.settings = settings;
  scan.progress = progress;
  scan.all_in_one = all_in_one;
  if (!assemble_page(page)) return false;

  const std::wstring output = output_path_of(page_folder, s.output_filename, s.program_folder);
  assembly.framed_page = false;
  if (progress) progress->phase = phase_page_done;
  // The walk's open folder, when the page goes into it, spares the system
  // looking up the page's whole path on each call that writes it.
  const size_t cut = output.rfind(kPathSeparator);
  const open_folder* holder = assembly.page_dir && cut == assembly.page_dir_path.size() &&
                                      output.starts_with(assembly.page_dir_path)
                                  ? assembly.page_dir
                                  : nullptr;
  if (assembly.writer && holder) {
    // Written behind the walk; the outcome is counted when the writer gives it.
    assembly.deferred = {true, output, page.out.take_chunks()};
    assembly.deferred_last = true;
    return true;
  }
  // Pages handed to the writer come first in the results.
  if (assembly.writer) collect_written_pages();
  page_file_result written = page.out.write_to(output, holder, dry_run);
  if (!written) {
    record_failed_page(std::move(written.result));
    return false;
  }
  last_output_path = output;
  ++pages_written;
  written_files.push_back(output);
  page_changes.push_back(written.change);
  return true;
}

}  // namespace tabulon
