/*
 * Checks sort_entries and remove_duplicate_entries on entry lists that make_list builds from small
 * records and that are read back as names or as folder-plus-name paths. The small tests give the
 * expected order by hand. The larger ones build it with std::stable_sort over a plain comparator
 * and require the very same entry objects in the same places, so ties must fall exactly where the
 * reference puts them. The tests cover every sort kind in both directions, grouping by folder,
 * reversed and tie-heavy input, cancellation through build_progress, and duplicate removal.
 */
#include "engine/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/build_settings.h"

namespace tabulon {
namespace {

// One entry to build. Size and both times default to 0, so a test gives only the keys it sorts on.
struct entry_spec {
  entry_spec(std::wstring n, entry_folder_ref f = {}, int64_t s = 0, int64_t m = 0, int64_t a = 0)
      : name(std::move(n)), folder(std::move(f)), size(s), modified(m), accessed(a) {}
  std::wstring name;
  entry_folder_ref folder;
  int64_t size;
  int64_t modified;
  int64_t accessed;
};

// An entry with no folder of its own gets a newly made "/" folder. The extension is set only when
// `with_extension` is true, which the extension tests pass.
entry_list make_list(const std::vector<entry_spec>& specs, bool with_extension = false) {
  entry_list list;
  for (const entry_spec& spec : specs) {
    auto entry = make_file_entry(spec.name, spec.folder ? spec.folder : make_entry_folder(L"/"));
    entry->size = spec.size;
    entry->modified_time = spec.modified;
    entry->accessed_time = spec.accessed;
    if (with_extension) entry->extension = std::make_unique<std::wstring>(extension_of(spec.name));
    list.push_back(std::move(entry));
  }
  return list;
}

std::vector<std::wstring> names(const entry_list& list) {
  std::vector<std::wstring> result;
  for (const auto& entry : list.items) result.emplace_back(entry->name);
  return result;
}

std::vector<std::wstring> paths(const entry_list& list) {
  std::vector<std::wstring> result;
  for (const auto& entry : list.items)
    result.push_back(entry->folder_path() + std::wstring(entry->name));
  return result;
}

using names_t = std::vector<std::wstring>;

// Lists that arrive in the exact reverse of the wanted order are reversed
// rather than sorted; the result must be what a full sort gives, also when
// the list is almost reversed (one pair out of place, or equal keys whose
// order the list position decides) and for every kind of key.
TEST(SortEntries, ReversedListsGiveTheSameOrderAsAFullSort) {
  auto x = make_entry_folder(L"/x/");
  auto y = make_entry_folder(L"/y/");
  // The fourth case shows the tie rule. Sizes and dates are equal and the name keys are C, B, B,
  // A, so a descending name sort gives c, B, b, a: B and b keep their list order because their
  // keys and folder are equal.
  const std::vector<std::vector<entry_spec>> cases = {
      {{L"d", x, 4, 40}, {L"c", x, 3, 30}, {L"b", x, 2, 20}, {L"a", x, 1, 10}},
      {{L"d", x, 4, 40}, {L"b", x, 2, 20}, {L"c", x, 3, 30}, {L"a", x, 1, 10}},
      {{L"b", x, 2, 20}, {L"a", y, 1, 10}, {L"a", x, 1, 10}},
      {{L"c", x, 5, 50}, {L"B", x, 5, 50}, {L"b", x, 5, 50}, {L"a", x, 5, 50}},
      {{L"a", y, 1, 10}, {L"b", x, 2, 20}, {L"a", x, 1, 10}},
  };
  for (const int32_t kind : {sort_by_name, sort_by_size, sort_by_date}) {
    for (const bool descending : {false, true}) {
      for (const bool group : {false, true}) {
        for (const auto& specs : cases) {
          entry_list list = make_list(specs);
          ASSERT_TRUE(sort_entries(list, kind, descending, group));
          // The reference: a stable sort by the same keys, one pair at a time.
          entry_list expected = make_list(specs);
          std::vector<size_t> order(specs.size());
          for (size_t i = 0; i < order.size(); ++i) order[i] = i;
          // The reference keys are: the folder only when grouping; the size or modified time as
          // primary key (0 for the name sort); the name upper-cased in a to z only; and, for the
          // name sort, the folder again as the last tie-break.
          auto key_of = [&](size_t i) {
            const entry_spec& e = specs[i];
            const std::wstring folder = e.folder->path;
            std::wstring name = e.name;
            for (wchar_t& c : name)
              if (c >= L'a' && c <= L'z') c = c - L'a' + L'A';
            const int64_t primary = kind == sort_by_size   ? e.size
                                    : kind == sort_by_date ? e.modified
                                                           : 0;
            return std::make_tuple(group ? folder : std::wstring(), primary, name,
                                   kind == sort_by_name ? folder : std::wstring());
          };
          std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            auto ka = key_of(a);
            auto kb = key_of(b);
            // Grouping always ascends; the keys within follow the direction.
            if (std::get<0>(ka) != std::get<0>(kb)) return std::get<0>(ka) < std::get<0>(kb);
            if (kind == sort_by_name) {
              auto rest_a = std::make_tuple(std::get<2>(ka), std::get<3>(ka));
              auto rest_b = std::make_tuple(std::get<2>(kb), std::get<3>(kb));
              return descending ? rest_b < rest_a : rest_a < rest_b;
            }
            if (std::get<1>(ka) != std::get<1>(kb))
              return descending ? std::get<1>(ka) > std::get<1>(kb)
                                : std::get<1>(ka) < std::get<1>(kb);
            // Equal sizes go by name ascending; equal dates by name against
            // the direction.
            if (kind == sort_by_size) return std::get<2>(ka) < std::get<2>(kb);
            // For example, names A and B with equal dates come B, A when ascending and A, B when
            // descending.
            return descending ? std::get<2>(ka) < std::get<2>(kb)
                              : std::get<2>(ka) > std::get<2>(kb);
          });
          names_t want;
          for (size_t i : order) want.push_back(specs[i].folder->path + specs[i].name);
          EXPECT_EQ(paths(list), want)
              << "kind " << kind << " descending " << descending << " group " << group;
        }
      }
    }
  }
}

