/*
 * Checks the batch-file helpers, starting with plain string cases and ending with a full save into
 * a temporary folder. The name and text tests call is_batch_file_name, batch_settings_path,
 * batch_command and the three file-text builders directly, using two fixed programs: one
 * Windows-style and one POSIX-style. The SaveBatchFiles fixture then drives save_batch_files
 * through scripted prompts and a recording shell. Before each run it queues file and yes/no
 * answers; afterwards it reads back what the dialogs were shown and what landed on disk.
 */
#include "ui/batch_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/wide_string.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/temp_dir.h"

namespace tabulon {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::recording_shell;
using testing::scripted_prompts;

// The program folder ends in its separator, so lies_in_folder's prefix test includes the separator
// and the name left after cutting the folder off has no leading one; full_path joins folder and
// name, giving "C:\Tools\tabulon\tabulon.exe" here.
const batch_program kWindows{L"C:\\Tools\\tabulon\\", L"tabulon.exe", windows_path_style};
const batch_program kPosix{L"/opt/tabulon/", L"tabulon", posix_path_style};

// The whole path is upper-cased, so any case of ".bat" at the very end passes; "bat" alone fails
// for lack of the dot, and "*.bat" fails because the upper-cased text holds "*.BAT".
TEST(BatchFileNames, OnlyBatNamesWithoutAPatternPass) {
  EXPECT_TRUE(is_batch_file_name(L"C:\\x\\build_html.bat"));
  EXPECT_TRUE(is_batch_file_name(L"/home/u/BUILD.BAT"));
  EXPECT_TRUE(is_batch_file_name(L"/home/u/Build.Bat"));
  EXPECT_FALSE(is_batch_file_name(L"/home/u/build.cmd"));
  EXPECT_FALSE(is_batch_file_name(L"/home/u/build.bat.txt"));
  EXPECT_FALSE(is_batch_file_name(L"/home/u/*.bat"));
  EXPECT_FALSE(is_batch_file_name(L"bat"));
}

TEST(BatchFileNames, SettingsAndSiblingFilesKeepTheBaseName) {
  // Only the last dot is removed, so a dot in a folder name survives: "C:\my.site\a.b.BAT" loses
  // the dot before "BAT" and becomes "C:\my.site\a.bBAT.init", while the sibling path cuts at that
  // same dot and appends the new extension.
  EXPECT_EQ(batch_settings_path(L"/h/u/build_html.bat"), L"/h/u/build_htmlbat.init");
  EXPECT_EQ(batch_settings_path(L"C:\\my.site\\a.b.BAT"), L"C:\\my.site\\a.bBAT.init");
  EXPECT_EQ(batch_sibling_path(L"/h/u/build_html.bat", L"vbs"), L"/h/u/build_html.vbs");
  EXPECT_EQ(batch_sibling_path(L"/h/u/build_html.BAT", L"sh"), L"/h/u/build_html.sh");
}

TEST(BatchCommand, SettingsInTheProgramFolderRunTheProgramByItsBareName) {
  EXPECT_EQ(batch_command(kWindows, L"C:\\Tools\\tabulon\\build_htmlbat.init"),
            L"\"tabulon.exe\" \"build_htmlbat.init\"");
  // Windows compares folder names without regard to case.
  EXPECT_EQ(batch_command(kWindows, L"c:\\tools\\TABULON\\sites\\abat.init"),
            L"\"tabulon.exe\" \"sites\\abat.init\"");
  // "/opt/tabulon/sites/abat.init" starts with the folder, so the folder's length is cut off and
  // "sites/abat.init" is quoted after the bare program name.
  EXPECT_EQ(batch_command(kPosix, L"/opt/tabulon/sites/abat.init"),
            L"\"tabulon\" \"sites/abat.init\"");
  // POSIX style compares byte for byte, so "/opt/TABULON/" does not match "/opt/tabulon/" and both
  // paths are written in full.
  EXPECT_EQ(batch_command(kPosix, L"/opt/TABULON/abat.init"),
            L"\"/opt/tabulon/tabulon\" \"/opt/TABULON/abat.init\"");
}

TEST(BatchCommand, SettingsElsewhereUseFullPathsThatTheReaderFindsAgain) {
  // Both the program and the settings by their full paths, each quoted.
  for (const auto& [program, settings] :
       {std::pair{kWindows, L"C:\\Sites\\my site\\abat.init"},
        std::pair{kWindows, L"D:\\abat.init"}, std::pair{kPosix, L"/home/u/abat.init"}}) {
    // None of these settings names starts with the program folder, so each command is the quoted
    // full program path, a space and the quoted settings path as given, drive letter included.
    EXPECT_EQ(batch_command(program, settings),
              L"\"" + program.full_path() + L"\" \"" + settings + L"\"");
  }
  EXPECT_EQ(kWindows.full_path(), L"C:\\Tools\\tabulon\\tabulon.exe");

  // Whatever form the command takes, the configuration reader's rule turns
  // its settings name back into the file that was written.
  for (const auto& [program, settings] :
       {std::pair{kWindows, L"C:\\Sites\\abat.init"},
        std::pair{kWindows, L"C:\\Tools\\tabulon\\abat.init"},
        std::pair{kPosix, L"/home/u/abat.init"}, std::pair{kPosix, L"/opt/tabulon/s/abat.init"}}) {
    const std::wstring command = batch_command(program, settings);
    // The settings name is the last quoted word: rfind finds the space and quote before it, +2
    // steps past the quote, and the length drops the closing quote; for "tabulon.exe" "abat.init"
    // that gives abat.init, which resolve_in_program_folder must turn back into
    // C:\Tools\tabulon\abat.init.
    const size_t open = command.rfind(L" \"") + 2;
    const std::wstring name = command.substr(open, command.size() - open - 1);
    EXPECT_EQ(resolve_in_program_folder(name, program.folder, program.style), settings);
  }
}

TEST(BatchFileTexts, BatchHoldsTheCommandAndItsComment) {
  // The same command appears twice, once to run and once after REM, and batch_file_text joins the
  // two with a bare line feed.
  EXPECT_EQ(batch_file_text(kWindows, L"C:\\Tools\\tabulon\\bbat.init"),
            L"\"tabulon.exe\" \"bbat.init\"\nREM \"tabulon.exe\" \"bbat.init\"");
}

TEST(BatchFileTexts, VbsDoublesEveryQuoteOfTheCommand) {
  // batch_command gives the two quoted full paths; every quote is doubled for the VBScript string
  // literal and the whole is wrapped in run("..."), hence three quotes at each end.
  EXPECT_EQ(vbs_file_text(kWindows, L"E:\\w\\bbat.init"),
            L"Set WshShell = WScript.CreateObject(\"WScript.Shell\")\n"
            L"WshShell.run(\"\"\"C:\\Tools\\tabulon\\tabulon.exe\"\" \"\"E:\\w\\bbat.init\"\"\")");
}

TEST(BatchFileTexts, ShellScriptExecsTheFullPathsInSingleQuotes) {
  EXPECT_EQ(sh_file_text(kPosix, L"/opt/tabulon/bbat.init"),
            L"#!/bin/sh\n# Rebuilds the index pages that /opt/tabulon/bbat.init describes "
            L"(written by tabulon v4.87).\n"
            L"exec '/opt/tabulon/tabulon' '/opt/tabulon/bbat.init'\n");
  // Each single quote becomes '\'' (close, escaped quote, reopen); $ and backticks are copied
  // unchanged because inside single quotes the shell expands nothing.
  EXPECT_EQ(sh_quote(L"/h/it's $HOME `x`"), L"'/h/it'\\''s $HOME `x`'");
  // A line break in a name cannot start a command line of its own.
  const std::wstring odd = sh_file_text(kPosix, L"/h/a\nrm -rf x/bbat.init");
  // The line feed in the name appears as "?" in the comment line, so "rm -rf x/bbat.init" stays
  // part of the comment.
  EXPECT_NE(odd.find(L"# Rebuilds the index pages that /h/a?rm -rf x/bbat.init describes"),
            std::wstring::npos);
  // In the exec line the line feed stays inside the single-quoted argument, so the shell reads it
  // as part of the file name.
  EXPECT_TRUE(odd.ends_with(L"\nexec '/opt/tabulon/tabulon' '/h/a\nrm -rf x/bbat.init'\n"));
}

// The F7 command over a real folder: a program folder and a site folder.
class SaveBatchFiles : public ::testing::Test {
 protected:
  // program_folder gets a trailing "/" so the program's full path is the folder plus "tabulon";
  // site has none, which is the form folder_exists and the settings path receive.
  void SetUp() override {
    program_folder = from_native(dir.mkdir("prog").string()) + L"/";
    site = from_native(dir.mkdir("site").string());
    settings.program_folder = program_folder;
    settings.path = site;
    context = {program_folder, site};
  }

