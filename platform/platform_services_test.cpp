// The small operating-system services: program folder, current directory,
// file times.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/wide_string.h"
#include "platform/current_dir.h"
#include "platform/file_time.h"
#include "platform/program_folder.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

// The size check rules out a bare "/", which would pass both the first and the last test with a
// single character.
TEST(PlatformServices, ProgramFolderIsAbsoluteAndEndsInSeparator) {
  const std::wstring folder = program_folder();
  ASSERT_GE(folder.size(), 2u);
  EXPECT_EQ(folder.front(), L'/');
  EXPECT_EQ(folder.back(), L'/');
}

// The changed directory is process-wide, so the test ends by setting back the one it started in.
TEST(PlatformServices, CurrentDirectoryRoundTrip) {
  const std::wstring before = current_directory();
  ASSERT_FALSE(before.empty());
  testing::temp_dir dir;
  const auto target = dir.mkdir("\xC3\xA9t\xC3\xA9");
  ASSERT_TRUE(set_current_directory(from_native(target.string())));
  // The result is compared with the canonical path, since current_directory reports the resolved
  // folder and the temporary folder may be reached through a link.
  EXPECT_EQ(current_directory(), from_native(std::filesystem::canonical(target).string()));
  // A folder that does not exist makes set_current_directory return false.
  EXPECT_FALSE(set_current_directory(from_native((dir.path() / "missing").string())));
  ASSERT_TRUE(set_current_directory(before));
}

TEST(PlatformServices, FileTimeScale) {
  EXPECT_EQ(file_time_from_unix(0), file_time_unix_epoch);
  // File time counts 100-nanosecond ticks, so one second adds 10000000 and 500 ns adds 5.
  EXPECT_EQ(file_time_from_unix(1, 500), file_time_unix_epoch + 10000000 + 5);
  EXPECT_EQ(unix_seconds_from_file_time(file_time_from_unix(1700000000, 999999999)), 1700000000);
  // One tick before the epoch gives -1, not 0, so the conversion rounds down.
  EXPECT_EQ(unix_seconds_from_file_time(file_time_unix_epoch - 1), -1);  // before 1970
  // File time zero lies 11644473600 seconds before the Unix epoch.
  EXPECT_EQ(unix_seconds_from_file_time(0), -11644473600LL);
}

TEST(PlatformServices, FileTimeLocalFieldsRoundTrip) {
#ifdef _WIN32
  GTEST_SKIP() << "the zone is set through the POSIX TZ rule";
#else
  // A fixed zone with daylight saving makes the result independent of the machine.
  const char* old_tz = std::getenv("TZ");
  // The value is copied because setenv may overwrite the text that getenv pointed to.
  const std::string saved = old_tz ? old_tz : "";
  // In a POSIX TZ rule the sign is inverted, so "-1" means one hour east of UTC.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  // tzset makes the C library read TZ again before any local conversion.
  tzset();
  const int64_t summer = file_time_from_unix(1689436800, 123456700);  // 2023-07-15 16:00 UTC
  int32_t ms = -1;
  const auto f = local_fields_of_file_time(summer, &ms);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->year, 2023);
  EXPECT_EQ(f->month, 7);
  EXPECT_EQ(f->day, 15);
  EXPECT_EQ(f->hour, 18);  // UTC+2 in summer
  EXPECT_EQ(ms, 123);
  // The fields keep no fraction of a second (123456700 ns comes back only as ms = 123), so the
  // round trip returns the whole second.
  EXPECT_EQ(file_time_of_local_fields(*f), file_time_from_unix(1689436800));
  const auto winter = local_fields_of_file_time(file_time_from_unix(1673798400));  // 2023-01-15
  ASSERT_TRUE(winter);
  EXPECT_EQ(winter->hour, 17);  // UTC+1
  // The old zone is put back, or TZ unset, so later tests see the machine's own zone.
  if (old_tz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
#endif
}

}  // namespace
}  // namespace tabulon
