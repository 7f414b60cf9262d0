#pragma once
// build_report_relay: prints what a build records about its pages while the
// build runs, so that an unattended run shows each failed page and each
// warning at once (a cron log that ends midway still names them) and never
// twice.
//
// The engine calls html_generator::report when it has recorded a failed page
// or a warning; the relay then prints every record it has not printed yet. A
// last flush() after the build prints whatever no call announced, so the
// relay works the same whether the engine calls it before or after storing
// the record, or not at all.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/html_generator.h"

namespace tabulon {

// Receives one line without the program's name in front.
using line_printer = std::function<void(const std::wstring& line)>;

class build_report_relay {
 public:
  explicit build_report_relay(line_printer print) : print_(std::move(print)) {}

  // Makes `generator` call flush() on each record. The relay must outlive
  // the build.
  void attach(html_generator& generator);

  // Prints, in the order recorded, each failed page of `generator` as its
  // message and each warning as "warning: " and its message, leaving out
  // those printed before.
  void flush(const html_generator& generator);

 private:
  line_printer print_;
  size_t failures_printed_ = 0;
  size_t warnings_printed_ = 0;
};

}  // namespace tabulon
