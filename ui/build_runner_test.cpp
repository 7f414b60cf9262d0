/*
 * Tests run_interactive_build against a real folder tree under a temporary directory, covering the
 * path from the build command to the results or deletion dialogs. fake_host stands in for the
 * window. It records messages and results-dialog calls, and answers the copy and delete questions
 * from fields each test sets. It runs the build on a worker thread while during_build reads
 * progress or requests cancellation through the progress_relay. Each test checks the
 * runner_outcome, what the host was shown and what lies on disk, and that the three view settings
 * come back unchanged; the last test checks build_mode_of, after_build_of and result_path_of
 * directly.
 */
#include "ui/build_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

#include "base/wide_string.h"
#include "platform/current_dir.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

using testing::temp_dir;

// Plays the window: records what would be shown and runs the build on a
// thread of its own, as the real dialog does, while `during_build` plays the
// person watching the progress dialog.
class fake_host : public build_runner_host {
 public:
  // One call of show_results: the page the dialog would open on, the page count, and whether each
  // folder got its own page.
  struct results_call {
    std::wstring path;
    size_t pages = 0;
    bool one_per_folder = false;
  };
  std::vector<runner_message> messages;
  std::vector<results_call> results;
  // Returned by copy_pages_into_settings; false makes the runner stop without building, as
  // PagesThatCannotBeCopiedStopTheBuild checks.
  bool copy_succeeds = true;
  int copies = 0;
  int builds = 0;
  // Returned by show_results; true is the answer that deletes the written pages, as
  // DeleteRemovesExactlyTheWrittenPagesAndReportsThem shows.
  bool answer_delete = false;
  std::function<void()> on_copy;  // the pages' values going into the settings
  std::function<void(progress_relay&)> during_build;
  std::function<void(progress_relay&)> after_build;

  void show_message(std::wstring_view text, std::wstring_view caption) override {
    messages.push_back({std::wstring(text), std::wstring(caption)});
  }
  bool copy_pages_into_settings() override {
    ++copies;
    if (on_copy) on_copy();
    return copy_succeeds;
  }
  // during_build runs on the calling thread while the worker builds, so it can watch or cancel
  // mid-build; after_build runs only after join, when the build has finished but the runner has
  // not yet chosen what follows.
  void run_with_progress(const std::function<void()>& build, progress_relay& relay) override {
    ++builds;
    std::thread worker(build);
    if (during_build) during_build(relay);
    worker.join();
    if (after_build) after_build(relay);
  }
  bool show_results(const std::wstring& path, size_t pages, bool one_per_folder) override {
    results.push_back({path, pages, one_per_folder});
    return answer_delete;
  }
};

struct runner_fixture {
  temp_dir dir;
  build_settings s;
  interface_text_table texts;
  fake_host host;

  // The program folder is the temporary directory itself with a trailing "/", so support files
  // written at its top count as lying in the program folder; the site root is its "tree"
  // subfolder.
  runner_fixture() {
    dir.mkdir("tree");
    s.program_folder = from_native(dir.path().string()) + L"/";
    s.path = root();
    s.reload_script = 0;
    s.recursive_build = 0;
    // Values the build must hand back unchanged.
    s.sort_folders_first = 0;
    s.show_folder_names = 1;
    s.folder_anchors = 1;
  }
  std::wstring root() const { return from_native((dir.path() / "tree").string()); }
  std::filesystem::path tree() const { return dir.path() / "tree"; }
  // Source files only need to exist; each gets the single byte "x".
  void file(const std::string& relative) const { dir.write("tree/" + relative, "x"); }
  void files(std::initializer_list<std::string> relatives) const {
    for (const std::string& relative : relatives) file(relative);
  }
  // A recursive build: one file per folder, or all links in one file.
  void recursive(bool one_file_per_folder) {
    s.recursive_build = 1;
    s.recursive_build_single_file = one_file_per_folder ? 1 : 0;
  }
  // Builds from s.path, the tree root.
  runner_report run() { return run_interactive_build(s, s.path, texts, host); }
  void expect_view_settings_kept() const {
    EXPECT_EQ(s.sort_folders_first, 0);
    EXPECT_EQ(s.show_folder_names, 1);
    EXPECT_EQ(s.folder_anchors, 1);
  }
};

