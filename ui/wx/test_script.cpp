#include "ui/wx/test_script.h"

#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "base/wide_string.h"
#include "ui/wx/main_frame.h"
#include "ui/wx/wx_text.h"

namespace tabulon {
namespace {

std::string log_path() {
  const char* path = std::getenv("TABULON_TEST_LOG");
  return path == nullptr ? std::string() : std::string(path);
}

int key_code(const std::wstring& name) {
  if (name.size() >= 2 && name[0] == L'F') {
    const int n = std::stoi(name.substr(1));
    if (n >= 1 && n <= 12) return WXK_F1 + n - 1;
  }
  if (name == L"PageUp") return WXK_PAGEUP;
  if (name == L"PageDown") return WXK_PAGEDOWN;
  if (name == L"Escape") return WXK_ESCAPE;
  return 0;
}

// A key as a step names it: "[ctrl+][alt+]NAME".
struct key_step {
  int code = 0;
  bool ctrl = false;
  bool alt = false;
};

key_step parse_key(std::wstring name) {
  key_step key;
  key.ctrl = name.starts_with(L"ctrl+");
  if (key.ctrl) name = name.substr(5);
  key.alt = name.starts_with(L"alt+");
  if (key.alt) name = name.substr(4);
  // A single letter is that letter's key (upper case, as the toolkit reports it).
  key.code = name.size() == 1 ? static_cast<int>(std::towupper(name[0])) : key_code(name);
  return key;
}

// Counts the modal dialogs that are open (message boxes and the native
// choosers included), so real-input steps can wait for one to open and close.
class dialog_counter : public wxModalDialogHook {
 public:
  int open = 0;
  int opened = 0;

 protected:
  int Enter(wxDialog*) override {
    ++open;
    ++opened;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { --open; }
};

class player : public wxTimer {
 public:
  player(main_frame* frame, scripted_answers& answers, std::vector<std::wstring> steps)
      : frame_(frame), answers_(answers), steps_(std::move(steps)) {
    dialogs_.Register();
  }
  ~player() override { dialogs_.Unregister(); }

  void Notify() override {
    // A step that sent real input waits for its effect before the next one.
    if (waiting_) {
      if (!waiting_->done()) {
        if (std::chrono::steady_clock::now() < waiting_->deadline) {
          StartOnce(10);
          return;
        }
        test_log(L"timeout: " + waiting_->what);
      }
      waiting_.reset();
    }
    // No step runs while the window shows its pages one by one to measure
    // them: a person sees the pages flick by and waits too.
    if (frame_->measuring()) {
      wait_for(L"the pages to be measured", [this] { return !frame_->measuring(); });
      StartOnce(10);
      return;
    }
    while (next_ < steps_.size()) {
      const std::wstring step = steps_[next_++];
      if (step.empty() || step[0] == L'#') continue;
      test_log(L"step " + step);
      const size_t blank = step.find(L' ');
      const std::wstring verb = step.substr(0, blank);
      const std::wstring arg = blank == std::wstring::npos ? L"" : step.substr(blank + 1);
      int delay = 40;
      try {
        delay = run(verb, arg);
      } catch (const std::exception&) {
        test_log(L"error in step " + step);
      }
      if (delay < 0) return;  // the window is closing
      StartOnce(waiting_ ? 10 : delay);
      return;
    }
    test_log(L"script done");
  }

