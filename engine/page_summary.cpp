// The end of a page (summary, /END, closing tags) and the totals put into
// the finished page.
#include "base/wide_string.h"
#include "engine/page_state.h"
#include "engine/placeholder_names.h"
#include "engine/size_format.h"
#include "engine/summary_format.h"

namespace tabulon {

// The summary stays a marker until fill_in_totals knows the final counts. file_columns2 is
// restored before /END is expanded, and progress is set to every row done.
void write_page_end(page_state& page) {
  build_settings& s = page.s;
  std::wstring& t = page.assembly.page_text;
  t += expand_page_section(page, s.script[sec::before_summary], page_section_kind::other, -1, true);
  s.file_columns2 = page.kept_file_columns;
  if (s.include_summary) t += placeholder::summary;
  if (build_progress* progress = page.gen.progress) {
    progress->phase = phase_writing_rows;
    progress->rows_done = progress->rows_total;
    notify(*progress);
  }
  t += expand_page_section(page, s.script[sec::end], page_section_kind::other, -1, true);
  t += L"\n\n</body>\n</html>";
}

// The summary is formatted only when the page holds its marker. It is replaced before the totals,
// so any total marker in its text is filled in too; an absent total costs only a search.
void fill_in_totals(page_state& page) {
  const build_settings& s = page.s;
  if (page.out.contains(placeholder::summary))
    page.out.replace_all(placeholder::summary,
                         format_summary(s, page.folder_count, page.file_count,
                                        static_cast<int64_t>(page.total_size)));
  page.out.replace_all(placeholder::total_files,
                       group_digits(s, std::to_wstring(page.file_count), false));
  page.out.replace_all(placeholder::total_folders,
                       group_digits(s, std::to_wstring(page.folder_count), false));
  page.out.replace_all(placeholder::total_file_size,
                       format_size_cell(s, static_cast<int64_t>(page.total_size)));
}

}  // namespace tabulon
