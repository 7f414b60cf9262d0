/*
 * Runs the program for one command line: run_main prints help or the version, opens the window, or
 * runs one batch build. The application object holds the settings, the main configuration's ini
 * store and the program folder, and every configuration file is read or written against that
 * folder. In batch mode, run_batch reads the configuration the command tail names and builds
 * through an html_generator whose reports go to the printer. It then optionally opens the result.
 * The free functions turn a build_result into the exit status, the dry-run listing and the closing
 * line.
 */
#include "app/application.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/command_tail.h"
#include "app/run_configured_build.h"
#include "base/wide_string.h"
#include "engine/html_generator.h"
#include "platform/allocator.h"
#include "platform/app_folders.h"
#include "platform/current_dir.h"
#include "platform/shell_open.h"

namespace tabulon {

// Takes the user folder of whatever app folders are active at construction, so batch mode installs
// the detected folders before it builds an application.
application::application() : application(active_app_folders().user) {}

application::application(std::wstring folder) : program_folder(std::move(folder)) {
  settings.program_folder = program_folder;
  dialog_paths.folder = program_folder;
  // The user's own Scripts/ when there is one, else the shipped one.
  dialog_paths.scripts_folder = resolve_in_program_folder(
      std::wstring(L"Scripts") + native_path_style().separator, program_folder);
  dialog_paths.file_name = L"custom.init";
}

std::wstring complete_script_name(std::wstring_view name, std::wstring_view program_folder,
                                  path_style style) {
  // Names of under two characters, including "", come back unchanged, so the index [1] below is
  // always in range.
  if (name.size() < 2) return std::wstring(name);
  if (style.has_drives) {
    if (name.substr(0, 2) == L"\\\\" || name[1] == L':') return std::wstring(name);
    // A name at the root takes only the program folder's first two characters as its drive:
    // "\Scripts\tan.txt" with "C:\Tools\tabulon\" gives "C:\Scripts\tan.txt".
    if (name[0] == L'\\') return std::wstring(program_folder.substr(0, 2)) + std::wstring(name);
    // No separator is inserted, so this depends on program_folder ending in one, as
    // "C:\Tools\tabulon\" does.
    return std::wstring(program_folder) + std::wstring(name);
  }
  // Without drives a name at the root ("/x", or "\x" from a Windows
  // configuration) is complete already.
  if (name[0] == style.separator || name[0] == L'\\') return with_native_separators(name, style);
  return resolve_in_program_folder(name, program_folder, style);
}

std::wstring batch_result_target(std::wstring_view path, std::wstring_view output_filename,
                                 std::wstring_view program_folder, path_style style) {
  std::wstring target;
  // Only the style's own separator makes output_filename count as a path. In POSIX style a "\" in
  // it does not.
  if (output_filename.find(style.separator) == std::wstring_view::npos) {
    target = path;
    // Adds the separator only when missing, so "D:\web" and "D:\web\" both give
    // "D:\web\index.html".
    if (target.empty() || target.back() != style.separator) target.push_back(style.separator);
    target += output_filename;
  } else {
    target = output_filename;
  }
  // A target starting at the root gets the program folder's drive. For example, "\site\index.html"
  // becomes "C:\site\index.html", while "\\server\share\..." is left alone.
  return give_drive_of_program_folder(target, program_folder, style);
}

batch_result application::run_batch(std::wstring_view command_tail, const line_printer& print,
                                    bool dry_run) {
  batch_result result;
  // The printer is optional (run_batch defaults it to empty), and then every line is dropped.
  auto say = [&](const std::wstring& line) {
    if (print) print(line);
  };
  const std::wstring config_path = config_path_from_tail(command_tail);

  // A relative configuration name is taken in the program folder first, and in
  // the folder the program was started from only when it is not there; the
  // current directory stays as it is.
  const std::wstring here = current_directory();
  // The start directory is captured before reading so a relative configuration name can fall back
  // to it, and "." can later stand for it.
  const config_context context{program_folder, here};
  result.config =
      read_configuration(settings, store, command_line_config_path(config_path, context), context);
  // A typing error in a cron line must not index whatever folder cron started
  // in: without a configuration of its own the run builds nothing.
  if (!result.config.usable()) {
    // build and root stay empty here, which gives exit status 1 and makes run_main skip the
    // dry-run listing.
    result.refused = true;
    say(result.config.message());
    return result;
  }
  // Value warnings are printed before any build output, so they come first on standard error.
  for (const std::wstring& warning : result.config.warnings) say(L"warning: " + warning);
  // The current directory is never changed, so "." is replaced by the start directory, which then
  // also becomes result.root and the base of the opened target.
  if (settings.path == L".") settings.path = here;
  settings.unattended = 1;

  // output_filename is put back after the build, so the opened target and the settings use the
  // configured name, whatever the build left there.
  const std::wstring kept_output = settings.output_filename;
  // The custom script name is completed before the generator is made from the settings.
  settings.custom_html_filename =
      complete_script_name(settings.custom_html_filename, program_folder);
  {
    html_generator generator(settings);
    generator.dry_run = dry_run;
    // The relay prints each failed page and warning as the generator reports it. flush then prints
    // records stored but not yet announced, and nothing that was already printed.
    build_report_relay relay(say);
    relay.attach(generator);
    result.build = run_configured_build(generator, nullptr);
    relay.flush(generator);
    // The relay goes before the generator; nothing may call it after this.
    generator.report = nullptr;
  }
  // Taken after the build, so it is the root the build really used.
  result.root = settings.path;
  settings.output_filename = kept_output;
  // A line is said only when no page was written and none failed, since failed pages were already
  // printed.
  if (const std::wstring closing = batch_closing_line(result.build, result.root); !closing.empty())
    say(closing);

  // A dry run wrote nothing to open.
  if (settings.autolaunch_batch_file && !dry_run) {
    // Uses the restored output_filename and the possibly substituted root path.
    result.opened = batch_result_target(settings.path, settings.output_filename, program_folder);
    // Whether the page could be opened is not reported.
    if (!settings.default_browser.empty()) {
      shell_open_with(settings.default_browser, result.opened);
    } else {
      shell_open(result.opened);
    }
  }
  return result;
}

config_context application::settings_context() const {
  // Reads the current directory at each call, so after start_interactive the context names the
  // program folder.
  return config_context{program_folder, current_directory()};
}

config_status application::read_main_configuration() {
  // Reading resolves "tabulon.init" like any program file, while writing uses resolve_for_writing,
  // so the two can name different files.
  return read_configuration(settings, store,
                            resolve_in_program_folder(L"tabulon.init", program_folder),
                            settings_context());
}

interface_fonts application::read_font(int pixels_per_inch) const {
  return read_interface_font(settings_context(), pixels_per_inch);
}

std::optional<window_placement_record> application::read_placement(int screen_width,
                                                                   int screen_height) const {
  return read_window_placement(settings_context(), screen_width, screen_height);
}

config_status application::write_exit_configuration(const config_write_extras& extras) {
  return write_configuration(settings, store, resolve_for_writing(L"tabulon.init", program_folder),
                             settings_context(), extras);
}

config_status application::start_interactive() {
  // The folder change comes first, so the read below and later settings_context calls see the
  // program folder. An empty folder leaves the directory alone.
  if (!program_folder.empty()) set_current_directory(program_folder);
  // Recorded even when the file is missing. The read then fails and leaves the defaults in place.
  settings.current_config_path = resolve_in_program_folder(L"tabulon.init", program_folder);
  return read_main_configuration();
}

bool display_available() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable set to the empty string counts as no display.
  return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
}