TEST(BuildRunner, AnEmptyMissingOrFileRootShowsTheFolderMessageAndBuildsNothing) {
  runner_fixture f;
  f.file("plain.txt");
  const std::wstring here = current_directory();
  // Three roots that cannot be entered: an empty name, a folder that does not exist and a plain
  // file; each must give the same message and leave the current directory as it was.
  for (const std::wstring& folder :
       {std::wstring(), f.root() + L"/missing", f.root() + L"/plain.txt"}) {
    SCOPED_TRACE(to_native(folder));
    f.host.messages.clear();
    const runner_report r = run_interactive_build(f.s, folder, f.texts, f.host);
    EXPECT_EQ(r.outcome, runner_outcome::folder_not_accessible);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text,
              L"The selected folder doesn't exist or isn't accessible, please click the Folder "
              L"button.");
    EXPECT_EQ(f.host.messages[0].caption, L"HTML Build Aborted");
    EXPECT_EQ(current_directory(), here);
  }
  // copies stays 0, so the folder check comes before the pages are copied into the settings;
  // builds 0 shows no progress dialog was opened.
  EXPECT_EQ(f.host.copies, 0);
  EXPECT_EQ(f.host.builds, 0);
  EXPECT_FALSE(std::filesystem::exists(f.tree() / "index.html"));
}

TEST(BuildRunner, PagesThatCannotBeCopiedStopTheBuild) {
  runner_fixture f;
  f.file("a.txt");
  f.host.copy_succeeds = false;
  // The runner adds no message of its own when the copy fails, and does not build.
  EXPECT_EQ(f.run().outcome, runner_outcome::pages_not_copied);
  EXPECT_EQ(f.host.builds, 0);
  EXPECT_TRUE(f.host.messages.empty());
}

TEST(BuildRunner, AMissingFramesetScriptStopsBeforeTheProgressDialog) {
  runner_fixture f;
  f.file("a.txt");
  f.s.recursive_build = 1;
  f.s.build_framed_site = 1;
  // The frameset file is looked up before the progress dialog opens; a name that does not exist
  // ends the run with builds still 0 and no page written.
  f.s.frameset_file = L"Scripts/no_such_frameset.txt";
  const runner_report r = f.run();
  EXPECT_EQ(r.outcome, runner_outcome::frameset_missing);
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].text, L"Could not locate frameset file");
  EXPECT_EQ(f.host.messages[0].caption, L"Error - Aborting Build");
  EXPECT_EQ(f.host.builds, 0);
  EXPECT_FALSE(std::filesystem::exists(f.tree() / "index.html"));
  f.expect_view_settings_kept();
}

TEST(BuildRunner, NoPageWrittenShowsTheNoFileMessageInTheTableWording) {
  runner_fixture f;
  f.file("a.txt");
  // The skip pattern matches the root folder itself, so no page is written; the message body is
  // the no_files_built_caption entry padded with three spaces each side and its caption is the
  // no_files_built_title entry, showing both come from the table.
  f.s.skip_folders = L"*/tree";  // the root itself is skipped
  f.texts[ui_text::no_files_built_caption].text = L"Nichts gefunden";
  f.texts[ui_text::no_files_built_title].text = L"Keine Datei";
  const runner_report r = f.run();
  EXPECT_EQ(r.outcome, runner_outcome::nothing_written);
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].text, L"   Nichts gefunden   ");
  EXPECT_EQ(f.host.messages[0].caption, L"Keine Datei");
  EXPECT_TRUE(f.host.results.empty());
  f.expect_view_settings_kept();
}

