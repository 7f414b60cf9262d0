/*
 * Builds and runs the main window: a tree book of option pages followed by the About, License and
 * Open Source pages, with Build, Exit and Help buttons below. Keys arrive in on_char_hook and are
 * mapped through command_for_key; they and button clicks go to run_command, which calls do_command
 * and then makes sure a control that takes keys has the focus. Values move between the pages and
 * app_.settings through copy_pages_into_settings and show_settings_on_pages, which commands call
 * before and after they use the settings. After a font or language change, measure_pages shows
 * each page in turn and records what it needs once it has painted, and fit_to_pages keeps the
 * window at least that large. set_control, click_control, widget_named, tree_item_point and
 * dump_controls let a test script drive and inspect the window.
 */
#include "ui/wx/main_frame.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/fontdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/treectrl.h>

#include <cctype>
#include <cmath>
#include <fstream>

#include "base/wide_string.h"
#include "ui/batch_file.h"
#include "ui/choosers.h"
#include "ui/config_commands.h"
#include "ui/default_frameset_files.h"
#include "ui/default_words.h"
#include "ui/history_list.h"
#include "ui/language_choice.h"
#include "ui/language_file.h"
#include "ui/launch.h"
#include "ui/window_fit.h"
#include "ui/wx/about_pages.h"
#include "ui/wx/tooltip_style.h"
#include "ui/wx/wx_text.h"

namespace tabulon {

// A stored height is in pixels, and its sign is ignored. For example, -16 pixels at 96 pixels per
// inch gives lround(16 × 72 / 96) = 12 points.
wxFont to_wx_font(const font_record& record, int pixels_per_inch) {
  const int height = record.height < 0 ? -record.height : record.height;
  int points = static_cast<int>(std::lround(height * 72.0 / pixels_per_inch));
  // A height of zero, or one so small that it rounds to zero points, gives a 10-point font.
  if (points <= 0) points = 10;
  wxFontInfo info(points);
  info.FaceName(to_wx(record.face))
      .Italic(record.italic != 0)
      .Underlined(record.underline != 0)
      .Strikethrough(record.strikeout != 0);
  wxFont font(info);
  // A weight of zero or less counts as 400, the normal weight.
  font.SetNumericWeight(record.weight > 0 ? record.weight : 400);
  return font;
}

// This is the inverse of to_wx_font. The height is stored as negative pixels, so 12 points at 96
// pixels per inch gives -16. Any style other than normal (italic or slant) is stored as italic.
font_record from_wx_font(const wxFont& font, int pixels_per_inch) {
  font_record record;
  record.face = from_wx(font.GetFaceName());
  record.height =
      -static_cast<int32_t>(std::lround(font.GetFractionalPointSize() * pixels_per_inch / 72.0));
  record.weight = font.GetNumericWeight();
  record.italic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
  record.underline = font.GetUnderlined() ? 1 : 0;
  record.strikeout = font.GetStrikethrough() ? 1 : 0;
  return record;
}

namespace {

// Dropping files and folders on the Folders, Files page.
class folder_drop_target : public wxFileDropTarget {
 public:
  explicit folder_drop_target(main_frame* frame) : frame_(frame) {}
  // Only the first name is used by drop_paths. The drop counts as accepted only when at least one
  // name arrived.
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    std::vector<std::wstring> paths;
    for (const wxString& name : names) paths.push_back(from_wx(name));
    frame_->drop_paths(paths);
    return !paths.empty();
  }

 private:
  main_frame* frame_;
};

// The subtraction relies on WXK_F1 to WXK_F12 being consecutive and on f1 to f12 being the first
// twelve window_key values, in order. For example, WXK_F5 - WXK_F1 = 4 gives window_key::f5. The
// numeric keypad's page keys count the same as the main ones.
std::optional<window_key> key_of(int code) {
  if (code >= WXK_F1 && code <= WXK_F12) return static_cast<window_key>(code - WXK_F1);
  switch (code) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
      return window_key::page_up;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
      return window_key::page_down;
    case WXK_ESCAPE:
      return window_key::escape;
    default:
      return std::nullopt;
  }
}

// These are the tree labels by page index. The first six are the option pages, whose order must
// match option_page, and they are followed by About and its two sub pages.
constexpr ui_text tree_items[] = {
    ui_text::tree_folders_files, ui_text::tree_miscellaneous, ui_text::tree_sorting,
    ui_text::tree_default_words, ui_text::tree_recursive,     ui_text::tree_input_output,
    ui_text::tree_about_tabulon, ui_text::tree_license,       ui_text::tree_open_source};

// The folder choosers: the box each fills, the chooser's title, and whether
// the chosen folder joins the box's list rather than replacing it.
struct folder_command {
  window_command command;
  const wchar_t* box;
  std::wstring_view title;
  bool append;
};
// entry_for falls back to the first entry, so a command missing from this table would open the
// root folder chooser.
constexpr folder_command folder_commands[] = {
    {window_command::choose_root_folder, L"path", fixed_text::choose_root_folder, false},
    {window_command::choose_skipped_folder, L"skip_folders", fixed_text::choose_skipped_folder,
     true},
    {window_command::choose_included_folder, L"included_folders",
     fixed_text::choose_included_folder, true},
};

// The script editors and the box naming the script each opens.
struct script_editor {
  window_command command;
  const wchar_t* box;
};
// Each editing command opens the script named in the box listed here. The box is read when the
// command runs, so unsaved edits count.
constexpr script_editor script_editors[] = {
    {window_command::edit_script, L"custom_html_filename"},
    {window_command::edit_frameset, L"frameset_file"},
    {window_command::edit_left_frame, L"left_frame_file"},
    {window_command::edit_right_frame, L"right_frame_file"},
};

// The entry of `table` for `command`; the first when it has none.
template <class Entry, size_t N>
const Entry& entry_for(const Entry (&table)[N], window_command command) {
  // The search is linear, and the first entry whose command matches wins.
  for (const Entry& entry : table) {
    if (entry.command == command) return entry;
  }
  return table[0];
}

}  // namespace