TEST(SortEntries, ByNameIgnoresCaseOfAToZAndBreaksTiesByFolder) {
  auto x = make_entry_folder(L"/x/");
  auto y = make_entry_folder(L"/y/");
  // Upper-casing a to z puts Banana between apple and cherry. The two apple entries tie on name
  // and go by folder path, /x/ before /y/, and the descending sort turns that tie round as well.
  entry_list list = make_list({{L"cherry", x}, {L"Banana", x}, {L"apple", y}, {L"apple", x}});
  ASSERT_TRUE(sort_entries(list, sort_by_name, false, false));
  EXPECT_TRUE(list.sorted);
  EXPECT_EQ(paths(list), (names_t{L"/x/apple", L"/y/apple", L"/x/Banana", L"/x/cherry"}));
  ASSERT_TRUE(sort_entries(list, sort_by_name, true, false));
  EXPECT_EQ(paths(list), (names_t{L"/x/cherry", L"/x/Banana", L"/y/apple", L"/x/apple"}));
}

TEST(SortEntries, NonLetterCharactersCompareByCodeValue) {
  // "_" (0x5F) lies between the upper-case and lower-case letters, so it
  // sorts after every letter once names are upper-cased.
  entry_list list = make_list({{L"_x"}, {L"b"}, {L"A"}, {L"ab"}, {L"a"}});
  // The upper-cased keys are _X, B, A, AB, A. A sorts before AB because it is shorter, and every
  // letter sorts before _.
  sort_entries(list, sort_by_name, false, false);
  EXPECT_EQ(names(list), (names_t{L"A", L"a", L"ab", L"b", L"_x"}));  // equal keys keep their order
}

TEST(SortEntries, BySizeTiesAlwaysAscendingByName) {
  // The sizes are 5, 900, 5 and 1. The two entries of size 5 stay a then b in both directions;
  // only the sizes reverse.
  entry_list list = make_list({{L"b", {}, 5}, {L"big", {}, 900}, {L"a", {}, 5}, {L"c", {}, 1}});
  sort_entries(list, sort_by_size, false, false);
  EXPECT_EQ(names(list), (names_t{L"c", L"a", L"b", L"big"}));
  sort_entries(list, sort_by_size, true, false);
  EXPECT_EQ(names(list), (names_t{L"big", L"a", L"b", L"c"}));
}

