#include "platform/temporary_name.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(TemporaryName, NamesAreKnownByPageAndWriter) {
  EXPECT_EQ(temporary_name(L"index.html", 4242, 7), L".index.html.4242-7");
  EXPECT_EQ(temporary_owner(L".index.html.4242-7", L"index.html"), 4242u);
  EXPECT_EQ(temporary_owner(temporary_name(L"a.b", 1, 0), L"a.b"), 1u);
  // Another page's, a page of the same beginning, and names that only look so.
  for (const wchar_t* name :
       {L".other.html.4242-7", L".index.htm.4242-7", L".index.html.x-7", L".index.html.4242-",
        L".index.html.4242", L".index.html.-7", L"index.html.4242-7", L".index.html.42 42-7",
        L".index.html.4242-7-8", L".index.html.99999999999999999999-1", L".index.html"})
    EXPECT_FALSE(temporary_owner(name, L"index.html")) << name;
  EXPECT_FALSE(temporary_owner(L"..1-1", L""));
}

TEST(TemporaryName, OnlyFilesOfProcessesThatAreGoneAreAbandoned) {
#ifdef _WIN32
  GTEST_SKIP() << "process ids of this test are POSIX ones";
#else
  EXPECT_TRUE(process_is_running(1));  // init, or the container's first process
  // The largest id a process can have is no process at all here.
  EXPECT_TRUE(is_abandoned_temporary(L".index.html.2147483647-0", L"index.html"));
  EXPECT_FALSE(is_abandoned_temporary(L".index.html.1-0", L"index.html"));
  EXPECT_FALSE(is_abandoned_temporary(L".index.html.2147483647-0", L"other.html"));
#endif
}

}  // namespace
}  // namespace tabulon