namespace {

void print_line(std::FILE* stream, const std::wstring& text) {
  const std::string bytes = to_native(text);
  // Converts with to_native and adds the newline, so callers pass text without one.
  std::fprintf(stream, "%s\n", bytes.c_str());
}

const char* const kUsage =
    "Usage: tabulon CONFIG.init\n"
    "       tabulon --dry-run CONFIG.init      (or -n)\n"
    "       tabulon --help | --version\n"
    "\n"
    "Writes HTML index pages for a folder tree, as the configuration file\n"
    "CONFIG.init describes, and exits. A relative CONFIG.init is taken in the\n"
    "user folder (see below), and in the current directory when it is not\n"
    "there. Every argument together forms the one path (joined by single\n"
    "blanks); double quotes around the whole path are removed.\n"
    "\n"
    "A configuration file that is missing, a folder, not a regular file,\n"
    "unreadable, empty, binary, larger than 16 MiB or without a [TABULON]\n"
    "section is named on standard error in one line, and nothing is built\n"
    "(exit status 1). A value that does not read (a size range \"abc\") gets\n"
    "a warning naming its key and what it is read as instead, and the build\n"
    "goes on.\n"
    "\n"
    "Every page that cannot be written is reported on standard error with its\n"
    "path and the reason as soon as it fails, and the build goes on with the\n"
    "other pages.\n"
    "\n"
    "Exit status: 0 when every page was written; 1 when none was or the\n"
    "configuration file cannot be read (the reason goes to standard error);\n"
    "2 when some pages were written and some could not be.\n"
    "\n"
    "--dry-run, -n   Runs the whole build but writes nothing: no page, no\n"
    "                temporary file, nothing removed, no result opened. Prints\n"
    "                one line per page on standard output, \"new\", \"changed\"\n"
    "                or \"unchanged\" and its path, then the three counts\n"
    "                (\"2 new, 1 changed, 5 unchanged\"). A page the build could\n"
    "                not write (its name is a symbolic link or a folder, its\n"
    "                folder cannot be written to) is reported on standard error\n"
    "                as the build would report it, and the exit status is the\n"
    "                one the build would give.\n"
    "\n"
    "Files and folders:\n"
    "  user folder    $XDG_CONFIG_HOME/tabulon/ (default ~/.config/tabulon/),\n"
    "                 made on first use: tabulon.init, general.init, font.init,\n"
    "                 saved configurations and your own Scripts/\n"
    "  data folder    PREFIX/share/tabulon/: Scripts/, Translations/, help/\n"
    "  Relative names of scripts, match files, frame scripts and language\n"
    "  files are looked up in the user folder first, then in the data folder.\n"
    "  Run from its build folder, tabulon keeps all of these beside the\n"
    "  executable instead. See also tabulon(1).\n";

}  // namespace