  // A fresh request is built on every call from the fixture's members;
  // CancelAndWrongNamesWriteNothing relies on the chosen name being written back into
  // `remembered`. The program uses POSIX style on every platform, so the .sh file is written and
  // the folder, not an Explorer selection, is opened.
  batch_save_outcome run() {
    batch_save_request request{settings,
                               store,
                               context,
                               texts,
                               remembered,
                               batch_program{program_folder, L"tabulon", posix_path_style},
                               config_write_extras{}};
    return save_batch_files(request, ui, shell);
  }

  testing::temp_dir dir;
  std::wstring program_folder, site, remembered;
  build_settings settings;
  ini_store store;
  config_context context;
  interface_text_table texts;
  scripted_prompts ui;
  recording_shell shell;
};

TEST_F(SaveBatchFiles, MissingRootFolderEndsTheCommandBeforeAnyDialog) {
  // folder_exists cannot enter the missing folder, so save_batch_files shows the message and
  // returns before any file chooser is built.
  settings.path = site + L"/gone";
  EXPECT_EQ(run().result, batch_save_result::no_folder);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, L"No valid folder selected - batch file creation aborted");
  EXPECT_EQ(ui.messages[0].caption, L"Error");
  EXPECT_TRUE(ui.choosers.empty());
}

TEST_F(SaveBatchFiles, CancelAndWrongNamesWriteNothing) {
  // With no file answer queued the chooser gives an empty name, and the outcome returned at that
  // point reads as cancelled.
  EXPECT_EQ(run().result, batch_save_result::cancelled);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(ui.choosers.size(), 1u);
  EXPECT_EQ(ui.choosers[0].filter, L"Batch Files|*.bat|");
  EXPECT_EQ(ui.choosers[0].default_extension, L"bat");
  EXPECT_TRUE(ui.choosers[0].overwrite_prompt);

  // The dialog returns a .cmd name; it is remembered before the name check, then refused, so
  // nothing is written to the site folder.
  ui.file_answers = {site + L"/build.cmd"};
  EXPECT_EQ(run().result, batch_save_result::bad_name);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, L"Save Batch File aborted.");
  EXPECT_EQ(ui.messages[0].caption, L"Batch Filename Error");
  EXPECT_TRUE(fs::is_empty(dir.path() / "site"));
  // The refused name is still the one offered next time.
  EXPECT_EQ(remembered, site + L"/build.cmd");
  run();
  // folder_of cuts after the last "/", so the remembered site + "/build.cmd" splits into the
  // folder with its trailing separator and the bare name.
  EXPECT_EQ(ui.choosers.back().start_folder, site + L"/");
  EXPECT_EQ(ui.choosers.back().start_name, L"build.cmd");
}

