/*
 * Checks that named and numeric references are decoded exactly once and that anything else
 * beginning with "&" comes back unchanged.
 */
#include "engine/html_references.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(HtmlReferences, NamedAndNumericReferencesAreDecodedOnce) {
  EXPECT_EQ(decode_html_references(L"Tom &amp; Jerry"), L"Tom & Jerry");
  // Only one level is decoded: the "amp;" left after the first reference is plain text.
  EXPECT_EQ(decode_html_references(L"&amp;amp;"), L"&amp;");
  EXPECT_EQ(decode_html_references(L"&lt;b&gt;&quot;&apos;"), L"<b>\"'");
  EXPECT_EQ(decode_html_references(L"caf&eacute; &Auml;&szlig;&yuml;&nbsp;"),
            L"caf\u00E9 \u00C4\u00DF\u00FF\u00A0");
  EXPECT_EQ(decode_html_references(L"&euro;&rsquo;&hellip;&mdash;"), L"\u20AC\u2019\u2026\u2014");
  EXPECT_EQ(decode_html_references(L"&#38;&#x26;&#X2019;&#8217;"), L"&&\u2019\u2019");
  EXPECT_EQ(decode_html_references(L"&#x1F600;"), std::wstring(L"\U0001F600"));
}

TEST(HtmlReferences, WhatIsNoReferenceStaysAsItIs) {
  // "&#12a;" fails because "a" is no decimal digit without "x", and "&verylongname;" is longer
  // than kLongestName, so neither is looked up.
  for (const wchar_t* text : {L"a & b", L"&amp", L"&;", L"&unknown;", L"&#;", L"&#x;", L"&#12a;",
                              L"&verylongname;", L"tail &", L"&&amp"})
    EXPECT_EQ(decode_html_references(text), text) << text;
  // Numbers that are no character stand for the replacement character.
  EXPECT_EQ(decode_html_references(L"&#0;&#xD800;&#1114112;&#99999999999999999999;"),
            L"\uFFFD\uFFFD\uFFFD\uFFFD");
}

}  // namespace
}  // namespace tabulon
