/*
 * Builds ".PAGE.PID-N" names and reads them back: temporary_owner checks the dot, the page and the
 * second dot, splits the rest at its first dash, and returns the PID only when both parts are
 * decimal.
 */
#include "platform/temporary_name.h"

namespace tabulon {

namespace {

// The decimal number `digits` (only digits, not empty, no overflow).
std::optional<uint64_t> number_of(std::wstring_view digits) {
  // Every 19-digit number is below 2^64, so the loop cannot overflow; longer runs are refused even
  // when they would fit.
  if (digits.empty() || digits.size() > 19) return std::nullopt;
  uint64_t value = 0;
  for (const wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - L'0');
  }
  return value;
}

}  // namespace

std::wstring temporary_name(std::wstring_view page_name, uint64_t pid, uint64_t count) {
  std::wstring name = L".";
  name += page_name;
  name += L'.';
  name += std::to_wstring(pid);
  name += L'-';
  name += std::to_wstring(count);
  return name;
}

std::optional<uint64_t> temporary_owner(std::wstring_view name, std::wstring_view page_name) {
  // The shortest name is the page plus five characters (two dots, a digit, a dash, a digit), which
  // also keeps the index of the second dot in range.
  if (page_name.empty() || name.size() < page_name.size() + 5 || name[0] != L'.' ||
      name.substr(1, page_name.size()) != page_name || name[page_name.size() + 1] != L'.')
    return std::nullopt;
  const std::wstring_view tail = name.substr(page_name.size() + 2);
  const size_t dash = tail.find(L'-');
  // The count must read but is dropped; "4242-7-8" fails here.
  if (dash == std::wstring_view::npos || !number_of(tail.substr(dash + 1))) return std::nullopt;
  return number_of(tail.substr(0, dash));
}

}  // namespace tabulon
