/*
 * Carries a running build's progress from the build's thread to the window's, and turns what was
 * carried into the dialog's texts and bar. The record's callback, wired in the constructor, runs
 * on the build's thread: it passes a requested Cancel into the record and, only when the window
 * has re-armed `snapshot_wanted_` through `take_snapshot`, copies the record into `latest_` under
 * `mutex_`. `request_cancel` and `take_snapshot` share that mutex and the `taken_` condition
 * variable with the callback, so a held build waiting in `on_notify` is woken by either. The free
 * functions are pure and map a snapshot to percentages and phase texts.
 */
#include "ui/progress_display.h"

#include <algorithm>

namespace tabulon {

progress_relay::progress_relay() {
  record_.interval = row_interval;
  record_.notify = 1;
  // The lambda captures `this`, so the record must not be notified after this relay is destroyed.
  record_.callback = [this](build_progress& record) { on_notify(record); };
}

void progress_relay::on_notify(build_progress& record) {
  // Checked before the snapshot gate, so Cancel reaches the record at every notification, even
  // when no refresh is due.
  if (cancel_requested_.load(std::memory_order_relaxed)) record.cancelled = true;
  // The fast path takes no lock; most notifications end here.
  if (!snapshot_wanted_.load(std::memory_order_relaxed)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  latest_.seen = true;
  latest_.pages = record.pages;
  latest_.rows_done = record.rows_done;
  latest_.rows_total = record.rows_total;
  latest_.step = record.step;
  latest_.steps = record.steps;
  latest_.phase = record.phase;
  if (latest_.current_folder != record.current_folder)
    latest_.current_folder = record.current_folder;
  // Cleared under the lock, so later notifications skip the copy until `take_snapshot` re-arms it.
  // A snapshot therefore holds the first notification after it was asked for.
  snapshot_wanted_.store(false, std::memory_order_relaxed);
  if (hold_.load()) {
    // `wait` releases the mutex while blocked. The predicate covers spurious wakeups and a request
    // that arrived before the wait began.
    taken_.wait(lock, [this] { return snapshot_wanted_.load() || cancel_requested_.load(); });
    // Checked again because the wakeup may have come from `request_cancel` rather than from a
    // take.
    if (cancel_requested_.load()) record.cancelled = true;
  }
}

progress_snapshot progress_relay::take_snapshot() {
  progress_snapshot copy;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    copy = latest_;
    // Set under the same mutex the waiting callback's predicate reads, so its wakeup cannot be
    // lost.
    snapshot_wanted_.store(true, std::memory_order_relaxed);
  }
  taken_.notify_all();
  return copy;
}

void progress_relay::request_cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored under the mutex for the same reason: a callback between its predicate check and its
    // wait would otherwise miss the notify.
    cancel_requested_.store(true);
  }
  taken_.notify_all();
}

// Takes 64-bit arguments so `done * 8192` cannot overflow for large 32-bit counts. For example, 75
// of 300 gives 75*8192/300 = 2048.
int32_t bar_position_of(int64_t done, int64_t total) {
  if (total <= 0 || done <= 0) return 0;
  if (done >= total) return progress_bar_range;
  return static_cast<int32_t>(done * progress_bar_range / total);
}

std::wstring percent_text_of(int32_t bar_position) {
  const int32_t clamped = std::clamp(bar_position, 0, progress_bar_range);
  // Integer division truncates: 4096 gives 50, 8191 gives 99, and only the full 8192 gives 100.
  return std::to_wstring(clamped * 100 / progress_bar_range) + L"%";
}

progress_display progress_display_of(const progress_snapshot& snapshot,
                                     const interface_text_table& texts) {
  progress_display shown;
  // Only the percent is set here, so both boxes stay empty and the bar stays at 0.
  if (!snapshot.seen) {
    shown.percent_text = percent_text_of(0);
    return shown;
  }
  shown.folder_text = snapshot.current_folder;
  switch (snapshot.phase) {
    case 1:
      shown.file_text =
          texts.text(ui_text::feedback_sorting) + std::to_wstring(snapshot.rows_total);
      break;
    case 2:
      shown.file_text = texts.text(ui_text::feedback_links);
      shown.bar_position = bar_position_of(snapshot.rows_done, snapshot.rows_total);
      break;
    case 3:
      shown.file_text = texts.text(ui_text::feedback_generating_anchors);
      shown.bar_position = bar_position_of(snapshot.rows_done, snapshot.rows_total);
      break;
    case 4:
      shown.file_text = texts.text(ui_text::feedback_search_complete);
      break;
    case 5:
      shown.file_text =
          texts.text(ui_text::feedback_column_sorting) + L" " + std::to_wstring(snapshot.step);
      shown.bar_position = bar_position_of(snapshot.step, snapshot.steps);
      break;
    default:
      // Phase 0 and any unknown phase land here. Rows already done means the rows are written and
      // the page is being saved; none done means the search is still running.
      if (snapshot.rows_done > 0) {
        shown.file_text = texts.text(ui_text::feedback_saving_files);
        shown.bar_position = progress_bar_range;
      } else {
        shown.file_text =
            texts.text(ui_text::feedback_links_processed) + std::to_wstring(snapshot.rows_total);
      }
      break;
  }
  // Derived from the bar, so phases that leave the bar at 0 (1, 4, searching) show 0%.
  shown.percent_text = percent_text_of(shown.bar_position);
  return shown;
}

}  // namespace tabulon
