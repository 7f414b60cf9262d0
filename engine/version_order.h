#pragma once
// Version order: the order of the "V" sort type, in which a download folder
// lists app-1.9.tar.gz before app-1.10.tar.gz.
//
// Two names are compared from the left. A run of ASCII digits in both names
// at the same place compares as a number, of any length (the digits are
// compared, never converted, so a run longer than 64 bits is still exact);
// everything else compares character by character by code value, as the
// name sort compares. A name that ends where the other goes on sorts first.
// Runs that differ only in leading zeros ("7" and "007") are equal as
// numbers; names equal in this way are then ordered as the name sort orders
// them, so the order is total over distinct names.

#include <string_view>

namespace tabulon {

// Negative when `a` goes before `b`, positive when after, 0 only when the
// two texts are equal.
int compare_as_versions(std::wstring_view a, std::wstring_view b);

}  // namespace tabulon
