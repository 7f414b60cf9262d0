#include "engine/folder_gate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/wide_string.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

namespace fs = std::filesystem;
using testing::wide;

// The item named `name` in the listing of `folder`.
dir_item item_named(const dir_listing& listing, std::wstring_view name) {
  for (const dir_item& item : listing)
    if (item.name == name) return item;
  ADD_FAILURE() << "no item " << to_native(name);
  return {};
}

#ifndef _WIN32
// A tree with links that stay inside it, lead out of it, back up it, and
// into /proc: only the ones inside are admitted, and each folder is
// entered once, whichever way reaches it first.
TEST(FolderGate, LinksAreFollowedOnlyInsideTheTreeAndEachFolderOnce) {
  testing::temp_dir dir;
  const fs::path tree = dir.mkdir("tree");
  dir.mkdir("tree/a/deep");
  dir.mkdir("outside/secret");
  fs::create_symlink("a/deep", tree / "to_deep");
  fs::create_symlink(dir.path() / "tree" / "a", tree / "absolute_a");
  fs::create_symlink(dir.path() / "outside" / "secret", tree / "out");
  fs::create_symlink("../outside", tree / "up_out");
  fs::create_symlink(".", tree / "self");
  fs::create_symlink("/proc/self", tree / "proc");

  open_folder root;
  ASSERT_TRUE(root.open(wide(tree)));
  const dir_listing listing = root.read_entries();
  folder_gate gate;
  gate.start(root.identity(), false);
  ASSERT_TRUE(gate.enter(root, {}));

  auto admitted = [&](std::wstring_view name) {
    const dir_item item = item_named(listing, name);
    open_folder opened;
    const bool in = gate.admits(root, item, wide(tree) + L"/" + std::wstring(name), &opened);
    EXPECT_EQ(opened.is_open(), in && item.is_link) << to_native(name);
    return in;
  };
  EXPECT_TRUE(admitted(L"a"));
  EXPECT_TRUE(admitted(L"to_deep"));
  EXPECT_TRUE(admitted(L"absolute_a"));
  EXPECT_TRUE(admitted(L"self"));  // inside, and already read: entering it adds nothing
  EXPECT_FALSE(admitted(L"out"));
  EXPECT_FALSE(admitted(L"up_out"));
  EXPECT_FALSE(admitted(L"proc"));

  // "a" through its link first, then the folder itself: read once.
  open_folder a;
  ASSERT_TRUE(a.open_child(root, L"absolute_a", {}, true));
  EXPECT_TRUE(gate.enter(a, item_named(listing, L"absolute_a").identity));
  open_folder again;
  ASSERT_TRUE(again.open_child(root, L"a", {}));
  EXPECT_FALSE(gate.enter(again, item_named(listing, L"a").identity));
  EXPECT_TRUE(gate.was_read(again.identity()));
  open_folder self;
  ASSERT_TRUE(self.open_child(root, L"self", {}, true));
  EXPECT_FALSE(gate.enter(self, item_named(listing, L"self").identity));

  // With links allowed out of the tree they are followed, still once each.
  folder_gate open_gate;
  open_gate.start(root.identity(), true);
  EXPECT_TRUE(open_gate.admits(root, item_named(listing, L"out"), wide(tree / "out")));
}

// A folder that is swapped for another (here: a link to a folder outside)
// after its parent was listed is not entered.
TEST(FolderGate, AFolderSwappedAfterTheListingIsNotEntered) {
  testing::temp_dir dir;
  const fs::path tree = dir.mkdir("tree");
  dir.mkdir("tree/sub");
  dir.mkdir("outside");
  open_folder root;
  ASSERT_TRUE(root.open(wide(tree)));
  const dir_listing listing = root.read_entries();
  const dir_item sub = item_named(listing, L"sub");
  EXPECT_FALSE(sub.is_link);
  fs::rename(tree / "sub", tree / "moved");
  fs::create_symlink(dir.path() / "outside", tree / "sub");

  folder_gate gate;
  gate.start(root.identity(), false);
  // Opened relative to its parent, a folder listed as one does not follow a link...
  open_folder child;
  EXPECT_FALSE(child.open_child(root, L"sub", {}));
  // ...and opened by its path, it is not the folder the listing named.
  ASSERT_TRUE(child.open(wide(tree / "sub")));
  EXPECT_FALSE(gate.enter(child, sub.identity));
}

TEST(FolderGate, ListingsTellLinksAndTheFoldersTheyReach) {
  testing::temp_dir dir;
  const fs::path tree = dir.mkdir("tree");
  dir.mkdir("tree/real");
  dir.write("tree/file.txt", "x");
  fs::create_symlink("real", tree / "link");
  fs::create_symlink("file.txt", tree / "file_link");
  open_folder root;
  ASSERT_TRUE(root.open(wide(tree)));
  const dir_listing listing = root.read_entries();
  const dir_item real = item_named(listing, L"real"), link = item_named(listing, L"link");
  EXPECT_TRUE(real.is_folder && !real.is_link && real.identity.known());
  EXPECT_TRUE(link.is_folder && link.is_link);
  EXPECT_EQ(link.identity, real.identity);
  EXPECT_TRUE(item_named(listing, L"file_link").is_link);
  EXPECT_FALSE(item_named(listing, L"file.txt").is_link);
  EXPECT_EQ(item_named(listing, L"file_link").size, 1);

  open_folder real_open;
  ASSERT_TRUE(real_open.open(wide(tree / "real")));
  EXPECT_TRUE(real_open.lies_within(root.identity()));
  EXPECT_TRUE(root.lies_within(root.identity()));
  EXPECT_FALSE(root.lies_within(real_open.identity()));
}
#endif

}  // namespace
}  // namespace tabulon
