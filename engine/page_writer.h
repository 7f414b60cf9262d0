#pragma once
// page_writer: writes the pages of a page-per-folder build on a thread of its
// own, in the order they are handed in, while the walk assembles the next
// ones. Comparing a page with the file there, creating its temporary file and
// renaming it is most of the system's work a page costs the walk; on this
// thread it overlaps with the next page's assembly.
//
// Each page comes with the open folder that holds it: the page is written
// relative to it (platform/file_replace.h), then the folder is closed here.
// Results come back in the order the pages were handed in. At most
// kPagesAtMost pages, and about kBytesAtMost bytes of them, wait at a time:
// write() blocks while that many do. The destructor writes whatever is left.
//
// Thread use: one thread (the walk) calls write() and finish(); `written`
// runs on the writer's thread. A build reads every folder once, so no
// folder is read again while a page for it waits here.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/status.h"
#include "engine/build_result.h"
#include "platform/dir_enum.h"

namespace tabulon {

class page_writer {
 public:
  static constexpr size_t kPagesAtMost = 64;
  static constexpr size_t kBytesAtMost = size_t{64} << 20;

  struct outcome {
    std::wstring path;
    status result;                              // ok, or why the page file could not be written
    page_change change = page_change::created;  // when written
  };

  // `written`, when given, is called after each page is written (or failed)
  // with the identity of the folder that holds it. `dry_run`: the pages are
  // only compared with their files (engine/page_output.h, write_page_file).
  explicit page_writer(std::function<void(const folder_identity&)> written = {},
                       bool dry_run = false);
  ~page_writer();
  page_writer(const page_writer&) = delete;
  page_writer& operator=(const page_writer&) = delete;

  // Hands in the page `path`, made of `chunks`, inside the open `folder`.
  void write(std::wstring path, std::vector<std::string> chunks, open_folder folder);

  // Waits until every page handed in is written; the outcomes not given
  // before, in the order the pages were handed in.
  std::vector<outcome> finish();

 private:
  struct job {
    std::wstring path;
    std::vector<std::string> chunks;
    open_folder folder;
    size_t bytes = 0;
  };
  void run();

  std::function<void(const folder_identity&)> written_;
  bool dry_run_ = false;
  std::mutex mutex_;
  std::condition_variable handed_in_;  // a page waits, or stop
  std::condition_variable done_;       // a page was written
  std::deque<job> queue_;              // waiting, not yet being written
  bool busy_ = false;                  // a page is being written
  size_t bytes_waiting_ = 0;
  std::vector<outcome> outcomes_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace tabulon