int batch_exit_status(const build_result& build) {
  // No page written means status 1 even when nothing failed. For example, 2 written with 1 failed
  // gives 2, and 0 written with 1 failed gives 1.
  if (build.pages_written() == 0) return 1;
  return build.failed_pages.empty() ? 0 : 2;
}

int batch_exit_status(const batch_result& run) {
  return run.refused ? 1 : batch_exit_status(run.build);
}

std::vector<std::wstring> dry_run_lines(const build_result& build) {
  std::vector<std::wstring> lines;
  size_t counts[3] = {0, 0, 0};
  for (size_t i = 0; i < build.written_files.size(); ++i) {
    // Pages without a recorded change count as new. Counts are indexed by the numeric value of
    // page_change, and the summary labels indices 0, 1 and 2 as new, changed and unchanged. Files
    // {a, b} with changes {changed} give "changed a", "new b", "1 new, 1 changed, 0 unchanged".
    const page_change change =
        i < build.page_changes.size() ? build.page_changes[i] : page_change::created;
    const wchar_t* word = change == page_change::created   ? L"new"
                          : change == page_change::changed ? L"changed"
                                                           : L"unchanged";
    ++counts[static_cast<size_t>(change)];
    lines.push_back(std::wstring(word) + L" " + build.written_files[i]);
  }
  lines.push_back(std::to_wstring(counts[0]) + L" new, " + std::to_wstring(counts[1]) +
                  L" changed, " + std::to_wstring(counts[2]) + L" unchanged");
  return lines;
}

std::wstring batch_closing_line(const build_result& build, const std::wstring& root) {
  if (build.pages_written() > 0 || !build.failed_pages.empty()) return {};
  std::wstring line = L"no page was written: ";
  // The reasons are checked in order: a build that never started, then cancellation, then an empty
  // tree under root.
  if (!build.not_started.ok())
    line += build.not_started.message();
  else if (build.cancelled)
    line += L"the build was cancelled";
  else
    line += L"no matching files or folders were found in \"" + root + L"\"";
  return line;
}

int run_main(int argc, char** argv, window_runner window) {
  // The random sort order draws from the C library's generator.
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  // Only an exact single argument is help or version, so "tabulon --help x" is read as a
  // configuration path.
  if (argc == 2) {
    const std::string_view arg = argv[1];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      const app_folders folders = detect_app_folders();
      print_line(stdout, L"\nFolders of this copy:\n  user folder    " + folders.user +
                             L"\n  data folder    " + folders.data);
      return 0;
    }
    if (arg == "--version") {
      print_line(stdout, kProgramVersion);
      return 0;
    }
  }
  // "--dry-run" (or "-n") first: the rest names the configuration.
  const bool dry_run =
      argc >= 2 && (std::string_view(argv[1]) == "--dry-run" || std::string_view(argv[1]) == "-n");
  if (dry_run && argc == 2) {
    std::fputs("tabulon: --dry-run needs a configuration file: tabulon --dry-run CONFIG.init\n",
               stderr);
    return 1;
  }
  // Passing argv + 1 puts the flag where the program name sits in the plain call, so the tail is
  // built from the remaining arguments the same way.
  const std::wstring tail = dry_run ? command_tail_from_arguments(argc - 1, argv + 1)
                                    : command_tail_from_arguments(argc, argv);
  if (tail.empty()) {
    if (window == nullptr) {
      std::fputs(
          "tabulon: the window is not part of this build; run \"tabulon CONFIG.init\" to build "
          "unattended\n",
          stderr);
      return 1;
    }
    if (!display_available()) {
      std::fputs(kNoWindowLine, stderr);
      return 1;
    }
    // The window path constructs the application from the active folders as they are, without the
    // detection batch mode does below.
    application app;
    app.start_interactive();
    return window(app);
  }

  tune_allocator_for_builds();
  // Must run before the application is constructed, because its default constructor reads the
  // active user folder.
  use_app_folders(detect_app_folders());
  application app;
  // Standard error is unbuffered: each line is out as soon as it is known.
  const batch_result result = app.run_batch(
      tail, [](const std::wstring& line) { print_line(stderr, L"tabulon: " + line); }, dry_run);
  // A refused run prints only its one error line, with no listing.
  if (dry_run && !result.refused) {
    for (const std::wstring& line : dry_run_lines(result.build)) print_line(stdout, line);
    // Flushed because standard output may be buffered, unlike standard error.
    std::fflush(stdout);
  }
  return batch_exit_status(result);
}

}  // namespace tabulon
