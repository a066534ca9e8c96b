/*
 * Runs one Qt file dialog behind both public choosers and returns the choice in the caller's
 * buffer. RunChooser sets the dialog up from C strings, then loops until the user cancels or a
 * chosen path passes the questions about it. The error code is shared by all choosers and cleared
 * when one starts, so a caller must read it before the next one runs.
 */
#include "libs/vessomir/file_choosers.h"

#include <QFileDialog>
#include <QStringList>
#include <cstring>
#include <string>

#include "libs/vessomir/message_box_style.h"
#include "platform/os/files.h"

namespace vessomir {
namespace {

unsigned long extendedError = 0;

// Turns the double-NUL list into Qt's form: the pair "Scripts" and "*.dat;*.txt" becomes "Scripts
// (*.dat *.txt)". A description with no pattern after it ends the list and is dropped.
QStringList NameFilters(const char* filter) {
  QStringList filters;
  if (!filter) return filters;
  for (const char* at = filter; *at;) {
    const std::string description = at;
    at += description.size() + 1;
    if (!*at) break;
    const std::string patterns = at;
    at += patterns.size() + 1;
    filters << QString::fromStdString(description + " (" + patterns + ")").replace(';', ' ');
  }
  return filters;
}

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

enum class Kind { Open, OpenExisting, Save };

int RunChooser(WindowHandle owner, char* file, unsigned size, const char* defaultExtension, const char* filter,
               const char* initialFolder, const char* title, Kind kind) {
  extendedError = 0;
  ForgetDeadWindow(owner);
  QFileDialog dialog(owner, QString::fromUtf8(title ? title : ""));
  // Not the desktop's own chooser: the same dialog everywhere, and one that tests can drive.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked below through the message boxes
  dialog.setAcceptMode(kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // ExistingFile makes Qt itself refuse a missing name, while AnyFile lets it through to the
  // questions below.
  dialog.setFileMode(kind == Kind::OpenExisting ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (defaultExtension && *defaultExtension) dialog.setDefaultSuffix(QString::fromUtf8(defaultExtension));
  if (initialFolder && *initialFolder) dialog.setDirectory(QString::fromUtf8(initialFolder));
  QStringList filters = NameFilters(filter);
  const std::string proposed = file ? file : "";
  // A proposed pattern such as *.dat goes in as the first filter, not as a file name to select.
  if (HasWildcard(proposed)) filters.prepend(QString::fromStdString(proposed));
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!proposed.empty() && !HasWildcard(proposed)) dialog.selectFile(QString::fromStdString(proposed));

  // Answering no to a question shows the same dialog object again instead of ending the choice.
  for (;;) {
    // A cancel leaves the extended error at 0, which tells it apart from a path that did not fit.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
    const std::string chosen = dialog.selectedFiles().first().toStdString();
    if (kind == Kind::Save && platform::os::PathExists(chosen)) {
      WindowHandle box = &dialog;
      if (ShowOwnedMessageBox(box, chosen + " already exists.\nDo you want to replace it?",
                              title ? title : "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        continue;
      }
    }
    // Agreeing to create the file only lets its path be returned; the file is not made here.
    if (kind == Kind::Open && !platform::os::PathExists(chosen)) {
      WindowHandle box = &dialog;
      if (ShowOwnedMessageBox(box, chosen + "\nThis file does not exist.\nDo you want to create it?",
                              title ? title : "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        continue;
      }
    }
    return CopyChosenPath(chosen, file, size) ? 1 : 0;
  }
}

}  // namespace

unsigned long CommDlgExtendedError() { return extendedError; }
void SetCommDlgExtendedError(unsigned long code) { extendedError = code; }

bool CopyChosenPath(const std::string& chosen, char* file, unsigned size) {
  // The size includes the closing NUL, so a path of 259 characters needs a buffer of 260. A null
  // buffer reports the same error.
  if (!file || chosen.size() + 1 > size) {
    extendedError = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(file, chosen.c_str(), chosen.size() + 1);
  return true;
}

int QZGetOpenFileName(WindowHandle owner, char* file, unsigned size, const char* defaultExtension,
                      const char* filter, const char* initialFolder, const char* title, int mustExist) {
  return RunChooser(owner, file, size, defaultExtension, filter, initialFolder, title,
                    mustExist ? Kind::OpenExisting : Kind::Open);
}

int QZGetSaveFileName(WindowHandle owner, char* file, unsigned size, const char* defaultExtension,
                      const char* filter, const char* initialFolder, const char* title) {
  return RunChooser(owner, file, size, defaultExtension, filter, initialFolder, title, Kind::Save);
}

}  // namespace vessomir
