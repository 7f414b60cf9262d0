// The window's layout at interface fonts from 8 to 16 points, in English,
// German and French: on every page no control overlaps another, none is
// smaller than it needs, none lies outside its page, and the page gets at
// least what its controls need. One program run per language goes through
// the fonts and the pages. The same runs check the label buttons' tooltips
// and where a stored placement that does not fit the screen opens.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/window/window_driver.h"

namespace tabulon::testing {
namespace {

class window_layout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!program.display_ready()) GTEST_SKIP() << program.skip_reason();
  }
  window_program program;
};

struct rect {
  int x = 0, y = 0, width = 0, height = 0;
  int best_width = 0, best_height = 0;
  std::string label;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
};

// "x,y,width,height[,best width,best height[,label]]"
rect parse_rect(const std::string& text) {
  rect r;
  std::istringstream in(text);
  char comma = 0;
  in >> r.x >> comma >> r.y >> comma >> r.width >> comma >> r.height;
  if (in >> comma >> r.best_width >> comma >> r.best_height) {
    in.get();
    std::getline(in, r.label);
  }
  return r;
}

bool overlap(const rect& a, const rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Every fault of the page shown in `dump`, one line each.
std::vector<std::string> layout_faults(const std::map<std::string, std::string>& dump) {
  std::vector<std::string> faults;
  const rect page = parse_rect(dump.at("page.rect"));
  if (page.width < page.best_width || page.height < page.best_height)
    faults.push_back("page " + std::to_string(page.width) + "x" + std::to_string(page.height) +
                     " is smaller than its controls need: " + std::to_string(page.best_width) +
                     "x" + std::to_string(page.best_height));
  std::vector<rect> widgets;
  for (int i = 0; dump.count("widget." + std::to_string(i)); ++i)
    widgets.push_back(parse_rect(dump.at("widget." + std::to_string(i))));
  if (widgets.empty()) faults.push_back("no controls");
  for (size_t i = 0; i < widgets.size(); ++i) {
    const rect& w = widgets[i];
    const std::string name = "\"" + w.label + "\" (" + std::to_string(i) + ")";
    if (w.x < 0 || w.y < 0 || w.right() > page.width || w.bottom() > page.height)
      faults.push_back(name + " lies outside the page");
    if (w.width < w.best_width || w.height < w.best_height)
      faults.push_back(name + " is cut off: " + std::to_string(w.width) + "x" +
                       std::to_string(w.height) + " of " + std::to_string(w.best_width) + "x" +
                       std::to_string(w.best_height));
    for (size_t k = i + 1; k < widgets.size(); ++k)
      if (overlap(w, widgets[k]))
        faults.push_back(name + " overlaps \"" + widgets[k].label + "\" (" + std::to_string(k) +
                         ")");
  }
  return faults;
}

// The window's rectangle lies on the screen's work area.
void expect_on_screen(const std::map<std::string, std::string>& dump, const std::string& where) {
  const rect window = parse_rect(dump.at("window.rect"));
  const rect screen = parse_rect(dump.at("screen.area"));
  EXPECT_GE(window.x, screen.x) << where;
  EXPECT_GE(window.y, screen.y) << where;
  EXPECT_LE(window.right(), screen.right()) << where;
  EXPECT_LE(window.bottom(), screen.bottom()) << where;
}

struct language_case {
  const char* file;  // the language file, "" for English
  const char* name;
  // Stored normal rectangle: left, right, top, bottom.
  const char* placement;
  // Tooltips of "&Folder (F4)", "&Output File", "&Script (F5)", "Ski&pped Folders".
  std::vector<std::string> button_tips;
};

const language_case languages[] = {
    // Saved on a screen far larger than this one.
    {"",
     "English",
     "rcNormal(-300,2600,-200,1700)",
     {"Selects a folder to build the html file(s) from", "Selects a new output file",
      "Opens the current script in the default text editor",
      "Selects a new folder branch to skip"}},
    // Partly beyond the right and bottom edges.
    {"Translations/Deutsch.xml",
     "German",
     "rcNormal(1500,2400,900,1600)",
     {"Wählt den Ordner, aus dem die HTML-Datei(en) erstellt werden",
      "Wählt eine neue Ausgabedatei", "Wählt das Skript, das das Aussehen der Seiten bestimmt",
      "Wählt einen weiteren Ordnerzweig, der übersprungen wird"}},
    {"Translations/Francais.xml", "French", "rcNormal(100,500,100,400)", {}},
};

const char* const label_buttons[] = {"path", "output_filename", "custom_html_filename",
                                     "skip_folders"};

TEST_F(window_layout, every_page_fits_at_8_12_and_16_points_in_english_german_and_french) {
  for (const language_case& language : languages) {
    program.write("general.init",
                  std::string("[TABULON]\r\nlanguage_file=") + language.file +
                      "\r\nWindowPlacement=flags(1),showCmd(0),ptMin(-1,-1),ptMax(-1,-1)," +
                      language.placement + "\r\n");
    std::vector<std::string> steps = {"settle", "dump " + program.path("start.txt")};
    for (int points : {8, 12, 16}) {
      steps.push_back("answer_file DejaVu Sans," + std::to_string(points));
      steps.push_back("click load_font");
      steps.push_back("settle");
      for (int page = 0; page < 9; ++page) {
        steps.push_back("page " + std::to_string(page));
        steps.push_back("dump " +
                        program.path(std::to_string(points) + "_" + std::to_string(page) + ".txt"));
      }
    }
    steps.push_back("exit");
    const window_run run = program.run(steps, std::chrono::seconds(120));
    ASSERT_TRUE(run.exited) << language.name << run.log;
    EXPECT_EQ(run.log.find("timeout"), std::string::npos) << language.name << run.log;

    const auto start = program.read_dump("start.txt");
    expect_on_screen(start, std::string(language.name) + ", restored placement");
    for (size_t i = 0; i < language.button_tips.size(); ++i) {
      const std::string name = label_buttons[i];
      EXPECT_EQ(start.at(name + ".tip"), language.button_tips[i]) << language.name;
      EXPECT_NE(start.at(name + ".box_tip"), start.at(name + ".tip")) << language.name;
    }
    for (int points : {8, 12, 16}) {
      for (int page = 0; page < 9; ++page) {
        const std::string where = std::string(language.name) + ", " + std::to_string(points) +
                                  " points, page " + std::to_string(page);
        const auto dump =
            program.read_dump(std::to_string(points) + "_" + std::to_string(page) + ".txt");
        EXPECT_EQ(dump.at("window.page"), std::to_string(page)) << where;
        EXPECT_NE(dump.at("window.font").find(",PointSize(" + std::to_string(points) + ")"),
                  std::string::npos)
            << where;
        for (const std::string& fault : layout_faults(dump))
          ADD_FAILURE() << where << ": " << fault;
        expect_on_screen(dump, where);
      }
    }
  }
}

}  // namespace
}  // namespace tabulon::testing
