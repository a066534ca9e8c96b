/*
 * Runs a modal dialog built from the host's template until the user picks an existing file or
 * cancels, and hands the path back in the caller's buffer. BrowseForProgram clears the chooser
 * error code, finds the template, then lets a ProgramBrowser drive the controls during exec. The
 * current folder and pattern decide what the lists show; commands change them and refill the
 * lists. A posted check compares the typed name with the file list and switches OK on or off. A
 * separate function turns chooser error codes into texts.
 */
#include "libs/vessomir/program_browser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/file_choosers.h"
#include "libs/vessomir/file_helpers.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace vessomir {
namespace {

constexpr const char* kBrowseTemplate = "DLG_BROWSE";
constexpr const char* kProgramPattern = "*.EXE";
// The check compares at most the first 39 characters of the typed name.
constexpr int kCheckedNameRoom = 40;
constexpr int kFoundIconSize = 32;
constexpr int kBrowseFolderRoom = 260;

// Runs the chooser over the template's controls: the lists follow the
// current folder, and the check of the typed name follows every command.
class ProgramBrowser : public QObject {
 public:
  // The dialog and the module are only referred to, so both must outlive this object. The folder
  // gets its closing separator here because names and patterns are appended to it directly.
  ProgramBrowser(QDialog* dialog, const ResourceModule& module, const std::string& proposed)
      : dialog_(dialog), module_(module), folder_(platform::os::AddTrailingSeparator(CurrentFolder())) {
    if (auto* edit = Edit()) edit->setText(QString::fromStdString(proposed));
    if (auto* drives = qobject_cast<QComboBox*>(FindControl(dialog_, kBrowseDriveBox))) {
      drives->addItem(QStringLiteral("/"));  // every drive letter stands for the root
      connect(drives, &QComboBox::currentIndexChanged, this, [this] { PostCheck(); });
    }
    if (auto* files = FileList()) {
      connect(files, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (auto* edit = Edit(); edit && !name.isEmpty()) edit->setText(name);
        PostCheck();  // a name taken from the list is listed: OK comes back
      });
      // Takes the same way as OK: Accept reads the edit, not the item that was clicked.
      connect(files, &QListWidget::itemDoubleClicked, this, [this] { Command(kBrowseOk); });
    }
    if (auto* folders = FolderList()) {
      connect(folders, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // EnterFolder refills this list and so deletes `item`; its text is copied out first, and
        // the item must not be used afterwards.
        EnterFolder(item->text().toStdString());
        PostCheck();
      });
    }
    for (unsigned id : {kBrowseOk, kBrowseCancel}) {
      if (auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog_, id)))
        connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
    }
    Fill();
    PostCheck();  // the check runs once the chooser is up
  }

  // Stays empty until Accept takes a file; read it only after exec has returned Accepted.
  std::string chosen;

 private:
  static std::string CurrentFolder() {
    char folder[kBrowseFolderRoom];
    GetCurDir(folder);
    return *folder ? std::string(folder) : std::string("/");
  }

  // Gives null when the template lacks the control or has another type under its id, so callers
  // test the result.
  QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(FindControl(dialog_, kBrowseNameEdit)); }
  QListWidget* FileList() const { return qobject_cast<QListWidget*>(FindControl(dialog_, kBrowseFileList)); }
  QListWidget* FolderList() const { return qobject_cast<QListWidget*>(FindControl(dialog_, kBrowseFolderList)); }

  void Fill() {
    if (auto* files = FileList()) {
      // Without the blocker, clearing and filling could change the current item, and the handler
      // of that signal would overwrite the name the user typed.
      const QSignalBlocker blocker(files);
      files->clear();
      for (const std::string& name : platform::os::FindFiles(folder_ + pattern_))
        files->addItem(QString::fromStdString(name));
    }
    if (auto* folders = FolderList()) {
      folders->clear();
      // The root has no parent to go to.
      if (folder_ != "/") folders->addItem(QStringLiteral(".."));
      for (const platform::os::FoundEntry& entry : platform::os::FindEntries(folder_ + "*.*"))
        if (entry.isFolder) folders->addItem(QString::fromStdString(entry.name));
    }
  }

  void EnterFolder(const std::string& name) {
    // For ".." the closing separator comes off first, so that FolderPart sees the last folder as
    // the name to drop: "/opt/tools/" is passed as "/opt/tools" and leads to /opt. A name with a
    // leading "/" replaces the folder, others are appended. `name` must not be empty, as its first
    // character is read.
    std::string folder = name == ".." ? platform::os::FolderPart(folder_.substr(0, folder_.size() - 1))
                         : name.front() == '/' ? platform::os::NativePath(name)
                                               : platform::os::NativePath(folder_ + name);
    if (folder.empty()) folder = "/";
    folder_ = platform::os::AddTrailingSeparator(folder);
    Fill();
  }

  // A zero timer runs the check from the event loop once the current handler has finished, so it
  // sees the final edit and list. The check is dropped if this object is gone by then.
  void PostCheck() {
    QTimer::singleShot(0, this, [guard = QPointer<ProgramBrowser>(this)] {
      if (guard) guard->CheckTypedName();
    });
  }

  // Whether the typed name begins an entry of the file list, letter case ignored.
  void CheckTypedName() {
    // An empty text begins every name, so it counts as found as soon as the list has one row; with
    // an empty list nothing is found.
    const QString typed = Edit() ? Edit()->text().left(kCheckedNameRoom - 1) : QString();
    bool found = false;
    if (auto* files = FileList())
      for (int row = 0; row < files->count() && !found; ++row)
        found = files->item(row)->text().startsWith(typed, Qt::CaseInsensitive);
    SetControlText(dialog_, kBrowseFoundText, found ? "(found)" : "(not found)");
    if (auto* ok = FindControl(dialog_, kBrowseOk)) ok->setEnabled(found);
    if (auto* icon = qobject_cast<QLabel*>(FindControl(dialog_, kBrowseFoundIcon)))
      icon->setPixmap(module_.LoadIcon(found ? kFoundIcon : kNotFoundIcon).pixmap(kFoundIconSize));
  }

  void Command(unsigned id) {
    if (id == kBrowseCancel) {
      dialog_->reject();
      return;
    }
    Accept();
    // No check is needed once the file is accepted. After a changed folder or pattern, or a
    // refused name, the list or edit may differ, so the check runs again.
    if (dialog_->result() != QDialog::Accepted) PostCheck();
  }

  // A folder name enters it, a pattern lists its files, an existing file ends the choice.
  void Accept() {
    const std::string typed = Edit() ? Edit()->text().trimmed().toStdString() : std::string();
    if (typed.empty()) return;
    if (typed.find_first_of("*?") != std::string::npos) {
      // The pattern stays in force when the folder changes, until another one is entered.
      pattern_ = typed;
      Fill();
      return;
    }
    const std::string path = platform::os::NativePath(typed.front() == '/' ? typed : folder_ + typed);
    if (platform::os::FolderExists(path)) {
      EnterFolder(path);
      // The edit cannot be null here, since an absent one would have given an empty name above.
      // Showing the pattern again replaces the folder name just used.
      Edit()->setText(QString::fromStdString(pattern_));
      return;
    }
    if (!platform::os::FileExists(path)) {
      WindowHandle box = dialog_;
      ShowOwnedMessageBox(box, typed + "\nFile not found.\nPlease verify the correct file name was given.",
                          dialog_->windowTitle().toStdString(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    chosen = path;
    dialog_->accept();
  }

  QDialog* dialog_;
  const ResourceModule& module_;
  std::string folder_;
  std::string pattern_ = kProgramPattern;
};

}  // namespace

int BrowseForProgram(WindowHandle owner, const ResourceModule* module, char* file, unsigned size, const char* title) {
  // Clearing the code first lets the caller tell a cancel, which leaves 0, from a failure.
  SetCommDlgExtendedError(0);
  ForgetDeadWindow(owner);
  if (!module) {
    SetCommDlgExtendedError(CDERR_NOHINSTANCE);
    return 0;
  }
  const ResourceModule::DialogTemplate* make = module->FindDialogTemplate(kBrowseTemplate);
  if (!make) {
    SetCommDlgExtendedError(CDERR_NOTEMPLATE);
    return 0;
  }
  std::unique_ptr<QDialog> dialog((*make)(owner));
  dialog->setWindowTitle(QString::fromUtf8(title ? title : ""));
  // Declared after the dialog and so destroyed before it, which keeps the browser's dialog pointer
  // valid for its whole life. `file` is read here as the proposal and overwritten only after a
  // choice.
  ProgramBrowser browser(dialog.get(), *module, file ? file : "");
  if (dialog->exec() != QDialog::Accepted) return 0;
  return CopyChosenPath(browser.chosen, file, size) ? 1 : 0;
}

std::string ChooserErrorText(unsigned long code) {
  static const std::map<unsigned long, const char*> kTexts = {
      {0x0001, "Invalid struct size"},   {0x0002, "Failed during initialisation"},
      {0x0003, "No template defined"},   {0x0004, "No hinstance"},
      {0x0005, "Failed to load a string"}, {0x0006, "Failed to find resource"},
      {0x0007, "Failed to load resource"}, {0x0008, "Failed to lock resource"},
      {0x0009, "Not able to allocate memory"}, {0x000A, "Unable to lock memory"},
      {0x000B, "No hook defined"},       {0x3001, "Sub class failure"},
      {0x3002, "Invalid file name"},     {0x3003, "Buffer too small"},
      {0xFFFF, "Dialog Failure"},
  };
  // Code 0 is not in the table, so a plain cancel gives an empty text and AskForProgram reports
  // nothing.
  const auto found = kTexts.find(code);
  return found == kTexts.end() ? std::string() : found->second;
}

}  // namespace vessomir