// The order of the steps matters. The pages must exist before they show the settings, and the font
// must be applied before the window is placed, because the minimum size that place_on_screen
// honours comes from the pages laid out in that font.
main_frame::main_frame(application& app, scripted_answers* answers)
    : wxFrame(nullptr, wxID_ANY, to_wx(kProgramVersion)),
      app_(app),
      answers_(answers),
      prompts_(this, &font_, answers) {
  // The vertical pixels per inch of the screen are used; a screen that reports 0 counts as 96. The
  // same value is used when fonts are read back and when they are written.
  pixels_per_inch_ = wxScreenDC().GetPPI().y > 0 ? wxScreenDC().GetPPI().y : 96;
  const interface_fonts fonts = app_.read_font(pixels_per_inch_);
  // Only the text font of the stored interface fonts becomes the window's font. The heading font
  // is derived from it later.
  font_ = to_wx_font(fonts.text, pixels_per_inch_);

  // Tooltips stay up for ten seconds. GTK wraps them by itself; the width
  // can be set only where the toolkit supports it.
  wxToolTip::SetAutoPop(10000);
  style_tooltips();
#ifdef __WXMSW__
  wxToolTip::SetMaxWidth(420);
#endif
  SetIcon(wxArtProvider::GetIcon(wxART_HARDDISK, wxART_FRAME_ICON));

  // The language file named in the settings relabels the window as it opens.
  if (auto failure = apply_language_file(app_.settings, texts_))
    prompts_.message(failure->text, failure->caption);

  build_window();
  show_settings_on_pages();
  select_page(active_page_index(app_.settings.active_page));
  set_interface_font(font_);
  restore_placement();

  // The build command borrows the window, the settings and the texts for the life of the frame.
  build_context_.main_window = this;
  build_context_.settings = &app_.settings;
  build_context_.texts = &texts_;
  // The root folder is read from its box at build time, so a path typed but not yet copied into
  // the settings is the one built.
  build_context_.folder_text = [this] { return box_text(L"path"); };
  // Copying the pages cannot fail here, so the build always goes on.
  build_context_.copy_pages_into_settings = [this] {
    copy_pages_into_settings();
    return true;
  };
  // After the build has put back the settings it switched, the pages show them again.
  build_context_.after_build = [this] { show_settings_on_pages(); };
  // The build's messages go through the window's prompts, so a test script
  // can read and answer them like every other message.
  build_context_.ui = &prompts_;

  // The char hook sees keys before the focused control does, so the function keys work whichever
  // control has the focus.
  Bind(wxEVT_CHAR_HOOK, &main_frame::on_char_hook, this);
  // A page shown by the tree or by a key hides the control that had the
  // focus; the focus then moves to the new page so the keys keep working.
  book_->Bind(wxEVT_TREEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    // The focus is fixed after the toolkit has finished changing the page; at the moment of the
    // event, the old page may still hold the focus.
    CallAfter([this] { keep_focus(nullptr); });
    event.Skip();
  });
  // Back from a dialog, a chooser or another program: the window's focus
  // may have gone with the dialog.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    if (event.GetActive()) CallAfter([this] { keep_focus(nullptr); });
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, &main_frame::on_close, this);
  // Only the normal state is remembered, so a maximized or minimized size never becomes the
  // placement that is saved.
  auto remember_rect = [this](auto& event) {
    if (!IsMaximized() && !IsIconized()) normal_rect_ = GetRect();
    event.Skip();
  };
  Bind(wxEVT_SIZE, [remember_rect](wxSizeEvent& e) { remember_rect(e); });
  Bind(wxEVT_MOVE, [remember_rect](wxMoveEvent& e) { remember_rect(e); });
}

void main_frame::build_window() {
  auto* panel = new wxPanel(this, wxID_ANY);
  book_ = new wxTreebook(panel, wxID_ANY);
  auto handler = [this](window_command command) { run_command(command); };
  // One view is made for each option_page value before about, so views_[i] is the view of
  // option_page i; view_of relies on this. The handler routes every button on the pages to
  // run_command. Page 0 is selected as it is added.
  for (int i = 0; i < static_cast<int>(option_page::about); ++i) {
    auto* view = new option_page_view(book_, static_cast<option_page>(i), texts_, handler);
    views_.push_back(view);
    book_->AddPage(view, to_wx(texts_.text(tree_items[i])), i == 0);
  }
  // Only the Folders, Files page accepts dropped files and folders.
  view_of(option_page::folders_files)->SetDropTarget(new folder_drop_target(this));
  book_->AddPage(make_about_page(book_), to_wx(texts_.text(ui_text::tree_about_tabulon)));
  book_->AddSubPage(make_license_page(book_), to_wx(texts_.text(ui_text::tree_license)));
  book_->AddSubPage(make_open_source_page(book_), to_wx(texts_.text(ui_text::tree_open_source)));
  // Index 6 is the About page, the first page after the six option pages. Expanding it shows the
  // License and Open Source sub pages in the tree.
  book_->ExpandNode(6);
  // Left clicks on the tree are counted in tree_clicks_. The event is skipped, so the tree still
  // handles the click.
  book_->GetTreeCtrl()->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    ++tree_clicks_;
    event.Skip();
  });
  for (size_t i = 0; i < book_->GetPageCount(); ++i) {
    // Every page gets a paint handler, but it acts only for the page being measured. page_drawn is
    // queued with CallAfter, so it runs after the paint has finished and the controls have their
    // real sizes.
    book_->GetPage(i)->Bind(wxEVT_PAINT, [this, i](wxPaintEvent& event) {
      event.Skip();
      const int page = static_cast<int>(i);
      if (page == measuring_) CallAfter([this, page] { page_drawn(page); });
    });
  }

  // The buttons start without text; relabel gives them their captions and tooltips from the
  // language table.
  build_button_ = new wxButton(panel, wxID_ANY, "");
  exit_button_ = new wxButton(panel, wxID_ANY, "");
  help_button_ = new wxButton(panel, wxID_ANY, "");
  build_button_->Bind(wxEVT_BUTTON,
                      [this](wxCommandEvent&) { run_command(window_command::build); });
  exit_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run_command(window_command::exit); });
  help_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run_command(window_command::help); });

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(build_button_, 0, wxRIGHT, 8);
  buttons->Add(exit_button_, 0, wxRIGHT, 8);
  buttons->Add(help_button_, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(book_, 1, wxEXPAND | wxALL, 8);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  panel->SetSizer(sizer);
  auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
  frame_sizer->Add(panel, 1, wxEXPAND);
  SetSizer(frame_sizer);
  relabel();
}

