#include "engine/version_order.h"

namespace tabulon {

namespace {

bool is_digit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

// The run of digits that starts at `at`, without its leading zeros; `at`
// moves past the run.
std::wstring_view number_at(std::wstring_view text, size_t& at) {
  size_t start = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  while (start + 1 < at && text[start] == L'0') ++start;
  return text.substr(start, at - start);
}

}  // namespace

int compare_as_versions(std::wstring_view a, std::wstring_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      const std::wstring_view x = number_at(a, i);
      const std::wstring_view y = number_at(b, j);
      // Without leading zeros, the longer number is the larger; numbers of
      // one length compare digit by digit.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int c = x.compare(y); c != 0) return c < 0 ? -1 : 1;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  // Equal as versions ("A01" and "A1"): the name sort decides.
  const int c = a.compare(b);
  return (c > 0) - (c < 0);
}

}  // namespace tabulon
