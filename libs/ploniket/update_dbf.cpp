/*
 * Runs a structure update from one argument line, all of it inside the constructor. The line is
 * split into arguments_, a hidden window is made to own the dialogs, and run() then hands the
 * folders one after another to a single engine. The outcome gathers in results_, updateOk_ and
 * foldersRun_, which the getters give out once construction is over. Without at least a readable
 * mode and a script path, no folder is run.
 */
#include "libs/ploniket/update_dbf.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <sstream>

#include "libs/ploniket/dlg_result.h"
#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/vessomir/val.h"

namespace ploniket {
namespace {

// The whole text has to be a number: "12x" fails because reading stops at the x, though value is
// already 12 by then. A leading plus also fails, since from_chars does not take one.
bool ReadInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// A decimal number with "." whatever the locale; what does not parse reads as 0.
float ReadFloat(const std::string& text) {
  float value = 0;
  // from_chars accepts a minus but no plus, so one plus is skipped. Text after the number is
  // ignored here: "+2.5b" gives 2.5.
  const char* start = text.data() + (text.starts_with('+') ? 1 : 0);
  if (std::from_chars(start, text.data() + text.size(), value).ec != std::errc()) return 0;
  return value;
}

std::string Blanks(std::string text) {
  for (char& c : text)
    if (c == '|') c = ' ';
  return text;
}

}  // namespace

UpdateArguments ParseUpdateArguments(const std::string& line) {
  UpdateArguments arguments;
  std::istringstream stream(line);
  std::vector<std::string> fields;
  for (std::string field; fields.size() < 7 && stream >> field;) fields.push_back(field);
  // With an unreadable mode the field count stays 0, which makes run() return at once.
  if (fields.empty() || !ReadInt(fields[0], arguments.mode)) return arguments;
  arguments.fields = static_cast<int>(fields.size());
  if (arguments.fields < 2) return arguments;
  // The "|" is turned into a blank after the split, as a real blank in the line would have ended
  // the field.
  arguments.scriptPath = Blanks(fields[1]);
  if (fields.size() > 2) arguments.folders = Blanks(fields[2]);
  if (fields.size() > 3) arguments.targetVersion = ReadFloat(fields[3]);
  int* switches[] = {&arguments.versionCheck, &arguments.versionWrite, &arguments.backup};
  for (std::size_t at = 4; at < fields.size(); ++at) {
    int value = 0;
    if (!ReadInt(fields[at], value)) {
      // The count drops to the fields before the bad one: in "3 s f 1.5 1 x 0" the x has index 5,
      // so fields becomes 5, and versionWrite and backup keep their defaults. The local value
      // keeps a half-read number out of the arguments.
      arguments.fields = static_cast<int>(at);
      break;
    }
    *switches[at - 4] = value;
  }
  return arguments;
}

std::vector<std::string> FoldersToRun(const std::string& list) {
  std::vector<std::string> folders;
  std::vector<std::string> seen;
  std::istringstream stream(list);
  for (std::string folder; std::getline(stream, folder, ';');) {
    if (folder.empty()) continue;
    // Compared in upper case, run as spelled: on Linux the upper-case path is another folder.
    const std::string key = UpperCase(folder);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    folders.push_back(folder);
  }
  return folders;
}

UpdateDbf::UpdateDbf(vessomir::WindowHandle parent, const std::string& argumentLine) : parent_(parent) {
  HandTextsToToolbox();
  applicationName_ = LoadText(kApplicationName);
  windowTitle_ = LoadText(kWindowTitle);
  if (!argumentLine.empty()) arguments_ = ParseUpdateArguments(argumentLine);
  // The job window is never shown: it owns the run's dialogs and boxes.
  jobWindow_ = std::make_unique<QWidget>(parent, Qt::Window);
  jobWindow_->setWindowTitle(QString::fromStdString(windowTitle_));
  // Dialogs centre on their owner: over the caller's window, else the screen.
  if (parent && parent->isVisible())
    jobWindow_->setGeometry(parent->window()->geometry());
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    jobWindow_->setGeometry(screen->availableGeometry());
  // Comes last because the engine gets this object as its owner and the dialogs need the job
  // window.
  run();
}

// Defined here, where QWidget is a complete type, because the unique_ptr must be able to delete
// it.
UpdateDbf::~UpdateDbf() = default;

void UpdateDbf::run() {
  if (arguments_.fields < 2) return;
  UpdDbfEngine engine(*this, arguments_.mode, arguments_.versionCheck, arguments_.versionWrite, arguments_.backup);
  engine.SetScriptPath(arguments_.scriptPath);
  engine.SetVersionFileName("dbf.ver");
  for (const std::string& folder : FoldersToRun(arguments_.folders)) {
    vessomir::Val::setValHandle(jobWindow());
    // Noted before the outcome is known, so folders whose update fails are listed too.
    foldersRun_.push_back(folder);
    if (!engine.updateDirectory(folder, 0, arguments_.targetVersion, results_)) continue;
    // One successful folder is enough; a later failure does not reset it.
    updateOk_ = 1;
    if (!results_.empty() && arguments_.mode != 5) {
      DlgResult list(jobWindow(), folder, results_);
      list.exec();
    }
  }
  vessomir::Val::setValHandle(nullptr);
}

}  // namespace ploniket