TEST(BuildRunner, OnePageOpensTheResultsDialogOnIt) {
  runner_fixture f;
  f.file("a.txt");
  // The current directory is recorded so the test can check that the build puts it back.
  const std::wstring here = current_directory();
  const runner_report r = f.run();
  EXPECT_EQ(r.outcome, runner_outcome::results_shown);
  ASSERT_EQ(f.host.results.size(), 1u);
  EXPECT_EQ(f.host.results[0].path, f.root() + L"/index.html");
  EXPECT_EQ(f.host.results[0].pages, 1u);
  EXPECT_FALSE(f.host.results[0].one_per_folder);
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(f.tree() / "index.html"));
  EXPECT_EQ(current_directory(), here);
  f.expect_view_settings_kept();
}

TEST(BuildRunner, OneFilePerFolderNamesTheRootPageAndCountsEveryPage) {
  runner_fixture f;
  f.files({"a.txt", "b/b.txt", "c/c.txt"});
  f.recursive(true);
  // A marker left set from an earlier framed build must be cleared by this non-framed run.
  f.s.framed_site_marker = 1;  // left over from a framed build
  const runner_report r = f.run();
  ASSERT_EQ(f.host.results.size(), 1u);
  EXPECT_EQ(f.host.results[0].path, f.root() + L"/index.html");
  // One page per folder: the root, "b" and "c" each get one, so the count is 3 and the results
  // dialog opens on the root's page.
  EXPECT_EQ(f.host.results[0].pages, 3u);
  EXPECT_TRUE(f.host.results[0].one_per_folder);
  EXPECT_EQ(r.result.written_files.size(), 3u);
  EXPECT_EQ(f.s.framed_site_marker, 0);
  f.expect_view_settings_kept();
}

