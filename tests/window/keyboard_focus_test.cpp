// The keyboard commands as a person gives them: keys sent through the X
// server to whatever has the focus (not posted to the window's handler),
// after every way of reaching a page and after every dialog closes. A key
// that does not reach the window's handler within five seconds is logged as
// "timeout: key ..." by the test script.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "tests/window/window_driver.h"

namespace tabulon::testing {
namespace {

class keyboard_focus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!program.display_ready()) GTEST_SKIP() << program.skip_reason();
  }
  window_program program;
};

// A program that appends its last argument to `log` in the program folder.
std::string install_recorder(const window_program& program, const std::string& name,
                             const std::string& log) {
  program.write(name, "#!/bin/sh\nfor a; do last=$a; done\necho \"$last\" >> \"$(dirname \"$0\")/" +
                          log + "\"\n");
  std::filesystem::permissions(program.folder() / name, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  return program.path(name);
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

size_t lines_in(const window_program& program, std::string_view relative, size_t wanted) {
  // The browser and the editor run detached: wait until they have all written.
  size_t lines = 0;
  for (int i = 0; i < 500; ++i) {
    const std::string text = program.read(relative);
    lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    if (lines >= wanted) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return lines;
}

// The commands that leave the page as it is. With the script's answers every
// chooser is cancelled and every message logged; F3 finds no root folder.
const char* const kStayingKeys[] = {"F1", "F3", "F4",  "F5",  "F7",
                                    "F8", "F9", "F11", "F12", "Escape"};
constexpr size_t kChoosersPerVisit = 4;  // F4, F5, F8, F9
constexpr size_t kMessagesPerVisit = 3;  // F3 and F7 (no root folder), F12 (no output file)

void press_staying_keys(std::vector<std::string>& steps) {
  for (const char* key : kStayingKeys) steps.push_back(std::string("press ") + key);
}

TEST_F(keyboard_focus, every_key_works_on_every_page_reached_by_ctrl_page_keys_and_by_the_tree) {
  const std::string browser = install_recorder(program, "browser.sh", "browser-calls.txt");
  const std::string editor = install_recorder(program, "editor.sh", "editor-calls.txt");
  program.write("general.init", "[TABULON]\r\ndefault_browser=" + browser +
                                    "\r\ndefault_text_editor=" + editor + "\r\n");
  program.write("tabulon.init",
                "[TABULON]\r\npath=" + program.path("no-such-folder") + "\r\nactive_page=0\r\n");
  std::vector<std::string> steps = {"settle", "focus path"};
  auto dump = [&](const std::string& name) { steps.push_back("dump " + program.path(name)); };
  // Away from a page whose control has the focus, forwards and back.
  for (int page = 1; page <= 8; ++page) {
    steps.push_back("press ctrl+PageDown");
    press_staying_keys(steps);
    dump("down" + std::to_string(page));
  }
  for (int page = 7; page >= 0; --page) {
    steps.push_back("press ctrl+PageUp");
    press_staying_keys(steps);
    dump("up" + std::to_string(page));
  }
  // Each page by a click in the tree; F2 and Ctrl+F1 from there.
  for (int page = 0; page <= 8; ++page) {
    const std::string click = "tree_click " + std::to_string(page);
    steps.push_back(click);
    press_staying_keys(steps);
    steps.push_back("press F2");
    dump("f2_" + std::to_string(page));
    steps.push_back(click);
    steps.push_back("press ctrl+F1");
    dump("about" + std::to_string(page));
  }
  steps.push_back("exit");
  const window_run run = program.run(steps, std::chrono::seconds(240));
  ASSERT_TRUE(run.exited) << run.log;
  EXPECT_EQ(run.log.find("timeout"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("no control"), std::string::npos) << run.log;

  const size_t visits = 8 + 8 + 9;
  EXPECT_EQ(count_of(run.log, "\nchooser "), visits * kChoosersPerVisit);
  EXPECT_EQ(count_of(run.log, "\nmessage "), visits * kMessagesPerVisit);
  EXPECT_EQ(lines_in(program, "browser-calls.txt", visits), visits);  // F1
  EXPECT_EQ(lines_in(program, "editor-calls.txt", visits), visits);   // F11

  auto check = [&](const std::string& name, int page) {
    const auto d = program.read_dump(name);
    EXPECT_EQ(d.at("window.page"), std::to_string(page)) << name;
    // The focus is on something the user can see: a control of the page or the tree.
    EXPECT_TRUE(d.at("window.focus_kind") == "shown" || d.at("window.focus_kind") == "tree")
        << name << ": " << d.at("window.focus_kind");
  };
  for (int page = 1; page <= 8; ++page) check("down" + std::to_string(page), page);
  for (int page = 7; page >= 0; --page) check("up" + std::to_string(page), page);
  for (int page = 0; page <= 8; ++page) {
    check("f2_" + std::to_string(page), 0);
    EXPECT_EQ(program.read_dump("f2_" + std::to_string(page)).at("window.focus"), "path");
    check("about" + std::to_string(page), 6);
  }
}

// From a fresh start: F2, then Ctrl+Page Down twice, then a chooser key.
TEST_F(keyboard_focus, f2_then_two_pages_down_keeps_the_keys) {
  const window_run run =
      program.run({"settle", "press F2", "press ctrl+PageDown", "press ctrl+PageDown", "press F9",
                   "dump " + program.path("d.txt"), "exit"});
  ASSERT_TRUE(run.exited) << run.log;
  EXPECT_EQ(run.log.find("timeout"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("chooser save Write configuration file"), std::string::npos) << run.log;
  EXPECT_EQ(program.read_dump("d.txt").at("window.page"), "2");
}

// The real dialogs, each closed with Escape; the next key must work at once.
TEST_F(keyboard_focus, every_key_works_after_each_dialog_closes) {
  program.write("site/a.txt", "a");
  program.write("tabulon.init", "[TABULON]\r\npath=" + program.path("site") +
                                    "\r\noutput_filename=missing.html\r\nactive_page=0\r\n");
  const std::vector<std::string> steps = {
      "settle", "focus title", "real_dialogs",
      // The choosers of F4, F5, F8 and F9, cancelled.
      "press F4", "dismiss", "press F5", "dismiss", "press F8", "dismiss", "press F9", "dismiss",
      // A message box: the output file does not exist.
      "press F12", "dismiss",
      // A build: the progress dialog, then the results dialog, closed.
      "set output_filename index.html", "press F3", "dismiss", "dump " + program.path("a.txt"),
      "press F3", "dismiss",
      // The language dialog, cancelled, from its button on the Input/Output page.
      "tree_click 5", "xclick load_language", "dismiss", "press F9", "dismiss",
      "dump " + program.path("b.txt"),
      // A language file loaded and a font chosen (answered by the script).
      "real_dialogs off", "answer_button 0",
      "answer_file " + program.path("Translations/Deutsch.xml"), "xclick load_language", "press F8",
      "settle", "dump " + program.path("d.txt"), "answer_file DejaVu Sans,13", "xclick load_font",
      "settle", "press F9", "press ctrl+PageUp", "dump " + program.path("c.txt"), "exit"};
  const window_run run = program.run(steps, std::chrono::seconds(120));
  ASSERT_TRUE(run.exited) << run.log;
  EXPECT_EQ(run.log.find("timeout"), std::string::npos) << run.log;
  EXPECT_TRUE(program.exists("site/index.html"));
  // Back from the dialogs and the build, the focus is where it was.
  const auto a = program.read_dump("a.txt");
  EXPECT_EQ(a.at("window.page"), "0");
  EXPECT_EQ(a.at("window.focus"), "title");
  const auto b = program.read_dump("b.txt");
  EXPECT_EQ(b.at("window.page"), "5");
  EXPECT_EQ(b.at("window.focus_kind"), "shown");
  // The window measured its pages again for the new texts, lending the
  // focus to the tree meanwhile; it is back on the button that was clicked.
  const auto d = program.read_dump("d.txt");
  EXPECT_EQ(d.at("window.focus_kind"), "shown");
  EXPECT_EQ(d.at("window.page"), "5");
  const auto c = program.read_dump("c.txt");
  EXPECT_EQ(c.at("window.page"), "4");
  EXPECT_NE(c.at("tree.0"), "Folders, Files");  // the language file was loaded
  EXPECT_NE(c.at("window.font").find("DejaVu Sans,"), std::string::npos);
  // F8 after the language file, F9 after the font: both choosers came up.
  EXPECT_EQ(count_of(run.log, "\nchooser open"), 2u) << run.log;
  EXPECT_EQ(count_of(run.log, "\nchooser save"), 1u) << run.log;
}

}  // namespace
}  // namespace tabulon::testing