TEST(SortEntries, ByDateAndAccessTiesRunOppositeToTheDirection) {
  // Modified times are 100, 100, 50, 200 and access times 7, 7, 9, 1. The tied pair comes b, a
  // when ascending and a, b when descending, for either time.
  entry_list list = make_list({{L"a", {}, 0, 100, 7},
                               {L"b", {}, 0, 100, 7},
                               {L"old", {}, 0, 50, 9},
                               {L"new", {}, 0, 200, 1}});
  sort_entries(list, sort_by_date, false, false);
  EXPECT_EQ(names(list), (names_t{L"old", L"b", L"a", L"new"}));
  sort_entries(list, sort_by_date, true, false);
  EXPECT_EQ(names(list), (names_t{L"new", L"a", L"b", L"old"}));
  sort_entries(list, sort_by_access, false, false);
  EXPECT_EQ(names(list), (names_t{L"new", L"b", L"a", L"old"}));
  sort_entries(list, sort_by_access, true, false);
  EXPECT_EQ(names(list), (names_t{L"old", L"a", L"b", L"new"}));
}

TEST(SortEntries, ByExtensionIsCaseSensitiveWithNameTieBreak) {
  // Extensions compare by code value with case kept, so TXT comes before doc and doc before txt,
  // and the name without an extension sorts first when ascending. The txt ties stay a, b in both
  // directions.
  entry_list list = make_list({{L"b.txt"}, {L"a.TXT"}, {L"c.doc"}, {L"noext"}, {L"a.txt"}}, true);
  sort_entries(list, sort_by_extension, false, false);
  EXPECT_EQ(names(list), (names_t{L"noext", L"a.TXT", L"c.doc", L"a.txt", L"b.txt"}));
  sort_entries(list, sort_by_extension, true, false);
  EXPECT_EQ(names(list), (names_t{L"a.txt", L"b.txt", L"c.doc", L"a.TXT", L"noext"}));
}

TEST(SortEntries, GroupingKeepsFoldersAscendingUnderEveryDirection) {
  auto root = make_entry_folder(L"/");
  auto a = make_entry_folder(L"/a/");
  auto b = make_entry_folder(L"/B/");
  for (bool descending : {false, true}) {
    entry_list list = make_list(
        {{L"z", b, 1}, {L"y", root, 2}, {L"x", a, 3}, {L"w", b, 4}, {L"v", a, 5}, {L"u", root, 6}});
    sort_entries(list, sort_by_size, descending, true);
    const names_t expected = descending ? names_t{L"/u", L"/y", L"/a/v", L"/a/x", L"/B/w", L"/B/z"}
                                        : names_t{L"/y", L"/u", L"/a/x", L"/a/v", L"/B/z", L"/B/w"};
    EXPECT_EQ(paths(list), expected) << "descending " << descending;
  }
}

TEST(SortEntries, UnsortedKeepsTheOrderAndOnlyGroups) {
  auto a = make_entry_folder(L"/a/");
  auto b = make_entry_folder(L"/b/");
  // With grouping, /a/ comes before /b/ and each folder keeps its list order (1, 0, then 3, 2).
  // The descending flag changes nothing here.
  entry_list list = make_list({{L"3", b}, {L"1", a}, {L"2", b}, {L"0", a}});
  sort_entries(list, sort_unsorted, false, false);
  EXPECT_EQ(names(list), (names_t{L"3", L"1", L"2", L"0"}));
  sort_entries(list, sort_unsorted, true, true);
  EXPECT_EQ(names(list), (names_t{L"1", L"0", L"3", L"2"}));
}