// Tree labels are set by page index, so tree_items must follow the page order. New texts change
// what the controls need, so the pages are measured again.
void main_frame::relabel() {
  for (size_t i = 0; i < std::size(tree_items); ++i)
    book_->SetPageText(i, to_wx(texts_.text(tree_items[i])));
  for (option_page_view* view : views_) view->relabel(texts_);
  const std::pair<wxButton*, ui_text> buttons[] = {
      {build_button_, ui_text::main_window_build_button},
      {exit_button_, ui_text::main_window_exit_button},
      {help_button_, ui_text::main_window_help_button}};
  for (const auto& [button, item] : buttons) {
    button->SetLabel(to_wx(texts_.text(item)));
    button->SetToolTip(to_wx(texts_.help(item)));
  }
  measure_pages();
}

// Each page's minimum is the larger of what its sizer says now and what the last measurement
// recorded for it. The frame's minimum size is what the whole layout needs plus the window's
// borders.
void main_frame::fit_to_pages() {
  // The window never gets smaller than its largest page needs, so no
  // control is cut off whatever the font and the language.
  if (GetSizer() == nullptr) return;
  // The book takes its size from its pages' best sizes, which the toolkit
  // keeps from before a font or a language changed them: every page is told
  // what its controls need now.
  for (size_t i = 0; i < book_->GetPageCount(); ++i) {
    wxWindow* page = book_->GetPage(i);
    for (wxWindow* child : page->GetChildren()) child->InvalidateBestSize();
    page->InvalidateBestSize();
    wxSize needs = page->GetSizer() ? page->GetSizer()->GetMinSize() : wxSize();
    if (i < page_needs_.size()) needs.IncTo(page_needs_[i]);
    page->SetMinSize(needs);
  }
  book_->GetTreeCtrl()->InvalidateBestSize();
  book_->InvalidateBestSize();
  book_->GetParent()->InvalidateBestSize();
  const wxSize needed = GetSizer()->GetMinSize();
  const wxSize frame = ClientToWindowSize(needed);
  SetMinSize(frame);
  const wxSize now = GetSize();
  // A window smaller than the new minimum grows, and place_on_screen keeps it inside the screen's
  // work area. For example, a window 700 tall whose minimum is now 760 becomes 760 tall and moves
  // up if its bottom would leave the screen. A maximized window is left as it is.
  if ((now.x < frame.x || now.y < frame.y) && !IsMaximized())
    place_on_screen(
        wxRect(GetPosition(), wxSize(std::max(now.x, frame.x), std::max(now.y, frame.y))));
  Layout();
  // Hidden pages keep the positions of their last layout until they are
  // resized, which showing them again need not do.
  for (size_t i = 0; i < book_->GetPageCount(); ++i) book_->GetPage(i)->Layout();
}

// Measuring works page by page, driven by paint events, and a window not yet on screen gets none.
// Until the window is shown, only fit_to_pages runs.
void main_frame::measure_pages() {
  fit_to_pages();
  if (!IsShownOnScreen()) return;
  // Only a fresh measurement records the page and the focus to return to. A measurement restarted
  // halfway keeps what was recorded when it first started.
  if (measuring_ < 0) {
    page_before_measuring_ = page_index();
    focus_before_measuring_ = FindFocus();
  }
  // The tree stays in sight while the pages change: keys typed meanwhile
  // reach the window through it.
  book_->GetTreeCtrl()->SetFocus();
  // The needs are cleared and page 0 is shown. Its repaint starts the chain that page_drawn
  // continues one page at a time.
  page_needs_.assign(book_->GetPageCount(), wxSize());
  measuring_ = 0;
  book_->ChangeSelection(0);
  book_->GetPage(0)->Refresh();
}

// A queued call for a page other than the one being measured is stale and is dropped.
// ChangeSelection raises no page-changed event, so the focus handler bound in the constructor does
// not run while pages are stepped through.
void main_frame::page_drawn(int page) {
  if (page != measuring_) return;
  wxWindow* shown = book_->GetPage(static_cast<size_t>(page));
  for (wxWindow* child : shown->GetChildren()) child->InvalidateBestSize();
  if (wxSizer* sizer = shown->GetSizer())
    page_needs_[static_cast<size_t>(page)] = sizer->GetMinSize();
  if (static_cast<size_t>(page) + 1 < book_->GetPageCount()) {
    measuring_ = page + 1;
    book_->ChangeSelection(static_cast<size_t>(measuring_));
    book_->GetPage(static_cast<size_t>(measuring_))->Refresh();
    return;
  }
  // After the last page, the selection returns to the page that was shown before measuring, and
  // the window is fitted to the full set of needs.
  measuring_ = -1;
  book_->ChangeSelection(static_cast<size_t>(page_before_measuring_));
  fit_to_pages();
  // The focus was lent to the tree: it goes back where it was.
  wxWindow* before = focus_before_measuring_.get();
  // If the control that had the focus still takes keys, it gets the focus back; otherwise
  // keep_focus chooses a control on the page shown.
  if (takes_keys(before)) {
    before->SetFocus();
  } else {
    keep_focus(nullptr);
  }
}

