/*
 * Checks the rules of window_commands.h against fixed cases: which key and Ctrl state reach which
 * command, the window title, page indexes and stepping, where the focus goes after each command,
 * and the access letter of a caption.
 */
#include "ui/window_commands.h"

#include <gtest/gtest.h>

#include <set>

namespace tabulon {
namespace {

// Without Ctrl, every function key with a command maps to it; F6 and F10 have no binding and so
// give no command.
TEST(window_commands, function_keys_reach_their_commands) {
  EXPECT_EQ(command_for_key(window_key::f1, false), window_command::help);
  EXPECT_EQ(command_for_key(window_key::f1, true), window_command::show_about);
  EXPECT_EQ(command_for_key(window_key::f2, false), window_command::show_folders_page);
  EXPECT_EQ(command_for_key(window_key::f3, false), window_command::build);
  EXPECT_EQ(command_for_key(window_key::f4, false), window_command::choose_root_folder);
  EXPECT_EQ(command_for_key(window_key::f5, false), window_command::choose_script);
  EXPECT_EQ(command_for_key(window_key::f7, false), window_command::save_batch_file);
  EXPECT_EQ(command_for_key(window_key::f8, false), window_command::read_config);
  EXPECT_EQ(command_for_key(window_key::f9, false), window_command::write_config);
  EXPECT_EQ(command_for_key(window_key::f11, false), window_command::edit_script);
  EXPECT_EQ(command_for_key(window_key::f12, false), window_command::launch_output);
  EXPECT_FALSE(command_for_key(window_key::f6, false));
  EXPECT_FALSE(command_for_key(window_key::f10, false));
}

// Page Up and Page Down count only with Ctrl. Esc gives ignore whether or not Ctrl is down.
// Ctrl+F3 still builds, because a key with no Ctrl binding of its own falls back to its plain
// binding.
TEST(window_commands, page_keys_need_ctrl_and_esc_is_swallowed) {
  EXPECT_EQ(command_for_key(window_key::page_down, true), window_command::next_page);
  EXPECT_EQ(command_for_key(window_key::page_up, true), window_command::previous_page);
  EXPECT_FALSE(command_for_key(window_key::page_down, false));
  EXPECT_FALSE(command_for_key(window_key::page_up, false));
  EXPECT_EQ(command_for_key(window_key::escape, false), window_command::ignore);
  EXPECT_EQ(command_for_key(window_key::escape, true), window_command::ignore);
  // Ctrl with another function key does what the key does alone.
  EXPECT_EQ(command_for_key(window_key::f3, true), window_command::build);
}

// A (key, Ctrl) pair may appear in the table only once. If it appeared twice, command_for_key
// could reach only one of the two entries.
TEST(window_commands, every_binding_is_unique_and_named) {
  std::set<std::pair<int, bool>> seen;
  for (const key_binding& b : key_bindings()) {
    EXPECT_TRUE(seen.insert({static_cast<int>(b.key), b.ctrl}).second);
    EXPECT_FALSE(b.name.empty());
  }
}

// Both separator styles are stripped, so only the file name follows " - ". A path ending in a
// separator leaves an empty name, and then the title is the program name alone.
TEST(window_commands, the_title_names_the_configuration_file) {
  const std::wstring program = L"tabulon v4.87";
  // No file, or a path that ends in a separator: the program's name alone.
  for (const wchar_t* no_file : {L"", L"/home/me/"}) EXPECT_EQ(window_title(no_file), program);
  // The file's name, without its folder in either style, follows the program's.
  EXPECT_EQ(window_title(L"/home/me/sites/custom.init"), program + L" - custom.init");
  EXPECT_EQ(window_title(L"C:\\tabulon\\site.init"), program + L" - site.init");
  EXPECT_EQ(window_title(L"plain.init"), program + L" - plain.init");
}

// Stored indexes 0 to 8 are kept, and anything else selects page 0. Stepping wraps: 8 + 1 gives 0
// and 0 - 1 gives 8. An out-of-range current index such as 42 counts as 0, so stepping forward
// from it gives 1.
TEST(window_commands, pages_step_round_the_ends_and_bad_indexes_select_the_first) {
  EXPECT_EQ(active_page_index(4), 4);
  EXPECT_EQ(active_page_index(8), 8);
  EXPECT_EQ(active_page_index(9), 0);
  EXPECT_EQ(active_page_index(-1), 0);
  EXPECT_EQ(step_page(0, 1), 1);
  EXPECT_EQ(step_page(8, 1), 0);
  EXPECT_EQ(step_page(0, -1), 8);
  EXPECT_EQ(step_page(42, 1), 1);  // an index out of range counts as the first page
}

// Only the page keys move the focus on; after a chooser, a message, a build
// or a language or font change it goes back where it was.
TEST(window_commands, the_page_keys_keep_the_focus_on_the_page_and_the_rest_give_it_back) {
  // In the table, the page-showing commands are F2, Ctrl+Page Up, Ctrl+Page Down and Ctrl+F1
  // (About). Every other binding, plain F1 included, must give the focus back to the control that
  // had it.
  for (const key_binding& b : key_bindings()) {
    const bool page_key = b.key == window_key::f2 || b.key == window_key::page_up ||
                          b.key == window_key::page_down || (b.key == window_key::f1 && b.ctrl);
    EXPECT_EQ(focus_after_command(b.command) == focus_after::page_shown, page_key)
        << std::string(b.name.begin(), b.name.end());
  }
  // These commands have no key, or their key is not checked above, so their focus rule is checked
  // directly.
  for (window_command c : {window_command::load_language, window_command::load_font,
                           window_command::choose_output_file, window_command::build})
    EXPECT_EQ(focus_after_command(c), focus_after::control_before);
}

// The results are lower-cased: "&Title" gives 't'. A "&&" pair is skipped as a literal, so in
// "&&&," the third "&" marks ','. A final "&" with nothing after it gives 0.
TEST(window_commands, access_keys_come_from_the_single_ampersand) {
  EXPECT_EQ(mnemonic_letter(L"Fi&le Specification:"), L'l');
  EXPECT_EQ(mnemonic_letter(L"&Title:"), L't');
  EXPECT_EQ(mnemonic_letter(L"Launc&h && Close"), L'h');
  EXPECT_EQ(mnemonic_letter(L"Convert spaces, &&&, #"), L',');
  EXPECT_EQ(mnemonic_letter(L"A && B"), 0);
  EXPECT_EQ(mnemonic_letter(L"Add"), 0);
  EXPECT_EQ(mnemonic_letter(L"trailing&"), 0);
}

}  // namespace
}  // namespace tabulon
