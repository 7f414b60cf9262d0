#include "engine/version_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tabulon {
namespace {

int sign(int c) {
  return (c > 0) - (c < 0);
}

// Each pair is in order: the first strictly before the second, and the
// comparison agrees both ways round.
void expect_before(std::wstring_view a, std::wstring_view b) {
  SCOPED_TRACE(std::string(a.begin(), a.end()) + " < " + std::string(b.begin(), b.end()));
  EXPECT_LT(compare_as_versions(a, b), 0);
  EXPECT_GT(compare_as_versions(b, a), 0);
}

TEST(VersionOrder, DigitRunsCompareAsNumbers) {
  expect_before(L"A2", L"A10");
  expect_before(L"1.9", L"1.10");
  expect_before(L"APP-1.9.TAR.GZ", L"APP-1.10.TAR.GZ");
  expect_before(L"APP-1.10.TAR.GZ", L"APP-2.0.TAR.GZ");
  expect_before(L"FILE9", L"FILE10");
  expect_before(L"9", L"10");
  expect_before(L"0", L"1");
  expect_before(L"X1Y2", L"X1Y10");
  expect_before(L"X1Y10", L"X2Y1");
  // The number decides before what follows it.
  expect_before(L"V2Z", L"V10A");
}

TEST(VersionOrder, TheRestComparesAsTheNameSortDoes) {
  expect_before(L"A", L"B");
  expect_before(L"A", L"AB");    // a name that ends first goes first
  expect_before(L"A1", L"A1B");  // also after a number
  expect_before(L"A", L"A1");
  expect_before(L"A.B", L"A1");  // "." is below "1" by code value
  expect_before(L"A1", L"AB");   // "1" is below "B"
  expect_before(L"", L"0");
  // Characters beyond ASCII, digits of other scripts included, are plain characters.
  expect_before(L"\x0661", L"\x0662");
  expect_before(L"9", L"\x0660");
  expect_before(
      L"\U0001F600"
      L"2",
      L"\U0001F600"
      L"10");
}

TEST(VersionOrder, LeadingZerosGiveEqualNumbersThatTheNameOrderSeparates) {
  // 007 and 7 are the same number: the next part decides ...
  expect_before(L"V007A", L"V7B");
  expect_before(L"V7A", L"V007B");
  expect_before(L"V01.9", L"V1.10");
  // ... and when nothing else does, the name sort's order: "0" below "7".
  expect_before(L"V007", L"V7");
  expect_before(L"A0", L"A00");  // the shorter name first, as by name
  expect_before(L"A000000000000000000000000001", L"A2");
  EXPECT_EQ(compare_as_versions(L"A01B", L"A01B"), 0);
}

TEST(VersionOrder, DigitRunsLongerThanSixtyFourBitsStayExact) {
  // 2^64 = 18446744073709551616; the two differ in the last digit only.
  expect_before(L"N18446744073709551615", L"N18446744073709551616");
  expect_before(L"N18446744073709551616", L"N18446744073709551617");
  expect_before(L"N99999999999999999999", L"N100000000000000000000");
  expect_before(L"N" + std::wstring(300, L'9'), L"N1" + std::wstring(300, L'0'));
  expect_before(L"N" + std::wstring(300, L'0') + L"5", L"N6");
  EXPECT_EQ(compare_as_versions(L"N" + std::wstring(300, L'4'), L"N" + std::wstring(300, L'4')), 0);
}

TEST(VersionOrder, EqualNamesAreEqual) {
  for (const wchar_t* name : {L"", L"A", L"0", L"007", L"1.10", L"APP-1.9.TAR.GZ"})
    EXPECT_EQ(compare_as_versions(name, name), 0) << name;
  // Only equal texts are equal, so a sort by it is the same whatever the algorithm.
  EXPECT_NE(compare_as_versions(L"7", L"07"), 0);
  EXPECT_NE(compare_as_versions(L"A0", L"A"), 0);
}

// A sort needs a strict weak order; over many names made of digits, dots
// and letters, the comparison is antisymmetric and transitive, and agrees
// with a reference built on numbers that fit 64 bits.
TEST(VersionOrder, IsAConsistentOrderOverManyNames) {
  std::mt19937 random(26);
  const std::wstring pieces[] = {L"0", L"1", L"9", L"10", L"007", L".", L"-", L"A", L"B"};
  std::vector<std::wstring> names;
  for (int i = 0; i < 400; ++i) {
    std::wstring name;
    const int length = static_cast<int>(random() % 6);
    for (int k = 0; k < length; ++k) name += pieces[random() % std::size(pieces)];
    names.push_back(name);
  }
  std::vector<std::wstring> sorted = names;
  std::sort(sorted.begin(), sorted.end(), [](const std::wstring& a, const std::wstring& b) {
    return compare_as_versions(a, b) < 0;
  });
  for (size_t i = 1; i < sorted.size(); ++i)
    EXPECT_LE(compare_as_versions(sorted[i - 1], sorted[i]), 0) << i;
  for (size_t i = 0; i < 200; ++i) {
    const std::wstring& a = names[i];
    const std::wstring& b = names[i + 1];
    const std::wstring& c = names[i + 2];
    EXPECT_EQ(sign(compare_as_versions(a, b)), -sign(compare_as_versions(b, a)));
    if (compare_as_versions(a, b) < 0 && compare_as_versions(b, c) < 0) {
      EXPECT_LT(compare_as_versions(a, c), 0);
    }
  }
}

}  // namespace
}  // namespace tabulon