// An invalid font changes nothing. The heading font is derived from the new interface font through
// font_record, and it is given only to pages from About onward, the pages that text_page built.
void main_frame::set_interface_font(const wxFont& font) {
  if (!font.IsOk()) return;
  font_ = font;
  apply_font_recursively(this, font_);
  // The About pages' headings keep their own, larger bold font.
  const wxFont heading =
      to_wx_font(heading_font(from_wx_font(font_, pixels_per_inch_)), pixels_per_inch_);
  for (size_t i = static_cast<size_t>(option_page::about); i < book_->GetPageCount(); ++i)
    set_heading_font(book_->GetPage(i), heading);
  // The build's dialogs use the same font, and the pages are measured again for it.
  build_context_.interface_font = font_;
  measure_pages();
}

// Only the option pages have views, so this must not be called with about or a later page.
option_page_view* main_frame::view_of(option_page page) const {
  return views_[static_cast<size_t>(page)];
}

// While measuring, the selection is whichever page is being measured, so the page the user is on
// is the one saved before measuring began. With no selection, the result is page 0.
int main_frame::page_index() const {
  if (measuring_ >= 0) return page_before_measuring_;
  const int selection = book_->GetSelection();
  return selection == wxNOT_FOUND ? 0 : selection;
}

// Any index is clamped by active_page_index; for example, 12 selects page 0.
void main_frame::select_page(int index) {
  // While the pages are measured, the page chosen is the one to come back to.
  if (measuring_ >= 0) {
    page_before_measuring_ = active_page_index(index);
    return;
  }
  book_->SetSelection(active_page_index(index));
}

void main_frame::copy_pages_into_settings() {
  for (option_page_view* view : views_) view->copy_into_settings(app_.settings);
}

void main_frame::show_settings_on_pages() {
  for (option_page_view* view : views_) view->show_settings(app_.settings, texts_);
}

// Views are searched in page order, and the first control with the name wins. The view that holds
// it is returned only when view is not null.
bound_control* main_frame::control_named(const std::wstring& name, option_page_view** view) {
  for (option_page_view* v : views_) {
    if (bound_control* b = v->find(name)) {
      if (view != nullptr) *view = v;
      return b;
    }
  }
  return nullptr;
}

// An unknown name gives an empty text.
std::wstring main_frame::box_text(const std::wstring& name) {
  option_page_view* view = nullptr;
  bound_control* b = control_named(name, &view);
  return b == nullptr ? std::wstring() : view->value_of(*b).text;
}

// Only the text is replaced. The rest of the control's value, such as its history list, is kept as
// shown.
void main_frame::set_box_text(const std::wstring& name, const std::wstring& text) {
  option_page_view* view = nullptr;
  bound_control* b = control_named(name, &view);
  if (b == nullptr) return;
  control_value value = view->value_of(*b);
  value.text = text;
  view->show_value(*b, value);
}

// Only the first dropped path is used. It becomes the root folder box's text and joins that box's
// history, and then the focus moves to the box.
void main_frame::drop_paths(const std::vector<std::wstring>& paths) {
  if (paths.empty()) return;
  option_page_view* view = nullptr;
  bound_control* b = control_named(L"path", &view);
  control_value value = view->value_of(*b);
  value.text = paths.front();
  add_dropped_folder(value.history, paths.front());
  view->show_value(*b, value);
  if (wxWindow* focus = b->focus_target()) focus->SetFocus();
}

// For the list boxes, the chooser starts without a folder, and the chosen folder is appended after
// a ";". For example, "a;b" plus "c" gives "a;b;c", and an empty box simply takes "c". A cancelled
// chooser returns an empty string and changes nothing.
void main_frame::choose_folder_into(const std::wstring& name, std::wstring_view title,
                                    bool append) {
  const std::wstring current = box_text(name);
  const std::wstring chosen = prompts_.choose_folder(title, append ? L"" : current);
  if (chosen.empty()) return;
  // The skipped and included folders are lists: a chosen folder joins them.
  if (append && !current.empty()) {
    set_box_text(name, current + L";" + chosen);
  } else {
    set_box_text(name, chosen);
  }
}

void main_frame::choose_file_into(const std::wstring& name, const file_chooser& chooser) {
  // A chooser that asks before overwriting, or the output file chooser, opens a save dialog; every
  // other chooser opens an open dialog.
  std::wstring chosen = chooser.overwrite_prompt || name == L"output_filename"
                            ? prompts_.choose_file_to_save(chooser)
                            : prompts_.choose_file_to_open(chooser);
  if (chosen.empty()) return;
  // A script inside the program folder is kept by its relative name, so the
  // settings still work when the program folder moves.
  const std::wstring& folder = app_.program_folder;
  // Only the script box is shortened, by removing the program folder's prefix. For example, a
  // program folder "/opt/t/" and a chosen "/opt/t/s.html" give "s.html".
  if (name == L"custom_html_filename" && !folder.empty() && chosen.starts_with(folder))
    chosen = chosen.substr(folder.size());
  set_box_text(name, chosen);
}

// The pages are copied first, so edit_script_file sees the settings as they are shown.
void main_frame::edit_named_script(const std::wstring& name) {
  copy_pages_into_settings();
  edit_script_file(app_.settings, box_text(name), texts_, prompts_, shell_);
}

config_write_extras main_frame::write_extras() const {
  config_write_extras extras;
  extras.interface_font = from_wx_font(font_, pixels_per_inch_);
  extras.pixels_per_inch = pixels_per_inch_;
  extras.placement = current_placement();
  return extras;
}