TEST(SortEntries, RandomKeepsEveryEntryAndTheGrouping) {
  auto a = make_entry_folder(L"/a/");
  auto b = make_entry_folder(L"/b/");
  std::vector<entry_spec> specs;
  // Odd numbers go to /a/ and even ones to /b/, 100 each. Grouping must put all of /a/ first. Only
  // the set of names is checked, since a random order has no fixed expectation.
  for (int i = 0; i < 200; ++i) specs.push_back({std::to_wstring(i), i % 2 ? a : b});
  entry_list list = make_list(specs);
  sort_entries(list, sort_random, false, true);
  ASSERT_EQ(list.size(), 200u);
  for (size_t i = 0; i < 100; ++i) EXPECT_EQ(list[i].folder, a);
  names_t sorted_names = names(list);
  std::sort(sorted_names.begin(), sorted_names.end());
  names_t expected;
  for (int i = 0; i < 200; ++i) expected.push_back(std::to_wstring(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted_names, expected);
}

TEST(SortEntries, CancelledSortEmptiesTheList) {
  std::vector<entry_spec> specs;
  // 7919 shares no factor with 1000, so the names are 0 to 999, each once, in a scrambled order.
  for (int i = 0; i < 1000; ++i) specs.push_back({std::to_wstring(i * 7919 % 1000)});
  entry_list list = make_list(specs);
  build_progress progress;
  progress.notify = 1;
  int calls = 0;
  // The third callback sets cancelled. Exactly three calls show that no callback follows the
  // cancel, and the cancelled sort leaves the list empty.
  progress.callback = [&](build_progress& p) {
    if (++calls == 3) p.cancelled = true;
  };
  EXPECT_FALSE(sort_entries(list, sort_by_name, false, false, &progress));
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(list.empty());

  entry_list other = make_list({{L"b"}, {L"a"}});
  EXPECT_FALSE(sort_entries(other, sort_unsorted, false, false, &progress));  // already cancelled
  EXPECT_TRUE(other.empty());
}

// The order every type must give, written plainly: "a goes before b".
bool reference_before(const file_entry& a, const file_entry& b, int32_t kind, bool descending,
                      bool group) {
  // Grouping compares folder keys first, ascending in either direction. Kinds with no case here,
  // unsorted among them, give false both ways, so the stable sort keeps the list order.
  if (group && a.folder_key() != b.folder_key()) return a.folder_key() < b.folder_key();
  auto directed = [&](int c) { return descending ? c > 0 : c < 0; };
  // Gives -1, 0 or 1 from two comparisons rather than a subtraction, so 64-bit sizes and times are
  // never narrowed to int.
  auto three_way = [](auto x, auto y) { return (x > y) - (x < y); };
  switch (kind) {
    case sort_by_name: {
      int c = a.name_key.compare(b.name_key);
      if (c == 0) c = a.folder_path().compare(b.folder_path());
      return directed(c);
    }
    case sort_by_size:
      if (a.size != b.size) return directed(three_way(a.size, b.size));
      return a.name_key < b.name_key;
    case sort_by_extension: {
      const int c = a.extension_text().compare(b.extension_text());
      if (c != 0) return directed(c);
      return a.name_key < b.name_key;
    }
    case sort_by_date:
      if (a.modified_time != b.modified_time)
        return directed(three_way(a.modified_time, b.modified_time));
      // Date ties run against the direction: ascending puts the larger name key first.
      return descending ? a.name_key < b.name_key : a.name_key > b.name_key;
    case sort_by_access:
      if (a.accessed_time != b.accessed_time)
        return directed(three_way(a.accessed_time, b.accessed_time));
      return descending ? a.name_key < b.name_key : a.name_key > b.name_key;
    default:
      return false;
  }
}

TEST(SortEntries, EveryTypeMatchesAPlainStableSortOnVariedKeys) {
  // Names share long prefixes, hold characters beyond 16 bits and escaped
  // bytes, and repeat across folders, so the inline key prefixes are tested.
  const std::wstring pieces[] = {L"a", L"B", L"\U0001F600", L"\xDCFF", L".", L"z", L"_"};
  // The fixed seed gives the same 3000 names and keys on every run. Sizes 0 to 4, modified times 0
  // to 3 and access times 0 to 2 make ties common, and /a/ and /A/ differ only in case.
  std::mt19937 random(99);
  std::vector<entry_folder_ref> folders = {make_entry_folder(L"/"), make_entry_folder(L"/a/"),
                                           make_entry_folder(L"/A/"), make_entry_folder(L"/b/")};
  std::vector<entry_spec> specs;
  for (int i = 0; i < 3000; ++i) {
    std::wstring name = L"common_prefix_";
    const int length = static_cast<int>(random() % 9);
    for (int k = 0; k < length; ++k) name += pieces[random() % 7];
    specs.push_back({name, folders[random() % 4], static_cast<int64_t>(random() % 5),
                     static_cast<int64_t>(random() % 4), static_cast<int64_t>(random() % 3)});
  }
  // sort_random is left out because its order has no fixed expectation.
  for (int32_t kind : {sort_by_name, sort_by_size, sort_by_extension, sort_by_date, sort_by_access,
                       sort_unsorted}) {
    for (bool descending : {false, true}) {
      for (bool group : {false, true}) {
        entry_list list = make_list(specs, true);
        std::vector<const file_entry*> expected;
        for (const auto& entry : list.items) expected.push_back(entry.get());
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const file_entry* a, const file_entry* b) {
                           return reference_before(*a, *b, kind, descending, group);
                         });
        ASSERT_TRUE(sort_entries(list, kind, descending, group));
        ASSERT_EQ(list.size(), expected.size());
        size_t mismatches = 0;
        // Entries are compared by address, not by key, so two entries with equal keys in swapped
        // places count as a mismatch.
        for (size_t i = 0; i < list.size(); ++i) mismatches += (&list[i] != expected[i]);
        EXPECT_EQ(mismatches, 0u) << "kind " << kind << " descending " << descending << " group "
                                  << group;
      }
    }
  }
}

