/*
 * Checks that parse_sort_type maps each text to its kind and direction, including unknown and
 * lower-case letters, a missing or odd second character and trailing text, and that what
 * format_sort_type writes for kinds 0 to 7 parses back unchanged.
 */
#include "engine/sort_spec.h"

#include <gtest/gtest.h>

#include "base/build_settings.h"

namespace tabulon {
namespace {

TEST(SortSpec, LetterGivesTypeAndSecondCharacterTheDirection) {
  // The kinds run 0 to 7 in the letter order N, S, E, D, R, A, U, V. A lone "=" is read as the
  // type letter, so it means by name.
  const struct {
    const wchar_t* text;
    int32_t kind;
    int32_t descending;
  } cases[] = {
      {L"N+", 0, 0}, {L"S-", 1, 1}, {L"E+", 2, 0}, {L"D-", 3, 1}, {L"R+", 4, 0},
      {L"A-", 5, 1}, {L"U+", 6, 0}, {L"S=", 6, 0}, {L"D?", 3, 0}, {L"X-", 0, 1},
      {L"s-", 0, 1}, {L"S", 1, 0},  {L"", 0, 0},   {L"=", 0, 0},  {L"N-extra", 0, 1},
      {L"V+", 7, 0}, {L"V-", 7, 1}, {L"V=", 6, 0}, {L"v-", 0, 1}, {L"W+", 0, 0},
  };
  for (const auto& c : cases) {
    const sort_spec spec = parse_sort_type(c.text);
    EXPECT_EQ(spec.kind, c.kind) << c.text;
    EXPECT_EQ(spec.descending, c.descending) << c.text;
  }
}

TEST(SortSpec, FormatReadsBack) {
  for (int32_t kind = 0; kind < 8; ++kind) {
    for (bool descending : {false, true}) {
      const sort_spec spec = parse_sort_type(format_sort_type(kind, descending));
      EXPECT_EQ(spec.kind, kind);
      EXPECT_EQ(spec.descending, descending ? 1 : 0);
    }
  }
  EXPECT_EQ(format_sort_type(42, false), L"N+");
  EXPECT_EQ(format_sort_type(sort_by_version, true), L"V-");
}

}  // namespace
}  // namespace tabulon