// When the window is maximized or minimized, the remembered normal rectangle is stored, or the
// current one if none has been remembered yet. show_cmd is 3 for maximized and 1 otherwise. right
// and bottom lie just past the edge: a rectangle at (10,20) of size 800x600 gives right 810 and
// bottom 620. The -1 minimum and maximum positions leave those fields unset.
window_placement_record main_frame::current_placement() const {
  window_placement_record placement;
  const bool normal = !IsMaximized() && !IsIconized();
  const wxRect rect = normal || normal_rect_.IsEmpty() ? GetRect() : normal_rect_;
  placement.show_cmd = IsMaximized() ? 3 : 1;
  placement.left = rect.GetLeft();
  placement.top = rect.GetTop();
  placement.right = rect.GetLeft() + rect.GetWidth();
  placement.bottom = rect.GetTop() + rect.GetHeight();
  placement.min_x = placement.min_y = placement.max_x = placement.max_y = -1;
  return placement;
}

void main_frame::restore_placement() {
  // The stored placement is read against the size of the first display.
  const wxRect screen = wxDisplay(0u).GetGeometry();
  const auto placement = app_.read_placement(screen.GetWidth(), screen.GetHeight());
  // With no stored placement, the window is centred at its current size and then fitted to the
  // screen.
  if (!placement) {
    Centre();
    place_on_screen(GetRect());
    return;
  }
  place_on_screen(wxRect(placement->left, placement->top, placement->right - placement->left,
                         placement->bottom - placement->top));
  // The window is maximized only after the normal rectangle has been placed, so restoring it later
  // returns to the stored rectangle.
  if (placement->show_cmd == 3) Maximize();
}

// The work area is taken from the display under the middle of the wanted rectangle, or from
// display 0 when the middle lies on none. The result also becomes the remembered normal rectangle.
void main_frame::place_on_screen(const wxRect& wanted) {
  // The screen the window's middle is on, or the first one.
  const int display = wxDisplay::GetFromPoint(wanted.GetPosition() + wanted.GetSize() / 2);
  const wxRect area =
      wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const wxSize minimum = GetMinSize();
  const screen_rect r = fit_on_screen({wanted.x, wanted.y, wanted.width, wanted.height}, minimum.x,
                                      minimum.y, {area.x, area.y, area.width, area.height});
  SetSize(r.x, r.y, r.width, r.height);
  normal_rect_ = wxRect(r.x, r.y, r.width, r.height);
}

// This records the normal rectangle and measures the pages. measure_pages gets past its first step
// only while the window is on screen.
void main_frame::window_shown() {
  if (!IsMaximized() && !IsIconized()) normal_rect_ = GetRect();
  measure_pages();
}

// saved_ makes saving happen once, even if both closing and exiting call it. The page shown is
// saved as active_page.
void main_frame::save_on_exit() {
  if (saved_) return;
  saved_ = true;
  copy_pages_into_settings();
  app_.settings.active_page = page_index();
  app_.write_exit_configuration(write_extras());
}

// While a build runs, a close that can be refused is refused. A close that cannot be refused saves
// and destroys the window all the same.
void main_frame::on_close(wxCloseEvent& event) {
  // A running build works on the settings: the window stays until it ends.
  if (build_context_.build_running && event.CanVeto()) {
    event.Veto();
    return;
  }
  save_on_exit();
  Destroy();
}

// A key press is built as a char hook event and sent through the window's own handler, so it takes
// the same path as a real key. Only the key code, Ctrl and Alt are set.
void main_frame::press_key(int wx_key_code, bool ctrl, bool alt) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = wx_key_code;
  event.m_controlDown = ctrl;
  event.m_altDown = alt;
  event.SetEventObject(this);
  HandleWindowEvent(event);
}

// Only option pages have labels to search, so the About pages give false. The first static-text
// label whose letter matches wins. The focus goes to its combo box, text box, choice or spin box,
// in that order of preference.
bool main_frame::focus_by_access_key(wchar_t letter) {
  // Buttons and check boxes take their access keys from the toolkit; a plain
  // label hands its key on to the box beside it.
  const int page = page_index();
  if (page >= static_cast<int>(views_.size())) return false;
  for (bound_control& b : views_[static_cast<size_t>(page)]->controls()) {
    if (b.label == nullptr || dynamic_cast<wxStaticText*>(b.label) == nullptr) continue;
    if (mnemonic_letter(from_wx(b.label->GetLabel())) != letter) continue;
    wxWindow* field = b.combo != nullptr    ? static_cast<wxWindow*>(b.combo)
                      : b.text != nullptr   ? static_cast<wxWindow*>(b.text)
                      : b.choice != nullptr ? static_cast<wxWindow*>(b.choice)
                                            : static_cast<wxWindow*>(b.spin);
    if (field == nullptr) return false;
    field->SetFocus();
    return true;
  }
  return false;
}

// keys_seen_ counts every key except Ctrl, Alt and Shift pressed on their own.
void main_frame::on_char_hook(wxKeyEvent& event) {
  // Ctrl, Alt and Shift arrive as keys of their own before the key they
  // modify; only that key counts.
  switch (event.GetKeyCode()) {
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_SHIFT:
      break;
    default:
      ++keys_seen_;
  }
  // Alt with a letter or digit (and without Ctrl) is tried as a label's access key, after
  // lower-casing. If a control takes the focus, the key is used up here.
  if (event.AltDown() && !event.ControlDown()) {
    const int code = event.GetKeyCode();
    if (code < 128 && std::isalnum(code) &&
        focus_by_access_key(static_cast<wchar_t>(std::tolower(code))))
      return;
  }
  const auto key = key_of(event.GetKeyCode());
  const auto command = key ? command_for_key(*key, event.ControlDown()) : std::nullopt;
  // A key without a command is skipped, so it still reaches the focused control. A key with a
  // command is used up.
  if (!command) {
    event.Skip();
    return;
  }
  run_command(*command);
}

// The pages are copied first because a change of language relabels and then re-shows every page
// from the settings.
void main_frame::load_language() {
  copy_pages_into_settings();
  const language_choice_outcome outcome =
      choose_language(app_.settings, texts_, prompts_, prompts_);
  if (outcome.texts_changed) {
    relabel();
    show_settings_on_pages();
  }
}