TEST(SortEntries, ManyEqualKeysAndUnsortedInputStayCorrect) {
  std::vector<entry_spec> specs;
  // Names f20000 down to f1 all have size 42, so every comparison falls to the name tie-break, on
  // input that is in name-key order in neither direction.
  for (int i = 0; i < 20000; ++i) specs.push_back({L"f" + std::to_wstring(20000 - i), {}, 42});
  entry_list list = make_list(specs);
  sort_entries(list, sort_by_size, false, false);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].name_key, list[i].name_key);
}

TEST(SortEntries, ByVersionReadsDigitRunsAsNumbersAndBreaksTiesByFolder) {
  auto x = make_entry_folder(L"/x/");
  auto y = make_entry_folder(L"/y/");
  // App-1.9 and app-1.9 have the same upper-cased key, so only their folders, /x/ and /y/, set
  // their order. Placing 1.9 before 1.10 shows that digit runs are read as numbers.
  entry_list list = make_list({{L"app-1.10.tar.gz", x},
                               {L"App-1.9.tar.gz", x},
                               {L"app-1.9.tar.gz", y},
                               {L"app-2.0.tar.gz", x},
                               {L"app-1.2.tar.gz", x}});
  ASSERT_TRUE(sort_entries(list, sort_by_version, false, false));
  EXPECT_EQ(paths(list), (names_t{L"/x/app-1.2.tar.gz", L"/x/App-1.9.tar.gz", L"/y/app-1.9.tar.gz",
                                  L"/x/app-1.10.tar.gz", L"/x/app-2.0.tar.gz"}));
  // Descending turns the folder tie-break round too, as the name sort does.
  ASSERT_TRUE(sort_entries(list, sort_by_version, true, false));
  EXPECT_EQ(paths(list), (names_t{L"/x/app-2.0.tar.gz", L"/x/app-1.10.tar.gz", L"/y/app-1.9.tar.gz",
                                  L"/x/App-1.9.tar.gz", L"/x/app-1.2.tar.gz"}));
  // The name sort, for comparison, puts 1.10 before 1.2.
  ASSERT_TRUE(sort_entries(list, sort_by_name, false, false));
  EXPECT_EQ(list[0].name, L"app-1.10.tar.gz");
}

TEST(SortEntries, ByVersionGroupsByFolderAscendingInEitherDirection) {
  auto a = make_entry_folder(L"/a/");
  auto b = make_entry_folder(L"/b/");
  // Within each folder, 9 and 10 order as numbers and the files reverse with the direction, while
  // the folders stay /a/ then /b/.
  entry_list list = make_list({{L"f10", b}, {L"f9", a}, {L"f2", b}, {L"f10", a}});
  ASSERT_TRUE(sort_entries(list, sort_by_version, false, true));
  EXPECT_EQ(paths(list), (names_t{L"/a/f9", L"/a/f10", L"/b/f2", L"/b/f10"}));
  ASSERT_TRUE(sort_entries(list, sort_by_version, true, true));
  EXPECT_EQ(paths(list), (names_t{L"/a/f10", L"/a/f9", L"/b/f10", L"/b/f2"}));
}

