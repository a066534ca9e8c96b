/*
 * Starts programs by name and answers questions about running windows. ExecApp tries the given
 * path, then the path remembered for that file name in the profile, and at last asks the user to
 * browse; a chosen path is remembered for later calls. The attempts share Start, which fills the
 * caller's record only on success. The window functions are independent of this, except that they
 * too use the process id as thread id.
 */
#include "libs/vessomir/program_launcher.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "libs/vessomir/command_line.h"
#include "libs/vessomir/file_choosers.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/program_browser.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace vessomir {
namespace {

constexpr const char* kProfile = "win.ini";
constexpr const char* kProgramsSection = "programs";
constexpr int kTitleRoom = 79;
constexpr int kPathRoom = 260;

bool Start(const std::string& path, const char* commandLine, StartRecord* record) {
  platform::os::ProcessStart start;
  start.program = path;
  std::vector<std::string> arguments = SplitCommandLine(commandLine ? commandLine : "");
  // The command line is expected to begin with the program: "EDIT.EXE /p a.txt" passes on "/p" and
  // "a.txt".
  if (!arguments.empty()) arguments.erase(arguments.begin());  // the program's own name
  start.arguments = std::move(arguments);
  // Only the low 16 bits of the show command count, and 0 there means hidden. Without a record the
  // program is not hidden.
  start.hidden = record && (record->showCommand & 0xFFFFu) == 0;
  platform::os::Process process;
  if (!process.Start(start)) return false;
  if (record) {
    record->processId = static_cast<std::uint32_t>(process.Id());
    // The process id serves as thread id as well, the same convention as WindowThreadId.
    record->threadId = static_cast<std::uint32_t>(process.Id());
  }
  return true;  // the process keeps running; only its ids are given back
}

// The user's choice of a program; empty when cancelled or when the chooser
// failed, which the message service reports.
std::string AskForProgram(WindowHandle owner, const std::string& name) {
  // Carries the proposed name in, cut to 259 characters if longer, and the chosen path out.
  char file[kPathRoom];
  std::snprintf(file, sizeof file, "%s", name.c_str());
  if (BrowseForProgram(owner, GMSG::getInstance(), file, sizeof file, "Browse for Application")) return file;
  if (const std::string text = ChooserErrorText(CommDlgExtendedError()); !text.empty())
    GMSG::errorMsg("%s", MB_ICONHAND, text.c_str());
  return {};
}

}  // namespace

int ExecApp(WindowHandle owner, const char* program, const char* commandLine, StartRecord* record) {
  std::string path = program ? program : "";
  // Upper case lets ".exe" pass the extension test below and gives one profile key for all
  // spellings. The unsigned char parameter keeps toupper from getting negative values.
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::toupper(c); });
  const std::string folder = platform::os::FolderPart(path);
  std::string name = platform::os::FileNamePart(path);
  std::string extension;
  // The last dot counts, and only within the file name: "EDIT" becomes "EDIT.EXE", "SETUP.V2.EXE"
  // keeps ".EXE", and "EDIT.COM" is refused.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) {
    extension = name.substr(dot);
    name.erase(dot);
  }
  if (extension.empty()) extension = ".EXE";
  if (extension != ".EXE") return kExecNotAProgram;
  const std::string fileName = name + extension;

  if (Start(folder + fileName, commandLine, record)) return kExecStarted;
  // The key is the file name without its folder, so programs of the same name share one entry.
  const std::string known = platform::os::ReadIniString(kProfile, kProgramsSection, fileName, "");
  if (!known.empty() && Start(known, commandLine, record)) return kExecStarted;

  if (ShowOwnedMessageBox(owner, "The application could not be found. Do you want to browse for it?", fileName,
                          MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return kExecNotStarted;
  }
  const std::string chosen = AskForProgram(owner, fileName);
  if (chosen.empty()) return kExecNotStarted;
  // Saved before the start, so the choice is kept even if that start fails.
  platform::os::WriteIniString(kProfile, kProgramsSection, fileName, chosen);
  return Start(chosen, commandLine, record) ? kExecStarted : kExecNotStarted;
}

std::uint32_t WindowThreadId() { return static_cast<std::uint32_t>(platform::os::CurrentProcessId()); }

int IsAppRunning(const WindowRecord* record) {
  // The thread test accepts only records that carry this process's own id.
  return record && IsWindow(record->window) && record->threadId == WindowThreadId() ? 1 : 0;
}

WindowHandle FindWin(void* /*ignored*/, const char* text) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !text) return nullptr;
  // Searches this process's own top-level windows and returns the first whose title contains
  // `text`, letter case included. An empty `text` matches the first window.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    std::string title = window->windowTitle().toStdString();
    // Anything after the first 79 bytes of a title cannot match.
    if (title.size() > kTitleRoom) title.resize(kTitleRoom);
    if (title.find(text) != std::string::npos) return window;
  }
  return nullptr;
}

}  // namespace vessomir