void main_frame::load_font() {
  // A scripted answer is taken from the front of the file queue and removed, and it is read as
  // face and points. For example, "Arial,12" gives 12-point Arial. An answer without a comma
  // changes nothing.
  if (answers_ != nullptr && answers_->active && !answers_->real_dialogs) {
    // A test script names the font as the chooser's answer: "Face,points".
    const std::wstring answer = answers_->files.empty() ? L"" : answers_->files.front();
    if (!answers_->files.empty()) answers_->files.pop_front();
    const size_t comma = answer.find(L',');
    if (comma == std::wstring::npos) return;
    wxFont font(
        wxFontInfo(std::stoi(answer.substr(comma + 1))).FaceName(to_wx(answer.substr(0, comma))));
    set_interface_font(font);
    return;
  }
  // The font dialog starts with the current font, and a cancelled dialog changes nothing.
  wxFontData data;
  data.SetInitialFont(font_);
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return;
  set_interface_font(dialog.GetFontData().GetChosenFont());
}

void main_frame::run_command(window_command command) {
  // A command may show a dialog, disable the window while it builds, hide
  // the page that holds the focus or relabel every control; whatever it did,
  // the keys must work again as soon as it is done.
  ++commands_run_;
  // A weak reference reads as null if the command destroyed the control that had the focus.
  const wxWeakRef<wxWindow> before = FindFocus();
  do_command(command);
  // After Exit the window is closing, so the focus is not touched.
  if (command == window_command::exit) return;
  // Back to the control that had the focus, wherever the toolkit left it
  // when a dialog closed or the window was enabled again; the page commands
  // have put it on their page themselves.
  if (focus_after_command(command) == focus_after::control_before && takes_keys(before.get()) &&
      FindFocus() != before.get())
    before->SetFocus();
  keep_focus(nullptr);
}

// A window takes keys only if it belongs to this frame, is visible on screen, is enabled and can
// take the focus. A control on a hidden page fails the second test.
bool main_frame::takes_keys(wxWindow* window) const {
  return window != nullptr && wxGetTopLevelParent(window) == this && window->IsShownOnScreen() &&
         window->IsEnabled() && window->CanAcceptFocus();
}

void main_frame::keep_focus(wxWindow* preferred) {
  // Nothing is done while the window is being deleted or is disabled, for example while a build
  // runs. A focus that already takes keys is left where it is.
  if (IsBeingDeleted() || !IsEnabled()) return;
  if (takes_keys(FindFocus())) return;
  if (takes_keys(preferred)) {
    preferred->SetFocus();
    return;
  }
  // The first control of the page shown, in the order Tab visits them.
  wxWindow* first = nullptr;
  // The search is depth first in child order, which is the order Tab visits controls. It stops at
  // the first control that takes keys and skips top-level windows such as dialogs. If the page has
  // no such control, the focus goes to the tree.
  auto search = [&](auto& self, wxWindow* parent) -> void {
    for (wxWindow* child : parent->GetChildren()) {
      if (first != nullptr) return;
      if (takes_keys(child) && !child->IsTopLevel()) {
        first = child;
        return;
      }
      self(self, child);
    }
  };
  if (wxWindow* page = book_->GetCurrentPage()) search(search, page);
  if (first == nullptr) first = book_->GetTreeCtrl();
  first->SetFocus();
}

void main_frame::do_command(window_command command) {
  build_settings& s = app_.settings;
  switch (command) {
    case window_command::help:
      copy_pages_into_settings();
      // Help is chosen by page_index, so during measuring it is the help of the page the user was
      // on.
      open_help_page(s, page_index(), prompts_, shell_);
      break;
    case window_command::show_about:
      // This selects index 6, the About page.
      select_page(static_cast<int>(option_page::about));
      break;
    case window_command::show_folders_page: {
      select_page(0);
      if (bound_control* b = control_named(L"path")) {
        if (wxWindow* focus = b->focus_target()) {
          // While the pages are being measured, the box is recorded as the focus to restore, so
          // page_drawn puts the focus there once measuring ends.
          if (measuring_ >= 0) {
            focus_before_measuring_ = focus;
          } else {
            focus->SetFocus();
          }
        }
      }
      break;
    }
    case window_command::build:
      // The results dialog's choice comes from the script only when a script is active and real
      // dialogs are off; otherwise the dialog is shown.
      build_context_.scripted_results =
          answers_ && answers_->active && !answers_->real_dialogs ? &prompts_ : nullptr;
      run_build_command(build_context_);
      break;
    case window_command::choose_root_folder:
    case window_command::choose_skipped_folder:
    case window_command::choose_included_folder: {
      const folder_command& chooser = entry_for(folder_commands, command);
      choose_folder_into(chooser.box, chooser.title, chooser.append);
      break;
    }
    case window_command::choose_script:
      choose_file_into(L"custom_html_filename",
                       script_chooser(box_text(L"custom_html_filename"), app_.program_folder));
      break;
    case window_command::choose_output_file:
      choose_file_into(L"output_filename", output_file_chooser());
      break;
    case window_command::choose_browser: {
      file_chooser chooser = program_chooser(box_text(L"default_browser"));
      // The chooser's title replaces the one that program_chooser gave it.
      chooser.title = L"Web Browser";
      choose_file_into(L"default_browser", chooser);
      break;
    }
    case window_command::choose_editor: {
      file_chooser chooser = program_chooser(box_text(L"default_text_editor"));
      chooser.title = L"Text Editor";
      choose_file_into(L"default_text_editor", chooser);
      break;
    }
    case window_command::save_batch_file: {
      copy_pages_into_settings();
      const config_context context = app_.settings_context();
      batch_save_request request{s,           app_.store,        context,       texts_,
                                 batch_name_, running_program(), write_extras()};
      save_batch_files(request, prompts_, shell_);
      break;
    }
    case window_command::read_config:
    case window_command::write_config: {
      copy_pages_into_settings();
      config_command_request request{s, app_.store, app_.dialog_paths, app_.settings_context(),
                                     write_extras()};
      const bool reading = command == window_command::read_config;
      const config_command_outcome outcome = reading ? read_config_command(request, prompts_)
                                                     : write_config_command(request, prompts_);
      // A cancelled or failed read or write changes nothing. A read re-shows the pages, and both a
      // read and a write set the title from the outcome.
      if (!outcome.done) break;
      if (reading) show_settings_on_pages();
      SetTitle(to_wx(outcome.title));
      break;
    }
    case window_command::edit_script:
    case window_command::edit_frameset:
    case window_command::edit_left_frame:
    case window_command::edit_right_frame:
      edit_named_script(entry_for(script_editors, command).box);
      break;
    case window_command::launch_output:
      copy_pages_into_settings();
      launch_output_file(s, texts_, prompts_, shell_);
      break;
    case window_command::previous_page:
      // The page index steps round the ends; for example, previous from page 0 gives page 8.
      select_page(step_page(page_index(), -1));
      break;
    case window_command::next_page:
      select_page(step_page(page_index(), 1));
      break;
    case window_command::ignore:
      break;
    case window_command::exit:
      // Closing goes through on_close, which refuses while a build runs and otherwise saves.
      Close();
      break;
    case window_command::restore_default_words:
    case window_command::default_frameset_files: {
      // Each puts back the defaults of one page's settings, which that page then shows.
      copy_pages_into_settings();
      // Restoring the default words affects only the Default Words page, and the frameset files
      // affect only the Recursive page. Only the affected page is re-shown, so edits already
      // copied from the other pages stay as they are.
      option_page page = option_page::default_words;
      if (command == window_command::restore_default_words) {
        restore_default_words(s);
      } else {
        set_default_frameset_files(s);
        page = option_page::recursive;
      }
      view_of(page)->show_settings(s, texts_);
      break;
    }
    case window_command::load_language:
      load_language();
      break;
    case window_command::load_font:
      load_font();
      break;
  }
}

