/*
 * Tests that pages handed to the page writer reach the disk and that finish() returns one outcome
 * per page, in the order they were handed in, with a failure standing in the place of a page that
 * cannot be written. Pages still waiting when the writer is destroyed are written too. The fixture
 * makes folders inside a temporary directory and opens them, so each write can carry an open
 * folder whose identity the writer's callback reports.
 */
#include "engine/page_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "base/wide_string.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

using testing::wide;

class PageWriter : public ::testing::Test {
 protected:
  // Makes the subfolder and opens it; a failed open is recorded as a test failure, but the
  // unopened folder is still returned.
  open_folder folder(const std::string& name) {
    dir.mkdir(name);
    open_folder f;
    EXPECT_TRUE(f.open(wide(dir.path() / name)));
    return f;
  }
  std::wstring page(const std::string& relative) { return wide(dir.path() / relative); }
  testing::temp_dir dir;
};

TEST_F(PageWriter, WritesEveryPageAndGivesTheOutcomesInTheOrderHandedIn) {
  std::vector<folder_identity> told;
  std::vector<folder_identity> expected;
  {
    // The callback only records identities; they are compared after the block, so anything
    // reported up to the writer's destruction counts.
    page_writer writer([&](const folder_identity& id) { told.push_back(id); });
    for (int i = 0; i < 150; ++i) {  // more than wait at once
      const std::string name = "f" + std::to_string(i);
      open_folder f = folder(name);
      expected.push_back(f.identity());
      writer.write(page(name + "/index.html"), {"<p>", std::to_string(i), "</p>"}, std::move(f));
    }
    // A page that cannot be written takes its place among the others.
    dir.mkdir("blocked/index.html");
    // The page's path is now a folder, so its write fails, yet its identity is still expected from
    // the callback.
    open_folder blocked = folder("blocked");
    expected.push_back(blocked.identity());
    writer.write(page("blocked/index.html"), {"x"}, std::move(blocked));
    writer.write(page("last.html"), {"last"}, open_folder());

    // 150 numbered pages, the blocked one and last.html give 152 outcomes.
    const std::vector<page_writer::outcome> outcomes = writer.finish();
    ASSERT_EQ(outcomes.size(), 152u);
    for (int i = 0; i < 150; ++i) {
      const std::string name = "f" + std::to_string(i) + "/index.html";
      EXPECT_EQ(outcomes[i].path, page(name));
      EXPECT_TRUE(outcomes[i].result) << name;
      EXPECT_EQ(testing::read_bytes(dir.path() / name), "<p>" + std::to_string(i) + "</p>");
    }
    EXPECT_FALSE(outcomes[150].result);
    EXPECT_NE(outcomes[150].result.message().find(L"blocked/index.html"), std::wstring::npos)
        << wide_to_utf8(outcomes[150].result.message());
    EXPECT_TRUE(outcomes[151].result);
    EXPECT_TRUE(writer.finish().empty());  // each outcome is given once
  }
  expected.push_back(folder_identity{});  // the page handed in without a folder
  EXPECT_EQ(told, expected);
}

TEST_F(PageWriter, PagesLeftWhenItIsDestroyedAreWrittenAll) {
  {
    // Destroyed at the end of the block without finish(): every 100000-byte page must still be
    // complete on disk afterwards.
    page_writer writer;
    for (int i = 0; i < 20; ++i)
      writer.write(page("p" + std::to_string(i) + ".html"), {std::string(100000, 'x')},
                   open_folder());
  }
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(testing::read_bytes(dir.path() / ("p" + std::to_string(i) + ".html")).size(),
              100000u);
}

}  // namespace
}  // namespace tabulon