TEST(BuildRunner, AllLinksInOneFileWithoutFoldersFirstBuildsWithoutAnchorsAndRestoresThem) {
  runner_fixture f;
  f.files({"a.txt", "b/b.txt"});
  f.recursive(false);
  int32_t anchors_during_build = -1;
  // Runs on the test thread while the build runs; it polls the snapshot every millisecond, giving
  // up after about 10000 tries, then reads folder_anchors as the build thread has set it.
  f.host.during_build = [&](progress_relay& relay) {
    // Read once the build has notified: the relay's lock orders the build
    // thread's change before this read.
    for (int i = 0; i < 10000 && !relay.take_snapshot().seen; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    anchors_during_build = f.s.folder_anchors;
  };
  f.run();
  // An all-in-one build without folders first clears folder_anchors while it runs, restores 1
  // afterwards, and writes a single page for both folders.
  EXPECT_EQ(anchors_during_build, 0);
  ASSERT_EQ(f.host.results.size(), 1u);
  EXPECT_EQ(f.host.results[0].pages, 1u);
  f.expect_view_settings_kept();
}

TEST(BuildRunner, SettingsChangedOnThePagesCountAndTheirViewValuesComeBack) {
  // The pages are copied in before the three values are kept, so what comes
  // back is what the person set, not what the settings held before.
  runner_fixture f;
  f.file("a.txt");
  // Runs inside copy_pages_into_settings, standing in for the person turning folder names off on
  // the pages before building.
  f.host.on_copy = [&] { f.s.show_folder_names = 0; };
  f.run();
  // The runner keeps the view values only after copying the pages, so the 0 set during the copy
  // survives instead of the earlier 1.
  EXPECT_EQ(f.s.show_folder_names, 0);
}

TEST(BuildRunner, CancelBeforeTheFirstCheckShowsNothingAndWritesNothing) {
  runner_fixture f;
  f.files({"a.txt", "b/b.txt"});
  f.recursive(true);
  // Requested before the build has sent anything: the first notification stops it.
  f.host.during_build = nullptr;
  struct cancelling_host : fake_host {
    void run_with_progress(const std::function<void()>& build, progress_relay& relay) override {
      // Cancel is requested before the worker starts, so the build stops at its first
      // notification; a second request has the same effect as one.
      relay.request_cancel();
      relay.request_cancel();  // twice is once
      fake_host::run_with_progress(build, relay);
    }
  } host;
  const runner_report r = run_interactive_build(f.s, f.s.path, f.texts, host);
  EXPECT_EQ(r.outcome, runner_outcome::cancelled);
  EXPECT_TRUE(r.result.cancelled);
  // A cancelled build shows neither the no-file message nor the results dialog, and with
  // cancellation seen first no index page is written.
  EXPECT_TRUE(host.messages.empty());  // not even the no-file message
  EXPECT_TRUE(host.results.empty());
  EXPECT_FALSE(std::filesystem::exists(f.tree() / "index.html"));
  f.expect_view_settings_kept();
}

TEST(BuildRunner, CancelAfterTheLastCheckStillShowsNoResultAndKeepsThePages) {
  runner_fixture f;
  f.file("a.txt");
  // Cancel arrives after the build has finished and its thread has been joined, yet the outcome is
  // still cancelled and the page already written stays on disk.
  f.host.after_build = [](progress_relay& relay) { relay.request_cancel(); };
  const runner_report r = f.run();
  EXPECT_EQ(r.outcome, runner_outcome::cancelled);
  EXPECT_TRUE(f.host.results.empty());
  EXPECT_TRUE(f.host.messages.empty());
  ASSERT_EQ(r.result.written_files.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(to_native(r.result.written_files[0])));
  f.expect_view_settings_kept();
}

TEST(BuildRunner, CancelWhileTheBuildRunsKeepsEveryPageWrittenSoFar) {
  runner_fixture f;
  // 300 folders of 20 files give 6000 source files, enough that the build is still running when
  // cancel arrives once three pages are reported.
  constexpr int kFolders = 300;
  for (int i = 0; i < kFolders; ++i)
    for (int j = 0; j < 20; ++j)
      f.file("d" + std::to_string(i) + "/f" + std::to_string(j) + ".txt");
  f.recursive(true);
  f.host.during_build = [](progress_relay& relay) {
    // The wait is capped at 20 seconds so a build that never reports pages cannot hang the test;
    // cancel is requested either way.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
      if (relay.take_snapshot().pages >= 3) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    relay.request_cancel();
  };
  const runner_report r = f.run();
  EXPECT_EQ(r.outcome, runner_outcome::cancelled);
  EXPECT_TRUE(f.host.results.empty());
  EXPECT_FALSE(r.result.written_files.empty());
  for (const std::wstring& page : r.result.written_files)
    EXPECT_TRUE(std::filesystem::exists(to_native(page)));
  // Counting index.html files on disk and comparing with written_files shows that each page
  // written before the stop is listed and none is left out.
  size_t on_disk = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(f.tree()))
    if (e.path().filename() == "index.html") ++on_disk;
  EXPECT_EQ(on_disk, r.result.written_files.size());
  f.expect_view_settings_kept();
}

TEST(BuildRunner, DeleteRemovesExactlyTheWrittenPagesAndReportsThem) {
  runner_fixture f;
  f.files({"a.txt", "b/b.txt"});
  // own.html was not written by the build, so deletion must leave it alongside the source files.
  f.dir.write("tree/b/own.html", "mine");
  f.recursive(true);
  f.host.answer_delete = true;
  const runner_report r = f.run();
  EXPECT_EQ(r.outcome, runner_outcome::files_deleted);
  EXPECT_EQ(r.deletion.deleted, 2);
  EXPECT_EQ(r.deletion.failed, 0);
  ASSERT_EQ(f.host.messages.size(), 1u);
  // The deletion report is a space, CR LF, the count line and a final CR LF.
  EXPECT_EQ(f.host.messages[0].text, L" \r\nFiles deleted: 2\r\n");
  EXPECT_EQ(f.host.messages[0].caption, L"Deletion results...");
  EXPECT_FALSE(std::filesystem::exists(f.tree() / "index.html"));
  EXPECT_FALSE(std::filesystem::exists(f.tree() / "b/index.html"));
  EXPECT_TRUE(std::filesystem::exists(f.tree() / "a.txt"));
  EXPECT_TRUE(std::filesystem::exists(f.tree() / "b/b.txt"));
  EXPECT_TRUE(std::filesystem::exists(f.tree() / "b/own.html"));
}