// Buttons and unknown names give false. Text and history boxes take the value as text. Other kinds
// read "number" or "number/second"; for example, "2/1" sets number 2 and second 1.
bool main_frame::set_control(const std::wstring& name, const std::wstring& value) {
  option_page_view* view = nullptr;
  bound_control* b = control_named(name, &view);
  if (b == nullptr || b->control->kind == control_kind::button) return false;
  control_value v = view->value_of(*b);
  if (b->control->kind == control_kind::history_box || b->control->kind == control_kind::text_box) {
    v.text = value;
  } else {
    const size_t slash = value.find(L'/');
    v.number = std::stoi(value.substr(0, slash));
    if (slash != std::wstring::npos) v.second = std::stoi(value.substr(slash + 1));
  }
  view->show_value(*b, v);
  return true;
}

// Build, Exit and Help are found by name. A name ending in ".add" clicks that control's add
// button, for example "skip_folders.add". Otherwise the control's own button is clicked, or its
// label if the label is a button. A synthesized click runs the same handlers as a real one.
bool main_frame::click_control(const std::wstring& name) {
  if (name == L"build" || name == L"exit" || name == L"help") {
    wxButton* button = name == L"build"  ? build_button_
                       : name == L"exit" ? exit_button_
                                         : help_button_;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->HandleWindowEvent(click);
    return true;
  }
  std::wstring target = name;
  const bool add = target.ends_with(L".add");
  if (add) target.resize(target.size() - 4);
  bound_control* b = control_named(target);
  if (b == nullptr) return false;
  // If the control has no such button, false is returned.
  wxButton* button = add                    ? b->add
                     : b->button != nullptr ? b->button
                                            : dynamic_cast<wxButton*>(b->label);
  if (button == nullptr) return false;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->HandleWindowEvent(click);
  return true;
}

// A control's button is preferred; otherwise the widget that takes its focus is returned.
wxWindow* main_frame::widget_named(const std::wstring& name) {
  if (name == L"build") return build_button_;
  if (name == L"exit") return exit_button_;
  if (name == L"help") return help_button_;
  if (name == L"tree") return book_->GetTreeCtrl();
  bound_control* b = control_named(name);
  if (b == nullptr) return nullptr;
  if (b->button != nullptr) return b->button;
  return b->focus_target();
}

// The tree is walked depth first, which matches the page order: About is item 6, License 7 and
// Open Source 8. The result is the screen point at the middle of the item's text. It is
// wxDefaultPosition when the index is out of range or the tree gives no rectangle for the item.
wxPoint main_frame::tree_item_point(int page) const {
  // Pages are the tree's items in depth-first order.
  wxTreeCtrl* tree = book_->GetTreeCtrl();
  std::vector<wxTreeItemId> items;
  auto walk = [&](auto& self, wxTreeItemId parent) -> void {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie)) {
      items.push_back(child);
      self(self, child);
    }
  };
  walk(walk, tree->GetRootItem());
  if (page < 0 || page >= static_cast<int>(items.size())) return wxDefaultPosition;
  wxRect rect;
  if (!tree->GetBoundingRect(items[static_cast<size_t>(page)], rect, true))
    return wxDefaultPosition;
  return tree->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// Writes the window's state as key=value lines. The output holds the title, page, focus, font,
