#pragma once
// The main window: the option pages in a tree-navigated book with "&Build
// (F3)", "E&xit" and "&Help" below, the keyboard commands, the choosers and
// the commands of the Input/Output page. It edits the application's settings
// record; on Exit the settings, the preferences, the window placement and the
// interface font are written back.

#include <wx/frame.h>
#include <wx/treebook.h>
#include <wx/weakref.h>

#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/font_placement.h"
#include "ui/interface_text.h"
#include "ui/shell_launcher.h"
#include "ui/window_commands.h"
#include "ui/wx/build_command.h"
#include "ui/wx/option_page_view.h"
#include "ui/wx/wx_prompts.h"

class wxButton;

namespace tabulon {

class main_frame : public wxFrame {
 public:
  main_frame(application& app, scripted_answers* answers);

  // Runs a command as its key or button does.
  void run_command(window_command command);
  // A key press as the window receives it (test scripts send these).
  void press_key(int wx_key_code, bool ctrl, bool alt = false);
  // Copies every page into the settings, and shows the settings on every page.
  void copy_pages_into_settings();
  void show_settings_on_pages();
  // A file or folder dropped on the Folders, Files page.
  void drop_paths(const std::vector<std::wstring>& paths);
  // Shows the texts of the table on every page, the tree and the buttons.
  void relabel();
  // The page shown, as `active_page` counts it.
  int page_index() const;
  void select_page(int index);

  // Test support: sets a control by its table name as a person would, or
  // presses a button of the table; writes every control's value to `path`.
  bool set_control(const std::wstring& name, const std::wstring& value);
  bool click_control(const std::wstring& name);
  void dump_controls(const std::wstring& path);
  // Test support for real input: how many keys (modifiers not counted)
  // reached the window's key handler, how many commands were started and how many mouse clicks the
  // tree has had, the widget that stands for a control of the table,
  // and the middle of a page's item in the tree, on the screen.
  int keys_seen() const { return keys_seen_; }
  int commands_run() const { return commands_run_; }
  int tree_clicks() const { return tree_clicks_; }
  wxWindow* widget_named(const std::wstring& name);
  wxPoint tree_item_point(int page) const;

  // Called once the window is on the screen.
  void window_shown();
  // True while the pages are being measured (see measure_pages).
  bool measuring() const { return measuring_ >= 0; }

  const wxFont& interface_font() const { return font_; }
  void set_interface_font(const wxFont& font);

 private:
  void build_window();
  void do_command(window_command command);
  // True when `window` is a control of this window that can take the keys now.
  bool takes_keys(wxWindow* window) const;
  // Unless a shown control has the focus, gives it to `preferred` when that
  // can take it, else to the first control of the page shown, else the tree.
  void keep_focus(wxWindow* preferred);
  void on_char_hook(wxKeyEvent& event);
  bool focus_by_access_key(wchar_t letter);
  void on_close(wxCloseEvent& event);
  void save_on_exit();
  config_write_extras write_extras() const;
  window_placement_record current_placement() const;
  void restore_placement();
  // Moves and sizes the window to `wanted`, fitted to its content and to its screen.
  void place_on_screen(const wxRect& wanted);
  void fit_to_pages();
  // The toolkit updates the sizes of a hidden page's controls to a new font
  // or new texts only once the page is shown: each page is shown in turn,
  // measured once it has been drawn, and the page shown before comes back;
  // then the window is fitted to the largest page.
  void measure_pages();
  void page_drawn(int page);
  option_page_view* view_of(option_page page) const;
  bound_control* control_named(const std::wstring& name, option_page_view** view = nullptr);
  void set_box_text(const std::wstring& name, const std::wstring& text);
  std::wstring box_text(const std::wstring& name);
  void choose_folder_into(const std::wstring& name, std::wstring_view title, bool append);
  void choose_file_into(const std::wstring& name, const file_chooser& chooser);
  void edit_named_script(const std::wstring& name);
  void load_language();
  void load_font();

  application& app_;
  interface_text_table texts_;
  wxFont font_;
  int pixels_per_inch_ = 96;
  wxTreebook* book_ = nullptr;
  std::vector<option_page_view*> views_;  // the six option pages, in tree order
  wxButton* build_button_ = nullptr;
  wxButton* exit_button_ = nullptr;
  wxButton* help_button_ = nullptr;
  scripted_answers* answers_;
  wx_prompts prompts_;
  system_shell_launcher shell_;
  std::wstring batch_name_;
  build_command_context build_context_;
  wxRect normal_rect_;
  bool saved_ = false;
  int keys_seen_ = 0;
  int commands_run_ = 0;
  int tree_clicks_ = 0;
  int measuring_ = -1;  // the page being measured, -1 when none is
  int page_before_measuring_ = 0;
  wxWeakRef<wxWindow> focus_before_measuring_;
  std::vector<wxSize> page_needs_;  // what each page needed when last measured
};

// Font conversions between wxWidgets and the stored form.
wxFont to_wx_font(const font_record& record, int pixels_per_inch);
font_record from_wx_font(const wxFont& font, int pixels_per_inch);

}  // namespace tabulon
