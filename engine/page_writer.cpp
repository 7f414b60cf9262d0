/*
 * Writes pages on one thread of its own, taking them from a queue in the order write() handed them
 * in and keeping their outcomes for finish(). A mutex guards the queue, the byte count, the busy
 * flag and the outcomes. handed_in_ wakes the thread, and done_ wakes write() and finish().
 */
#include "engine/page_writer.h"

#include "engine/page_output.h"

namespace tabulon {

page_writer::page_writer(std::function<void(const folder_identity&)> written, bool dry_run)
    : written_(std::move(written)), dry_run_(dry_run), thread_([this] { run(); }) {}

page_writer::~page_writer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  handed_in_.notify_one();
  thread_.join();
}

void page_writer::write(std::wstring path, std::vector<std::string> chunks, open_folder folder) {
  job j{std::move(path), std::move(chunks), std::move(folder), 0};
  for (const std::string& chunk : j.chunks) j.bytes += chunk.size();
  std::unique_lock<std::mutex> lock(mutex_);
  // A page larger than the byte limit still goes, once nothing else waits.
  done_.wait(lock, [&] {
    return queue_.empty() ||
           (queue_.size() < kPagesAtMost && bytes_waiting_ + j.bytes <= kBytesAtMost);
  });
  bytes_waiting_ += j.bytes;
  queue_.push_back(std::move(j));
  lock.unlock();
  handed_in_.notify_one();
}

std::vector<page_writer::outcome> page_writer::finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  // busy_ is needed because a page taken from the queue is still being written.
  done_.wait(lock, [&] { return queue_.empty() && !busy_; });
  std::vector<outcome> given;
  given.swap(outcomes_);
  return given;
}

void page_writer::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    handed_in_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    // After stop_ the loop keeps writing until the queue is empty.
    if (queue_.empty()) return;  // stopped, and everything written
    job j = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();

    page_file_result result =
        write_page_file(j.path, j.chunks, j.folder.is_open() ? &j.folder : nullptr, dry_run_);
    if (written_) written_(j.folder.identity());
    const size_t bytes = j.bytes;
    std::wstring path = std::move(j.path);
    // Resetting the job here closes its folder on this thread.
    j = job();  // the folder is closed here, not on the walk

    lock.lock();
    outcomes_.push_back(outcome{std::move(path), std::move(result.result), result.change});
    bytes_waiting_ -= bytes;
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace tabulon