// rectangles, tree labels, the widgets of the page shown and every bound control's label, tips and
// value.
void main_frame::dump_controls(const std::wstring& path) {
  std::wstring out;
  auto line = [&out](const std::wstring& key, const std::wstring& value) {
    out += key + L"=" + value + L"\n";
  };
  line(L"window.title", from_wx(GetTitle()));
  line(L"window.page", std::to_wstring(page_index()));
  wxWindow* focus = wxWindow::FindFocus();
  std::wstring focused;
  // Every bound control is checked, so the last control whose field is or contains the focus is
  // the one named.
  for (option_page_view* view : views_)
    for (const bound_control& b : view->controls())
      for (wxWindow* w : {static_cast<wxWindow*>(b.combo), static_cast<wxWindow*>(b.text),
                          static_cast<wxWindow*>(b.choice), static_cast<wxWindow*>(b.spin)})
        if (w != nullptr && focus != nullptr && (w == focus || w->IsDescendant(focus)))
          focused = std::wstring(b.control->name);
  line(L"window.focus", focused);
  // Where the keyboard focus is: the tree, a widget shown in the window, a
  // widget that cannot be seen (its page is hidden), or nowhere.
  std::wstring focus_kind = L"none";
  if (focus != nullptr && wxGetTopLevelParent(focus) == this) {
    if (focus == book_->GetTreeCtrl() || book_->GetTreeCtrl()->IsDescendant(focus))
      focus_kind = L"tree";
    else
      focus_kind = focus->IsShownOnScreen() ? L"shown" : L"hidden";
  } else if (focus != nullptr) {
    focus_kind = L"other";
  }
  line(L"window.focus_kind", focus_kind);
  line(L"window.focus_label", focus != nullptr ? from_wx(focus->GetLabel()) : L"");
  line(L"window.font", encode_font(from_wx_font(font_, pixels_per_inch_), pixels_per_inch_));
  const wxRect rect = GetRect();
  line(L"window.rect", std::to_wstring(rect.x) + L"," + std::to_wstring(rect.y) + L"," +
                           std::to_wstring(rect.width) + L"," + std::to_wstring(rect.height));
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect area =
      wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  line(L"screen.area", std::to_wstring(area.x) + L"," + std::to_wstring(area.y) + L"," +
                           std::to_wstring(area.width) + L"," + std::to_wstring(area.height));
  const wxSize minimum = GetMinSize();
  line(L"window.min", std::to_wstring(minimum.x) + L"," + std::to_wstring(minimum.y));
  for (size_t i = 0; i < std::size(tree_items); ++i)
    line(L"tree." + std::to_wstring(i), from_wx(book_->GetPageText(i)));
  // The page shown and every control on it, in the page's coordinates:
  // "x,y,width,height,best width,best height", so tests can find controls
  // that overlap or are cut off.
  if (wxWindow* page = book_->GetCurrentPage()) {
    const wxPoint origin = page->GetScreenPosition();
    auto rect_text = [](const wxRect& r, const wxSize& best) {
      return std::to_wstring(r.x) + L"," + std::to_wstring(r.y) + L"," + std::to_wstring(r.width) +
             L"," + std::to_wstring(r.height) + L"," + std::to_wstring(best.x) + L"," +
             std::to_wstring(best.y);
    };
    line(L"page.rect", rect_text(wxRect(wxPoint(0, 0), page->GetClientSize()),
                                 page->GetSizer() ? page->GetSizer()->GetMinSize() : wxSize()));
    // Containers, and a group's frame, are walked into rather than listed, and hidden children are
    // skipped. The widget numbers therefore count only visible leaf controls.
    int count = 0;
    auto walk = [&](auto& self, wxWindow* parent) -> void {
      for (wxWindow* child : parent->GetChildren()) {
        if (!child->IsShown()) continue;
        // A group's frame holds its option buttons; the buttons are what counts.
        if (dynamic_cast<wxStaticBox*>(child) != nullptr || child->GetChildren().size() > 0) {
          self(self, child);
          continue;
        }
        wxRect r = child->GetScreenRect();
        r.Offset(-origin.x, -origin.y);
        line(L"widget." + std::to_wstring(count++),
             rect_text(r, child->GetBestSize()) + L"," + from_wx(child->GetLabel()));
      }
    };
    walk(walk, page);
  }
  line(L"button.build", from_wx(build_button_->GetLabel()));
  line(L"button.build.font", from_wx(build_button_->GetFont().GetFaceName()));
  for (option_page_view* view : views_) {
    for (const bound_control& b : view->controls()) {
      const std::wstring name(b.control->name);
      const control_value v = view->value_of(b);
      if (b.label != nullptr) {
        line(name + L".label", from_wx(b.label->GetLabel()));
        // A control cut off at the right edge of its page, or drawn narrower
        // than its text needs, is reported so tests can find clipping.
        const wxRect r = b.label->GetRect();
        // A label fits when its right edge lies within its view's client width and it is at least
        // as wide as its best size.
        const int needed = b.label->GetBestSize().x;
        line(name + L".fits",
             (r.GetRight() <= view->GetClientSize().x && r.width >= needed) ? L"1" : L"0");
        line(name + L".font", from_wx(b.label->GetFont().GetFaceName()));
        if (wxToolTip* tip = b.label->GetToolTip()) line(name + L".tip", from_wx(tip->GetTip()));
      }
      for (wxWindow* field : {static_cast<wxWindow*>(b.combo), static_cast<wxWindow*>(b.text)})
        if (field != nullptr && field->GetToolTip() != nullptr)
          line(name + L".box_tip", from_wx(field->GetToolTip()->GetTip()));
      switch (b.control->kind) {
        case control_kind::history_box:
          line(name, v.text);
          line(name + L".list", join_history(v.history));
          break;
        case control_kind::text_box:
          line(name, v.text);
          break;
        case control_kind::button:
          break;
        case control_kind::choice:
          line(name, std::to_wstring(v.number));
          line(name + L".entry", from_wx(b.choice->GetStringSelection()));
          break;
        // Kinds not named above write their number. A sort group also writes its second value, as
        // "number/second".
        default:
          line(name, std::to_wstring(v.number) + (b.control->kind == control_kind::sort_group
                                                      ? L"/" + std::to_wstring(v.second)
                                                      : L""));
          break;
      }
    }
  }
  // The file is opened in binary mode, so "\n" is written unchanged. The text is written as UTF-8.
  std::ofstream file(to_native(path), std::ios::binary);
  file << wide_to_utf8(out);
}

}  // namespace tabulon
