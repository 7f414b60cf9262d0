/*
 * Builds the three fixed text pages that follow the option pages in the main window's tree: About,
 * License and Open Source. Each page is a panel holding a bold heading above a read-only,
 * word-wrapped text box. Each heading carries a fixed window name so that set_heading_font can
 * find it again. The window uses this when it applies the interface font to every control and then
 * gives the headings their own larger font.
 */
#include "ui/wx/about_pages.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/build_settings.h"
#include "ui/wx/wx_text.h"

namespace tabulon {

// The license text is defined outside the anonymous namespace so that the extern declaration in
// the header links to it. It is shown as the body of the License page.
const char* const kLicenseText =
    "MIT License\n"
    "\n"
    "Copyright (c) 2026 The tabulon authors\n"
    "\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy\n"
    "of this software and associated documentation files (the \"Software\"), to deal\n"
    "in the Software without restriction, including without limitation the rights\n"
    "to use, copy, modify, merge, publish, distribute, sublicense, and/or sell\n"
    "copies of the Software, and to permit persons to whom the Software is\n"
    "furnished to do so, subject to the following conditions:\n"
    "\n"
    "The above copyright notice and this permission notice shall be included in all\n"
    "copies or substantial portions of the Software.\n"
    "\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR\n"
    "IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,\n"
    "FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE\n"
    "AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER\n"
    "LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,\n"
    "OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE\n"
    "SOFTWARE.\n";

namespace {

// This is the window name given to each page heading. set_heading_font compares child names
// against it, so the heading is the only child of a text page that carries it.
const char* const kHeadingName = "heading";

// Lays out a heading and a body text box in a vertical sizer. The box has proportion 1 and
// wxEXPAND, so it takes every pixel the page gains, while the heading keeps its natural height.
wxPanel* text_page(wxWindow* parent, const wxString& heading, const wxString& body) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* title =
      new wxStaticText(page, wxID_ANY, heading, wxDefaultPosition, wxDefaultSize, 0, kHeadingName);
  // This starting font is bold and 1.55 times the default size. It stays until set_heading_font
  // replaces it after the interface font has been applied.
  title->SetFont(title->GetFont().Bold().Scaled(1.55f));
  sizer->Add(title, 0, wxALL, 10);
  // 420 by 260 is only the starting size. The page's sizer grows the box with the page, and the
  // box scrolls when the text is longer than it.
  auto* text = new wxTextCtrl(page, wxID_ANY, body, wxDefaultPosition, wxSize(420, 260),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  sizer->Add(text, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  page->SetSizer(sizer);
  return page;
}

}  // namespace

// An invalid font changes nothing. Only the page's direct children are searched, which is enough
// because text_page makes the heading a direct child of the page.
void set_heading_font(wxWindow* page, const wxFont& font) {
  if (!font.IsOk()) return;
  for (wxWindow* child : page->GetChildren())
    if (child->GetName() == kHeadingName) child->SetFont(font);
}

// The heading is the program name and version from kProgramVersion. The body describes what the
// program does and how a configuration file builds without the window.
wxPanel* make_about_page(wxWindow* parent) {
  return text_page(
      parent, to_wx(kProgramVersion),
      "tabulon writes HTML index pages for a folder tree.\n\n"
      "Name a root folder, say which files and folders count (file specifications, name "
      "patterns, sizes, dates, folders to include or skip, a search depth), how they are "
      "ordered and what the pages look like, and tabulon writes one page, one page per folder, "
      "one page for a whole branch, or a framed site, with links to every entry.\n\n"
      "The look of the pages comes from script files in the Scripts folder. Every setting of "
      "this window can be saved to a configuration file, and \"tabulon CONFIG.init\" builds "
      "from it without the window, from a shell, a batch file or cron.\n\n"
      "Press F1 on any page for its help page.");
}

// The heading is fixed English text and is not taken from the language table.
wxPanel* make_license_page(wxWindow* parent) {
  return text_page(parent, "License", kLicenseText);
}

// The body lists the libraries the program is built with and their licences.
wxPanel* make_open_source_page(wxWindow* parent) {
  return text_page(
      parent, "Open Source",
      "tabulon is built with these components:\n\n"
      "wxWidgets (https://www.wxwidgets.org/): the window, its pages and dialogs. "
      "Licensed under the wxWindows Library Licence, version 3.1: the GNU Library General "
      "Public Licence version 2 with an exception that allows binaries built with the library "
      "to be distributed under the distributor's own terms.\n\n"
      "GoogleTest (https://github.com/google/googletest): the unit and window tests; not part of "
      "the program. Licensed under the BSD 3-Clause License, Copyright 2008 Google Inc.\n\n"
      "tabulon itself is released under the MIT License (see the License page).");
}

}  // namespace tabulon
