/*
 * Checks the option table against build_settings and the configuration keys. It writes a changed
 * value through each control and compares every settings field before and after, using an X-macro
 * list of fields. It also checks that each control's name is the key that fills the field it
 * edits, that a read-then-write round trip changes nothing, and that every control has a label, a
 * tooltip and, for buttons, a command. Further tests cover how language files replace label and
 * box tooltips, how choice positions map to stored codes, and how history lists, the sort group
 * and the build type group read and write.
 */
#include "ui/option_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/config_keys.h"
#include "ui/language_file.h"

namespace tabulon {
namespace {

// Every setting the pages edit, by key. A setting left out of the table, or
// edited by two controls, shows up here.
const std::set<std::wstring> edited_keys = {L"path",
                                            L"folders",
                                            L"file_spec",
                                            L"file_spec_list",
                                            L"output_filename",
                                            L"output_file_list",
                                            L"filename_include_strings",
                                            L"files_include_list",
                                            L"skip_files",
                                            L"files_exclude_list",
                                            L"title",
                                            L"title_list",
                                            L"date_modified",
                                            L"date_modified_delimited",
                                            L"file_sizes",
                                            L"file_sizes_delimited",
                                            L"custom_html_filename",
                                            L"scripts_list",
                                            L"skip_folders",
                                            L"skipped_folders_list",
                                            L"included_folders",
                                            L"included_folders_delimited",
                                            L"process_root_with_included_folders",
                                            L"include_filesize",
                                            L"insert_commas",
                                            L"file_size_display_type",
                                            L"include_date",
                                            L"include_time",
                                            L"suppress_extensions",
                                            L"include_subfolders",
                                            L"supress_headers",
                                            L"rectangular_tables",
                                            L"suppress_visible_links",
                                            L"include_summary",
                                            L"anchors_use_backslash",
                                            L"use_html_titles_for_links",
                                            L"full_pathname_links",
                                            L"replace_latin_chars",
                                            L"non_functional_links",
                                            L"supress_parent_link",
                                            L"time_dropdown",
                                            L"number_format",
                                            L"date_dropdown",
                                            L"euro_separator",
                                            L"suppress_name_size_tr",
                                            L"full_anchor_text",
                                            L"doctype",
                                            L"charset",
                                            L"max_file_chars2",
                                            L"anchor_chars2",
                                            L"folder_chars",
                                            L"file_columns2",
                                            L"anchor_columns2",
                                            L"folder_columns2",
                                            L"use_file_table_script_elements",
                                            L"sort_type",
                                            L"sort_folders_first",
                                            L"column_wise_sort",
                                            L"file_header_word",
                                            L"folder_word",
                                            L"filename_word",
                                            L"size_word",
                                            L"date_word",
                                            L"parent_word",
                                            L"anchor_word",
                                            L"root_anchor_word",
                                            L"summary_folders_word",
                                            L"summary_files_word",
                                            L"summary_size_word",
                                            L"folder_sort_word",
                                            L"bytes_word",
                                            L"k_word",
                                            L"megabytes_word",
                                            L"gigabytes_word",
                                            L"recursive_build",
                                            L"max_search_depth2",
                                            L"max_anchor_depth",
                                            L"build_framed_site",
                                            L"recursive_build_single_file",
                                            L"show_folder_names",
                                            L"repeat_anchor_headers",
                                            L"folder_anchors",
                                            L"multi_recurse_title",
                                            L"multi_recurse_skip_root",
                                            L"recurse_link_folders_to_default_filename",
                                            L"force_framed_settings",
                                            L"frameset_file",
                                            L"left_frame_file",
                                            L"right_frame_file",
                                            L"use_primary_script_always",
                                            L"autolaunch_batch_file",
                                            L"default_browser",
                                            L"browsers_list",
                                            L"default_text_editor",
                                            L"text_editors_list"};

// Which keys a control edits, found by changing its value and looking at
// what changed in the settings: the table cannot claim one field and edit another.
std::set<std::wstring> keys_changed(const build_settings& before, const build_settings& after);

// Every field of the settings, for keys_changed.
// clang-format off
#define TABULON_FIELDS(X) \
  X(path) X(folders) X(file_spec) X(file_spec_list) X(output_filename) X(output_file_list)  \
  X(filename_include_strings) X(files_include_list) X(skip_files) X(files_exclude_list)     \
  X(title) X(title_list) X(date_modified) X(date_modified_delimited) X(file_sizes)          \
  X(file_sizes_delimited) X(custom_html_filename) X(scripts_list) X(skip_folders)           \
  X(skipped_folders_list) X(included_folders) X(included_folders_delimited)                 \
  X(process_root_with_included_folders) X(include_filesize) X(insert_commas)                \
  X(file_size_display_type) X(include_date) X(include_time) X(suppress_extensions)          \
  X(include_subfolders) X(supress_headers) X(rectangular_tables) X(suppress_visible_links)  \
  X(include_summary) X(anchors_use_backslash) X(use_html_titles_for_links)                  \
  X(full_pathname_links) X(replace_latin_chars) X(non_functional_links)                     \
  X(supress_parent_link) X(time_dropdown) X(number_format) X(date_dropdown)                 \
  X(euro_separator) X(suppress_name_size_tr) X(full_anchor_text) X(doctype) X(charset)      \
  X(max_file_chars2) X(anchor_chars2) X(folder_chars) X(file_columns2) X(anchor_columns2)   \
  X(folder_columns2) X(use_file_table_script_elements) X(sort_type) X(sort_folders_first)   \
  X(column_wise_sort) X(file_header_word) X(folder_word) X(filename_word) X(size_word)      \
  X(date_word) X(parent_word) X(anchor_word) X(root_anchor_word) X(summary_folders_word)    \
  X(summary_files_word) X(summary_size_word) X(folder_sort_word) X(bytes_word) X(k_word)    \
  X(megabytes_word) X(gigabytes_word) X(recursive_build) X(max_search_depth2)               \
  X(max_anchor_depth) X(build_framed_site) X(recursive_build_single_file)                   \
  X(show_folder_names) X(repeat_anchor_headers) X(folder_anchors) X(multi_recurse_title)    \
  X(multi_recurse_skip_root) X(recurse_link_folders_to_default_filename)                    \
  X(force_framed_settings) X(frameset_file) X(left_frame_file) X(right_frame_file)          \
  X(use_primary_script_always) X(autolaunch_batch_file) X(default_browser) X(browsers_list) \
  X(default_text_editor) X(text_editors_list) X(sort_kind) X(sort_descending)               \
  X(active_page) X(language_file) X(multi_recurse_link) X(sizes_by_k) X(time_24hr)
// clang-format on

std::set<std::wstring> keys_changed(const build_settings& a, const build_settings& b) {
  std::set<std::wstring> changed;
// #field turns the field name into a string and L## adds the wide prefix, so title is recorded as
// L"title", the same spelling used in edited_keys.
#define TABULON_COMPARE(field) \
  if (a.field != b.field) changed.insert(L## #field);
  // This expands to one comparison per field in TABULON_FIELDS; a field left out of that list is
  // never reported, however it changes.
  TABULON_FIELDS(TABULON_COMPARE)
#undef TABULON_COMPARE
  return changed;
}

// A value different from what read_control gives for the defaults.
control_value changed_value(const option_control& c, control_value v) {
  // Each case moves the value away from what read_control returned, so a write through the control
  // has to change something.
  switch (c.kind) {
    case control_kind::history_box:
      // The new entry goes at the front of the list, and the fallthrough also appends "x" to the
      // text, so both the list field and the text field change.
      v.history.insert(v.history.begin(), L"other entry");
      [[fallthrough]];
    case control_kind::text_box:
      v.text += L"x";
      break;
    case control_kind::check:
      v.number = 1 - v.number;
      break;
    case control_kind::number:
      v.number += 7;
      break;
    case control_kind::choice:
      // Picks position 1, or 2 when the control already shows 1, so the position always differs.
      v.number = v.number == 1 ? 2 : 1;
      break;
    case control_kind::sort_group:
      // Selects the Extension button (index 3 in sort_buttons), descending.
      v.number = 3;
      v.second = 1;
      break;
    case control_kind::build_type_group:
      // Swaps framed (2) and the all-in-one type (0).
      v.number = v.number == 2 ? 0 : 2;
      break;
    case control_kind::button:
      break;
  }
  return v;
}

// For each non-button control, a changed value is written into a copy of the settings, and every
// field that differs is counted under its key. Each key in edited_keys must be counted exactly
// once, and no other key may appear.
TEST(option_controls, every_edited_setting_is_in_the_table_exactly_once) {
  const interface_text_table texts;
  std::map<std::wstring, int> edits;
  for (const option_control& c : option_controls()) {
    if (c.kind == control_kind::button) continue;
    build_settings before;
    // With both flags 1, read_control gives 2, changed_value turns it into 0, and write_control
    // clears both flags. The group is therefore counted once for build_framed_site and once for
    // recursive_build_single_file.
    before.recursive_build_single_file = 1;  // leaving the framed site changes both flags
    before.build_framed_site = 1;
    build_settings after = before;
    write_control(c, changed_value(c, read_control(c, before, texts)), after);
    const auto changed = keys_changed(before, after);
    // A control whose write changes no field fails here, since it edits nothing the list can see.
    EXPECT_FALSE(changed.empty()) << "control " << std::string(c.name.begin(), c.name.end());
    for (const std::wstring& key : changed) {
      // sort_kind and sort_descending are re-derived from sort_type on every sort group write, so
      // only sort_type is counted.
      if (key == L"sort_kind" || key == L"sort_descending") continue;  // parsed sort_type
      ++edits[key];
    }
  }
  // operator[] inserts 0 for a key no control changed, so a missing key is reported as a count of
  // 0.
  for (const std::wstring& key : edited_keys)
    EXPECT_EQ(edits[key], 1) << std::string(key.begin(), key.end());
  // Any changed field outside edited_keys is reported, for example a control that edits a second
  // field by mistake.
  for (const auto& [key, count] : edits)
    EXPECT_TRUE(edited_keys.count(key)) << "unexpected " << std::string(key.begin(), key.end());
}

// The name of a control over a setting is its configuration key, and the
// key's table entry fills the very field the control edits.
TEST(option_controls, each_control_edits_the_field_of_its_configuration_key) {
  // The key of a text field; empty when none.
  auto key_with_text = [](std::wstring build_settings::*field) -> std::wstring {
    // Written configuration keys are searched before preference keys; an empty result means no key
    // fills this field.
    for (const config_key& key : config_keys())
      if (key.text == field && key.written) return key.name;
    for (const preference_key& key : preference_keys())
      if (key.text == field) return key.name;
    return {};
  };
  for (const option_control& c : option_controls()) {
    const std::string name(c.name.begin(), c.name.end());
    switch (c.kind) {
      case control_kind::button:
        // A command's name must not collide with a configuration key, because names serve both
        // purposes in find_control.
        EXPECT_EQ(find_config_key(c.name), nullptr) << name << " is a command, not a key";
        break;
      case control_kind::build_type_group:
        // Over two flags rather than one key.
        ASSERT_NE(find_config_key(L"recursive_build_single_file"), nullptr);
        ASSERT_NE(find_config_key(L"build_framed_site"), nullptr);
        break;
      case control_kind::history_box:
        // A history box's list field must belong to some key. The fallthrough then requires its
        // text field's key to be the control's own name.
        EXPECT_NE(key_with_text(c.history), L"") << name << ": its list has no key";
        [[fallthrough]];
      case control_kind::text_box:
        EXPECT_EQ(key_with_text(c.text), std::wstring(c.name)) << name;
        break;
      case control_kind::sort_group:
        // The sort group's name must be the key that fills sort_type, since the group reads and
        // writes that string.
        EXPECT_EQ(key_with_text(&build_settings::sort_type), std::wstring(c.name));
        break;
      case control_kind::check:
      case control_kind::number:
      case control_kind::choice: {
        // The key with the control's name must point at the same int field and be written, and it
        // must be a flag key exactly when the control is a check box.
        const config_key* key = find_config_key(c.name);
        ASSERT_NE(key, nullptr) << name;
        EXPECT_EQ(key->number, c.number) << name;
        EXPECT_TRUE(key->written) << name;
        EXPECT_EQ(key->kind == config_key_kind::flag, c.kind == control_kind::check) << name;
        break;
      }
    }
  }
}

// The values differ from the defaults so that the round trip is actually tested. "D-" agrees with
// sort_kind date and sort_descending 1, so reparsing it changes nothing. Framed reads as 2 and
// writes back without touching the single-file flag.
TEST(option_controls, unchanged_values_write_back_the_same_settings) {
  const interface_text_table texts;
  build_settings s;
  s.folders = L"/a|/b";
  s.doctype = doctype_xhtml_strict;
  s.multi_recurse_title = title_relative;
  s.sort_type = L"D-";
  s.sort_kind = sort_by_date;
  s.sort_descending = 1;
  s.build_framed_site = 1;
  const build_settings original = s;
  // Controls are processed in table order, each writing what it just read, so a control that
  // changed a field another control reads later would also show up here.
  for (const option_control& c : option_controls()) write_control(c, read_control(c, s, texts), s);
  EXPECT_TRUE(keys_changed(original, s).empty());
}

TEST(option_controls, every_control_has_a_label_and_a_tooltip_and_buttons_a_command) {
  const interface_text_table texts;
  std::set<std::wstring_view> names;
  for (const option_control& c : option_controls()) {
    const std::string name(c.name.begin(), c.name.end());
    // insert's second member is false for a name already seen, which catches a duplicate name that
    // would hide an entry from find_control.
    EXPECT_TRUE(names.insert(c.name).second) << "twice: " << name;
    EXPECT_FALSE(control_label(c, texts).empty()) << name;
    // The groups carry their tooltips on their option buttons.
    if (c.kind != control_kind::sort_group && c.kind != control_kind::build_type_group) {
      EXPECT_FALSE(control_tip(c, texts).empty()) << name;
    }
    if (c.kind == control_kind::button) {
      EXPECT_TRUE(c.has_command) << name;
    }
    // Every control must sit on a page before about.
    EXPECT_LT(static_cast<int>(c.page), static_cast<int>(option_page::about)) << name;
  }
  EXPECT_EQ(find_control(L"k_word")->fixed_label, L"&K:");
  EXPECT_EQ(find_control(L"nothing"), nullptr);
}

// A button that stands for a box's label has a text item of its own, with
// its own tooltip, and so does the box; a language file replaces either.
TEST(option_controls, label_buttons_and_their_boxes_each_show_their_own_tooltip) {
  // Not const, because apply_language_text replaces items in this table later in the test.
  interface_text_table texts;
  struct expected {
    const wchar_t* name;
    const wchar_t* button_tip;
    const wchar_t* box_tip;
  };
  const expected english[] = {
      {L"path", L"Selects a folder to build the html file(s) from",
       L"The currently selected folder"},
      {L"output_filename", L"Selects a new output file",
       L"Name of the generated html file.  Press F12 to launch the file."},
      {L"custom_html_filename", L"Opens the current script in the default text editor",
       L"The currently selected script"},
      {L"skip_folders", L"Selects a new folder branch to skip",
       L"Folders to exclude from recursive builds. Separate folders with ';'.  Pattern matching "
       L"is supported (e.g. *photo*)."},
  };
  // For each control, control_tip comes from the button's label item and box_tip from the separate
  // tip item.
  for (const expected& e : english) {
    const option_control& c = *find_control(e.name);
    EXPECT_EQ(control_tip(c, texts), e.button_tip) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(box_tip(c, texts), e.box_tip) << std::string(c.name.begin(), c.name.end());
  }
  // Where no separate box item exists, the box shares the label's tooltip.
  EXPECT_EQ(box_tip(*find_control(L"title"), texts), control_tip(*find_control(L"title"), texts));

  // The document replaces three items: folder with new text and help, script_string with empty
  // text and help of its own, and skipped_folders_button with text but no help. The call is
  // expected to return false.
  ASSERT_FALSE(apply_language_text(
      L"<all><file_info><app>tabulon</app></file_info><folders_files>"
      L"<folder><text>&amp;Ordner (F4)</text><help>W\u00e4hlt den Ordner</help></folder>"
      L"<script_string><text></text><help>Das Skript</help></script_string>"
      L"<skipped_folders_button><text>x</text></skipped_folders_button>"
      L"</folders_files></all>",
      L"de.xml", texts));
  // Only the folder item changed, so path's button tooltip is replaced, while its box tooltip from
  // folders_files_folder_text stays English.
  EXPECT_EQ(control_tip(*find_control(L"path"), texts), L"W\u00e4hlt den Ordner");
  EXPECT_EQ(box_tip(*find_control(L"path"), texts), L"The currently selected folder");
  // script_string is the box item of custom_html_filename, so its help replaces the box tooltip
  // while the button keeps its own.
  EXPECT_EQ(box_tip(*find_control(L"custom_html_filename"), texts), L"Das Skript");
  EXPECT_EQ(control_tip(*find_control(L"custom_html_filename"), texts),
            L"Opens the current script in the default text editor");
  // A text without help clears the button's tooltip, and only the button's.
  EXPECT_EQ(control_tip(*find_control(L"skip_folders"), texts), L"");
  // The box of skip_folders keeps its tooltip, because the language file did not touch its item.
  EXPECT_EQ(box_tip(*find_control(L"skip_folders"), texts), english[3].box_tip);
}

TEST(option_controls, list_settings_map_between_codes_and_positions) {
  const interface_text_table texts;
  build_settings s;
  s.doctype = doctype_html_strict;
  const option_control& doctype = *find_control(L"doctype");
  EXPECT_EQ(read_control(doctype, s, texts).number, 1);  // "HTML 4.01 Strict"
  control_value v;
  v.number = 3;  // "XHTML 1.0 Strict"
  write_control(doctype, v, s);
  EXPECT_EQ(s.doctype, doctype_xhtml_strict);

  // Stored codes are not list positions: size units code 5 appears at position 3 and time format
  // code 9 at position 7.
  s.file_size_display_type = 5;
  EXPECT_EQ(read_control(*find_control(L"file_size_display_type"), s, texts).number, 3);
  s.time_dropdown = 9;
  EXPECT_EQ(read_control(*find_control(L"time_dropdown"), s, texts).number, 7);
}

TEST(option_controls, history_boxes_carry_their_list) {
  const interface_text_table texts;
  build_settings s;
  s.path = L"/srv/www";
  s.folders = L"/srv/www|/home/me";
  const option_control& path = *find_control(L"path");
  control_value v = read_control(path, s, texts);
  EXPECT_EQ(v.text, L"/srv/www");
  ASSERT_EQ(v.history.size(), 2u);
  // An entry appended to the box's list comes out joined with '|' after the existing entries.
  v.history.push_back(L"/tmp");
  write_control(path, v, s);
  EXPECT_EQ(s.folders, L"/srv/www|/home/me|/tmp");
  EXPECT_EQ(path.command, window_command::choose_root_folder);
}

TEST(option_controls, sort_buttons_give_type_and_direction) {
  const interface_text_table texts;
  const option_control& sort = *find_control(L"sort_type");
  build_settings s;
  s.sort_type = L"E-";
  // "E-" reads as the Extension button, descending.
  control_value v = read_control(sort, s, texts);
  EXPECT_EQ(sort_type_buttons()[static_cast<size_t>(v.number)].kind, sort_by_extension);
  EXPECT_EQ(v.second, 1);
  v.number = 1;  // Size
  v.second = 0;
  write_control(sort, v, s);
  // Writing the Size button ascending also re-derives sort_kind and sort_descending from the new
  // string.
  EXPECT_EQ(s.sort_type, L"S+");
  EXPECT_EQ(s.sort_kind, sort_by_size);
  EXPECT_EQ(s.sort_descending, 0);
  s.sort_type = L"Q=";  // "=" means unsorted
  EXPECT_EQ(sort_type_buttons()[static_cast<size_t>(read_control(sort, s, texts).number)].kind,
            sort_unsorted);
}

// The version order is offered after the seven older types, whose buttons
// keep their places, and reads and writes the letter "V".
TEST(option_controls, sort_group_offers_the_version_order_last) {
  const interface_text_table texts;
  const auto buttons = sort_type_buttons();
  // Eight buttons: the seven older kinds in their positions, with the version order as the last
  // one.
  ASSERT_EQ(buttons.size(), 8u);
  const int32_t older[] = {sort_by_name,   sort_by_size, sort_by_date, sort_by_extension,
                           sort_by_access, sort_random,  sort_unsorted};
  for (size_t i = 0; i < std::size(older); ++i) EXPECT_EQ(buttons[i].kind, older[i]) << i;
  EXPECT_EQ(buttons[7].kind, sort_by_version);
  EXPECT_EQ(texts.text(buttons[7].label), L"&Version order");
  EXPECT_FALSE(texts.help(buttons[7].label).empty());

  const option_control& sort = *find_control(L"sort_type");
  build_settings s;
  // The letter V maps to position 7, and "-" to descending.
  s.sort_type = L"V-";
  control_value v = read_control(sort, s, texts);
  EXPECT_EQ(v.number, 7);
  EXPECT_EQ(v.second, 1);
  v.second = 0;
  write_control(sort, v, s);
  EXPECT_EQ(s.sort_type, L"V+");
  EXPECT_EQ(s.sort_kind, sort_by_version);
  EXPECT_EQ(s.sort_descending, 0);
}

TEST(option_controls, build_type_buttons_set_the_two_flags) {
  const interface_text_table texts;
  const option_control& type = *find_control(L"build_type");
  build_settings s;
  s.build_framed_site = 1;
  s.recursive_build_single_file = 1;
  EXPECT_EQ(read_control(type, s, texts).number, 2);  // framed wins
  control_value v;
  v.number = 0;
  // Position 0 clears both flags, even though the single-file flag was set.
  write_control(type, v, s);
  EXPECT_EQ(s.build_framed_site, 0);
  EXPECT_EQ(s.recursive_build_single_file, 0);
  v.number = 1;
  write_control(type, v, s);
  // Position 1 sets only the single-file flag, so the group reads back as 1.
  EXPECT_EQ(read_control(type, s, texts).number, 1);
  v.number = 2;
  write_control(type, v, s);
  EXPECT_EQ(s.build_framed_site, 1);
  EXPECT_EQ(s.recursive_build_single_file, 1);  // kept for when frames are switched off
}

}  // namespace
}  // namespace tabulon
