// Configurations read and written back must give the files that earlier
// versions of the reader and writer wrote, byte for byte, and the same
// warnings (tests/config_round_trip/README.md).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/config_file.h"
#include "base/wide_string.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::temp_dir;
using testing::wide;

const fs::path kCases = fs::path(TABULON_SOURCE_DIR) / "tests" / "config_round_trip";

// The warnings of reading, one a line, with the program folder left out.
std::string warning_lines(const config_status& read, const std::wstring& program_folder) {
  std::string lines;
  for (std::wstring line : read.warnings) {
    if (line.rfind(L"\"" + program_folder, 0) == 0) line.erase(1, program_folder.size());
    lines += wide_to_utf8(line) + "\n";
  }
  return lines;
}

TEST(ConfigRoundTrip, EveryKeyOlderKeysBadValuesAndNoFileWriteWhatTheyAlwaysWrote) {
  for (const std::string name : {"every_key", "older_keys", "bad_values", "missing"}) {
    SCOPED_TRACE(name);
    temp_dir dir;
    fs::copy_file(kCases / "general.init", dir.path() / "general.init");
    if (fs::exists(kCases / (name + ".init")))
      fs::copy_file(kCases / (name + ".init"), dir.path() / (name + ".init"));
    const config_context context{wide(dir.path()) + L"/", L"/start/here"};
    build_settings settings;
    ini_store store;
    const config_status read =
        read_configuration(settings, store, utf8_to_wide(name) + L".init", context);
    EXPECT_EQ(read.ok(), name != "missing");
    config_write_extras extras;
    extras.interface_font = font_record{L"DejaVu Sans", -13, 700, 1, 0, 0};
    extras.placement = window_placement_record{0, 1, -1, -1, -1, -1, 10, 20, 810, 620};
    const config_status written =
        write_configuration(settings, store, L"written.init", context, extras);
    ASSERT_TRUE(written.ok()) << wide_to_utf8(written.message());

    const fs::path expected = kCases / (name + ".expected");
    EXPECT_EQ(warning_lines(read, context.program_folder), read_bytes(expected / "warnings.txt"));
    for (const char* file : {"written.init", "general.init", "font.init"})
      EXPECT_EQ(read_bytes(dir.path() / file), read_bytes(expected / file)) << file;
  }
}

// Each of the three files is written even when another cannot be, and the
// one status names the first that failed, the main file first.
TEST(ConfigRoundTrip, WritingReportsTheFirstFileThatFailed) {
  temp_dir dir;
  const config_context context{wide(dir.path()) + L"/", L"/start/here"};
  build_settings settings;
  ini_store store;
  read_configuration(settings, store, L"absent.init", context);
  config_write_extras extras;
  extras.interface_font = font_record{L"Arial", -13, 400, 0, 0, 0};

  // A folder in the way of a file makes its save fail.
  const auto fails_on = [&](const char* file) {
    const config_status written =
        write_configuration(settings, store, L"main.init", context, extras);
    return !written.ok() && written.message().find(utf8_to_wide(file)) != std::wstring::npos;
  };
  dir.mkdir("font.init/blocked");
  EXPECT_TRUE(fails_on("font.init"));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "main.init"));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "general.init"));

  fs::remove(dir.path() / "general.init");
  dir.mkdir("general.init/blocked");
  EXPECT_TRUE(fails_on("general.init"));

  fs::remove(dir.path() / "main.init");
  dir.mkdir("main.init/blocked");
  EXPECT_TRUE(fails_on("main.init"));
}

}  // namespace
}  // namespace tabulon
