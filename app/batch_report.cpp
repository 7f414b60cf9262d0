#include "app/batch_report.h"

#include <algorithm>

namespace tabulon {

void build_report_relay::attach(html_generator& generator) {
  generator.report = [this, &generator](const status&) { flush(generator); };
}

void build_report_relay::flush(const html_generator& generator) {
  // Counts only grow during a build; the guard keeps a list that was emptied
  // in between from being skipped past.
  failures_printed_ = std::min(failures_printed_, generator.failed_pages.size());
  warnings_printed_ = std::min(warnings_printed_, generator.warnings.size());
  for (; failures_printed_ < generator.failed_pages.size(); ++failures_printed_) {
    if (print_) print_(generator.failed_pages[failures_printed_].message());
  }
  for (; warnings_printed_ < generator.warnings.size(); ++warnings_printed_) {
    if (print_) print_(L"warning: " + generator.warnings[warnings_printed_].message());
  }
}

}  // namespace tabulon