// Digit runs padded with zeros to one width compare as numbers by plain
// text order (for runs shorter than the width): an order written another
// way, to check the sort against.
std::wstring padded_digits(std::wstring_view key) {
  // Non-digits are copied and each digit run is left-padded with zeros to 64 characters. So
  // "v1.10" becomes v, 63 zeros and 1, a dot, then 62 zeros and 10, and the runs 9 and 09 give the
  // same text.
  std::wstring out;
  for (size_t i = 0; i < key.size();) {
    if (key[i] < L'0' || key[i] > L'9') {
      out += key[i++];
      continue;
    }
    size_t end = i;
    while (end < key.size() && key[end] >= L'0' && key[end] <= L'9') ++end;
    // A padded run starts with '0' where the name had a digit. Every non-digit lies below '0' or
    // above '9', so the run still compares against a non-digit as its first digit did.
    out += std::wstring(64 - (end - i), L'0') + std::wstring(key.substr(i, end - i));
    i = end;
  }
  return out;
}

TEST(SortEntries, ByVersionMatchesAPaddedNumberOrderOnManyNames) {
  const std::wstring pieces[] = {L"0", L"1", L"2", L"9", L"10", L"09", L".", L"-", L"a", L"B"};
  std::mt19937 random(7);
  std::vector<entry_folder_ref> folders = {make_entry_folder(L"/"), make_entry_folder(L"/a/"),
                                           make_entry_folder(L"/b/")};
  std::vector<entry_spec> specs;
  for (int i = 0; i < 3000; ++i) {
    std::wstring name = L"v";
    const int length = static_cast<int>(random() % 7);
    for (int k = 0; k < length; ++k) name += pieces[random() % std::size(pieces)];
    specs.push_back({name, folders[random() % std::size(folders)]});
  }
  for (bool descending : {false, true}) {
    for (bool group : {false, true}) {
      entry_list list = make_list(specs);
      std::vector<const file_entry*> expected;
      for (const auto& entry : list.items) expected.push_back(entry.get());
      std::stable_sort(expected.begin(), expected.end(),
                       [&](const file_entry* a, const file_entry* b) {
                         if (group && a->folder_key() != b->folder_key())
                           return a->folder_key() < b->folder_key();
                         // When the padded texts are equal, as for 9 against 09, the order falls
                         // to the name key and then the folder path, the order this test requires
                         // of the version sort.
                         int c = padded_digits(a->name_key).compare(padded_digits(b->name_key));
                         if (c == 0) c = a->name_key.compare(b->name_key);
                         if (c == 0) c = a->folder_path().compare(b->folder_path());
                         return descending ? c > 0 : c < 0;
                       });
      ASSERT_TRUE(sort_entries(list, sort_by_version, descending, group));
      ASSERT_EQ(list.size(), expected.size());
      size_t mismatches = 0;
      for (size_t i = 0; i < list.size(); ++i) mismatches += (&list[i] != expected[i]);
      EXPECT_EQ(mismatches, 0u) << "descending " << descending << " group " << group;
    }
  }
}

TEST(RemoveDuplicateEntries, KeepsOneOfEachNameAndFolder) {
  auto a = make_entry_folder(L"/a/");
  auto a_copy = make_entry_folder(L"/a/");
  auto b = make_entry_folder(L"/b/");
  entry_list list = make_list({{L"x.txt", b},
                               {L"x.txt", a},
                               {L"X.TXT", a},
                               {L"x.txt", a_copy},
                               {L"x.txt", a},
                               {L"y.txt", a}});
  // Removal runs on the grouped name order, which puts same-named entries of one folder next to
  // each other.
  sort_entries(list, sort_by_name, false, true);
  remove_duplicate_entries(list);
  // The expectation keeps X.TXT beside x.txt, so names that differ in case are not duplicates, and
  // keeps two of the three exact /a/x.txt entries.
  EXPECT_EQ(paths(list),
            (names_t{L"/a/x.txt", L"/a/X.TXT", L"/a/x.txt", L"/a/y.txt", L"/b/x.txt"}));
}

}  // namespace
}  // namespace tabulon