TEST(BuildRunner, AFramedBuildKeepsItsModeAndTheOutputName) {
  runner_fixture f;
  f.files({"top.txt", "a/one.txt"});
  f.dir.write("frames.txt",
              "<html><head><title></title></head><frameset><frame src=\"nav.html\" name=\"n\">"
              "<frame src=\"main.html\" name=\"m\"></frameset></html>");
  f.dir.write("left.txt", "/FOLDER_TD\nclass=\"l\"\n");
  f.dir.write("right.txt", "/FILE_TD\nclass=\"r\"\n");
  f.s.recursive_build = 1;
  f.s.build_framed_site = 1;
  f.s.recursive_build_single_file = 0;
  // Looked up in the program folder, where the fixture's temporary directory root holds
  // frames.txt, left.txt and right.txt.
  f.s.frameset_file = L"frames.txt";  // in the program folder
  f.s.left_frame_file = L"left.txt";
  f.s.right_frame_file = L"right.txt";
  f.s.output_filename = L"index.html";
  // Two rounds check that a framed build leaves the mode settings and output name as it found
  // them, so a second build again writes the frameset page at the root.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    f.host.results.clear();
    f.run();
    ASSERT_EQ(f.host.results.size(), 1u);
    EXPECT_EQ(f.host.results[0].path, f.root() + L"/index.html");  // the frameset page
    EXPECT_FALSE(f.host.results[0].one_per_folder);
    EXPECT_EQ(f.s.build_framed_site, 1);
    EXPECT_EQ(f.s.recursive_build, 1);
    EXPECT_EQ(f.s.recursive_build_single_file, 0);
    EXPECT_EQ(f.s.output_filename, L"index.html");
    // The second build must again write a frameset, not a right frame, here.
    EXPECT_NE(testing::read_bytes(f.tree() / "index.html").find("<frameset"), std::string::npos);
    f.expect_view_settings_kept();
  }
}

TEST(BuildRunnerRules, ModesAndWhatFollowsABuild) {
  build_settings s;
  s.recursive_build = 0;
  s.build_framed_site = 1;
  // A framed site needs recursion: with recursive_build 0 the framed flag is ignored and the mode
  // is a single folder.
  EXPECT_EQ(build_mode_of(s), build_mode::single_folder);  // framed needs recursion
  s.recursive_build = 1;
  EXPECT_EQ(build_mode_of(s), build_mode::framed_site);
  s.build_framed_site = 0;
  s.recursive_build_single_file = 1;
  EXPECT_EQ(build_mode_of(s), build_mode::one_per_folder);
  s.recursive_build_single_file = 0;
  EXPECT_EQ(build_mode_of(s), build_mode::all_in_one);

  build_result r;
  // No written file gives the no-file message, any written file gives the results dialog, and
  // cancellation overrides both with nothing.
  EXPECT_EQ(after_build_of(r), after_build::no_file_message);
  r.written_files = {L"/x/index.html"};
  EXPECT_EQ(after_build_of(r), after_build::results_dialog);
  r.cancelled = true;
  EXPECT_EQ(after_build_of(r), after_build::nothing);

  s.path = L"/srv/site";
  s.output_filename = L"list.html";
  s.program_folder = L"/opt/t/";
  // For one page per folder the results page is the root's output file, "/srv/site/list.html",
  // whichever folder's page is passed in.
  EXPECT_EQ(result_path_of(s, build_mode::one_per_folder, L"/srv/site/z/list.html"),
            L"/srv/site/list.html");
  EXPECT_EQ(result_path_of(s, build_mode::all_in_one, L"/srv/site/list.html"),
            L"/srv/site/list.html");
}

}  // namespace
}  // namespace tabulon