 private:
  // Plays one step; returns the milliseconds to wait before the next one.
  int run(const std::wstring& verb, const std::wstring& arg) {
    if (verb == L"key") {
      const key_step key = parse_key(arg);
      frame_->press_key(key.code, key.ctrl, key.alt);
    } else if (verb == L"press") {
      // Through the X server, to whatever has the keyboard focus.
      const int seen = frame_->keys_seen();
      send_key(parse_key(arg));
      wait_for(L"key " + arg, [this, seen] { return frame_->keys_seen() > seen; });
    } else if (verb == L"dismiss") {
      // Waits for a dialog and closes it with Escape, as a person would. The
      // dialog may not take keys yet when it has just opened, so Escape is
      // sent again now and then until it has closed.
      auto last_escape = std::make_shared<std::chrono::steady_clock::time_point>();
      wait_for(L"a dialog to open and close", [this, last_escape] {
        if (dialogs_.opened == dismissed_) return false;
        if (dialogs_.open == 0) {
          dismissed_ = dialogs_.opened;
          return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - *last_escape > std::chrono::milliseconds(300)) {
          *last_escape = now;
          send_key(parse_key(L"Escape"));
        }
        return false;
      });
    } else if (verb == L"tree_click") {
      const int page = std::stoi(arg);
      const wxPoint point = frame_->tree_item_point(page);
      const int clicks = frame_->tree_clicks();
      wxUIActionSimulator input;
      input.MouseMove(point);
      input.MouseClick();
      // The click itself must have arrived, not only the page be shown: the
      // page may be shown already, and a key sent next could overtake it.
      wait_for(L"page " + arg, [this, page, clicks] {
        return frame_->tree_clicks() > clicks && frame_->page_index() == page;
      });
    } else if (verb == L"xclick" || verb == L"hover") {
      // The mouse moved to the middle of a control, and clicked there.
      wxWindow* w = frame_->widget_named(arg);
      if (w == nullptr) {
        test_log(L"no control " + arg);
        return 40;
      }
      wxUIActionSimulator input;
      input.MouseMove(w->GetScreenRect().GetPosition() + w->GetSize() / 2);
      if (verb == L"xclick") {
        const int started = frame_->commands_run();
        input.MouseClick();
        wait_for(L"the click on " + arg,
                 [this, started] { return frame_->commands_run() > started; });
      }
    } else if (verb == L"focus") {
      if (wxWindow* w = frame_->widget_named(arg)) {
        w->SetFocus();
      } else {
        test_log(L"no control " + arg);
      }
    } else if (verb == L"settle") {
      wait_for(L"the pages to be measured", [this] { return !frame_->measuring(); });
    } else if (verb == L"real_dialogs") {
      answers_.real_dialogs = arg != L"off";
    } else if (verb == L"set") {
      const size_t blank = arg.find(L' ');
      const std::wstring name = arg.substr(0, blank);
      const std::wstring value = blank == std::wstring::npos ? L"" : arg.substr(blank + 1);
      if (!frame_->set_control(name, value)) test_log(L"no control " + name);
    } else if (verb == L"click") {
      if (arg == L"exit") {
        frame_->click_control(arg);
        return -1;
      }
      if (!frame_->click_control(arg)) test_log(L"no button " + arg);
    } else if (verb == L"page") {
      frame_->select_page(std::stoi(arg));
    } else if (verb == L"drop") {
      frame_->drop_paths({arg});
    } else if (verb == L"answer_file") {
      answers_.files.push_back(arg == L"-" ? L"" : arg);
    } else if (verb == L"answer_yes" || verb == L"answer_no") {
      answers_.yes_no.push_back(verb == L"answer_yes");
    } else if (verb == L"answer_button") {
      answers_.buttons.push_back(std::stoi(arg));
    } else if (verb == L"dump") {
      frame_->dump_controls(arg);
    } else if (verb == L"mark") {
      std::ofstream(to_native(arg)).put('\n');
    } else if (verb == L"wait") {
      return std::stoi(arg);
    } else if (verb == L"exit") {
      frame_->Close();
      return -1;
    } else {
      test_log(L"unknown step " + verb);
    }
    return 40;
  }

  void send_key(const key_step& key) {
    int modifiers = wxMOD_NONE;
    if (key.ctrl) modifiers |= wxMOD_CONTROL;
    if (key.alt) modifiers |= wxMOD_ALT;
    wxUIActionSimulator input;
    input.Char(key.code, modifiers);
  }

  void wait_for(std::wstring what, std::function<bool()> done) {
    waiting_ = waiting{std::move(done), std::chrono::steady_clock::now() + std::chrono::seconds(5),
                       std::move(what)};
  }

  struct waiting {
    std::function<bool()> done;
    std::chrono::steady_clock::time_point deadline;
    std::wstring what;
  };

  main_frame* frame_;
  scripted_answers& answers_;
  std::vector<std::wstring> steps_;
  size_t next_ = 0;
  std::optional<waiting> waiting_;
  dialog_counter dialogs_;
  int dismissed_ = 0;  // dialog openings that dismiss steps have seen close
};

std::unique_ptr<player> the_player;

}  // namespace

bool test_script_requested() {
  const char* path = std::getenv("TABULON_TEST_SCRIPT");
  return path != nullptr && *path != 0;
}

void test_log(const std::wstring& line) {
  const std::string path = log_path();
  if (path.empty()) return;
  std::ofstream(path, std::ios::app) << wide_to_utf8(line) << "\n";
}

void start_test_script(main_frame* frame, scripted_answers& answers) {
  std::ifstream file(std::getenv("TABULON_TEST_SCRIPT"), std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::vector<std::wstring> steps;
  std::wstring text = from_native(bytes.str());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    steps.push_back(line);
    start = end + 1;
  }
  answers.active = true;
  answers.log = &test_log;
  test_log(L"window open");
  the_player = std::make_unique<player>(frame, answers, std::move(steps));
  frame->Bind(wxEVT_DESTROY, [frame](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == frame && the_player) the_player->Stop();
    event.Skip();
  });
  the_player->StartOnce(100);
}

}  // namespace tabulon