TEST_F(SaveBatchFiles, WritesTheFourFilesAndOffersToShowThem) {
  settings.file_spec = L"*.txt";
  // The upper-case extension passes the name check, and batch_settings_path turns "build_html.BAT"
  // into "build_htmlBAT.init".
  ui.file_answers = {site + L"/build_html.BAT"};
  ui.yes_no_answers = {true};
  const batch_save_outcome outcome = run();
  ASSERT_EQ(outcome.result, batch_save_result::written) << outcome.error.message();
  EXPECT_TRUE(ui.messages.empty());

  const std::string settings_file = to_native(site) + "/build_htmlBAT.init";
  const std::string command =
      "\"" + to_native(program_folder) + "tabulon\" \"" + settings_file + "\"";
  // batch_file_text joins the two lines with "\n", yet the test expects "\r\n" in the file:
  // written as text_utf8 without text_keep_lf, the line break comes out as CR LF.
  EXPECT_EQ(read_bytes(to_native(site) + "/build_html.BAT"), command + "\r\nREM " + command);

  const std::string vbs = read_bytes(to_native(site) + "/build_html.vbs");
  ASSERT_GE(vbs.size(), 4u);
  // The .vbs file is written as UTF-16LE, so it opens with the byte order mark FF FE followed by
  // "S" and a zero byte from "Set".
  EXPECT_EQ(vbs.substr(0, 4), std::string("\xFF\xFE"
                                          "S\0",
                                          4));
  EXPECT_NE(vbs.find(std::string("\"\0\"\0\"\0/\0", 8)), std::string::npos);  // run("""/...
  EXPECT_NE(vbs.find(std::string(")\0\r\0\n\0", 6)), std::string::npos);

  const fs::path sh = dir.path() / "site" / "build_html.sh";
  const std::string script = read_bytes(sh);
  EXPECT_TRUE(script.starts_with("#!/bin/sh\n"));
  // The script is written with text_keep_lf, so its line feeds stay bare; a CR would otherwise end
  // up inside each shell command.
  EXPECT_EQ(script.find('\r'), std::string::npos);
  EXPECT_NE(
      script.find("exec '" + to_native(program_folder) + "tabulon' '" + settings_file + "'\n"),
      std::string::npos);
#ifndef _WIN32
  struct stat st {};
  ASSERT_EQ(::stat(sh.c_str(), &st), 0);
  // make_executable must have set the owner's execute bit, or save_batch_files would have reported
  // a write failure.
  EXPECT_TRUE(st.st_mode & S_IXUSR);
#endif

  build_settings reread;
  ini_store reread_store;
  // Reading the written .init file back must give the settings that were saved, so running the
  // batch command rebuilds the same pages.
  ASSERT_TRUE(read_configuration(reread, reread_store, from_native(settings_file), context).ok());
  EXPECT_EQ(reread.file_spec, L"*.txt");
  EXPECT_EQ(reread.path, site);

  ASSERT_EQ(ui.questions.size(), 1u);
  // The question is the batch path, a blank line and the table's launch text; answering yes with a
  // POSIX-style program opens the batch file's folder, trailing "/" kept by folder_of, rather than
  // selecting the file.
  EXPECT_EQ(ui.questions[0].text, site + L"/build_html.BAT\r\n\r\nExplore the file?");
  EXPECT_EQ(ui.questions[0].caption, L"Batch/VBS files created");
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].program, L"");
  EXPECT_EQ(shell.calls[0].parameter, site + L"/");
}

TEST_F(SaveBatchFiles, NoMeansNothingIsOpenedAndAFailedWriteIsReported) {
  // The second answer lies in a folder that does not exist, so write_configuration fails on site +
  // "/missing/bbat.init", its status message is shown and no question follows.
  ui.file_answers = {site + L"/b.bat", site + L"/missing/b.bat"};
  EXPECT_EQ(run().result, batch_save_result::written);
  // With no yes/no answer queued the question gets a no, and the shell is not asked to open
  // anything.
  EXPECT_TRUE(shell.calls.empty());

  const batch_save_outcome failed = run();
  EXPECT_EQ(failed.result, batch_save_result::write_failed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, L"Error");
  EXPECT_NE(ui.messages[0].text.find(site + L"/missing/bbat.init"), std::wstring::npos);
  EXPECT_EQ(ui.questions.size(), 1u);  // only the first run asked
}

}  // namespace
}  // namespace tabulon
