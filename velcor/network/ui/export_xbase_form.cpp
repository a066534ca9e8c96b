/*
 * Asks for an application folder and a target folder, checks both, then prepares the target and
 * opens the export database in it before closing. The getters supply trimmed folder names to
 * ExportButtonClick, which passes them to CheckXBaseExportFolders and goes on only when the result
 * is Valid. OpenExportDatabase must be set before an export is started. Result 1 therefore means
 * that the folder was prepared and the open call has returned; a failed check or preparation
 * leaves the dialog open with its entries.
 */
#include "velcor/network/ui/export_xbase_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"
#include "velcor/navigator/browse_folder/browse_folder.h"
#include "velcor/network/xbase_export_folder.h"

namespace velcor::network {

namespace {

// Builds a caption with an entry and a browse button below it. The entry is returned and the
// button comes back through the browse reference, so one call sets two members of the form. A row
// is 47 pixels high from top, which fits the tops 8 and 62 used by the constructor.
QLineEdit* FolderRow(QDialog* form, QPushButton*& browse, const char* editName, const char* buttonName,
                     const char* caption, int top) {
  auto* label = new QLabel(QString::fromLatin1(caption), form);
  label->setGeometry(8, top, 520, 20);
  auto* edit = new QLineEdit(form);
  edit->setObjectName(QString::fromLatin1(editName));
  edit->setGeometry(8, top + 22, 420, 24);
  browse = new QPushButton(QStringLiteral("&Browse..."), form);
  browse->setObjectName(QString::fromLatin1(buttonName));
  browse->setGeometry(436, top + 21, 92, 26);
  return edit;
}

}  // namespace

TExportXBASEForm::TExportXBASEForm(QWidget* parent)
    : QDialog(parent),
      GroupSectionsToExportRG(this, QStringLiteral("Select group of sections to export"),
                              {"All sections selected in the window", "All sections in the window"}),
      CopySectionModeRG(this, QString(),
                        {"Append to databases that contains sections", "Overwrite databases that contains sections "}) {
  setObjectName(QStringLiteral("ExportXBASEForm"));
  setWindowTitle(QStringLiteral("Export sections to XBASE format"));
  resize(536, 380);
  VelcorDirEdit = FolderRow(this, VelcorBrowseButton, "VelcorDirEdit", "VelcorBrowseButton",
                            "Directory name where is installed the VELCOR application on the client machine:", 8);
  XBASEDirEdit = FolderRow(this, XBASEBrowseButton, "XBASEDirEdit", "XBASEBrowseButton",
                           "Directory name where to copy data under XBASE format on the client machine:", 62);
  GroupSectionsToExportRG.Box->setObjectName(QStringLiteral("GroupSectionsToExportRG"));
  GroupSectionsToExportRG.Box->setGeometry(8, 120, 520, 76);
  GroupSectionsToExportRG.SetItemIndex(0);
  CopySectionModeRG.Box->setObjectName(QStringLiteral("CopySectionModeRG"));
  CopySectionModeRG.Box->setGeometry(8, 202, 520, 70);
  // Index 1 is overwrite; ExportButtonClick compares with this number, so reordering the captions
  // would swap the two modes.
  CopySectionModeRG.SetItemIndex(1);
  CopyAllLibariesCB = new QCheckBox(QStringLiteral("Copy all libraries"), this);
  CopyAllLibariesCB->setObjectName(QStringLiteral("CopyAllLibariesCB"));
  CopyAllLibariesCB->setGeometry(12, 280, 300, 22);
  CopyAllLibariesCB->setChecked(true);
  ExportButton = new QPushButton(QStringLiteral("&Export"), this);
  ExportButton->setObjectName(QStringLiteral("ExportButton"));
  ExportButton->setGeometry(344, 340, 88, 28);
  ExportButton->setDefault(true);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(440, 340, 88, 28);
  connect(ExportButton, &QPushButton::clicked, this, [this] { ExportButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { done(2); });
  connect(VelcorBrowseButton, &QPushButton::clicked, this, [this] { VelcorBrowseButtonClick(); });
  connect(XBASEBrowseButton, &QPushButton::clicked, this, [this] { XBASEBrowseButtonClick(); });
}

void TExportXBASEForm::SetApplicationFolder(const QString& folder) { VelcorDirEdit->setText(folder); }
// Trimmed here, as is the target folder, so the check, the messages and the export all work with
// the same text even if a path was pasted with blanks around it.
QString TExportXBASEForm::GetApplicationFolder() const { return VelcorDirEdit->text().trimmed(); }
void TExportXBASEForm::SetTargetFolder(const QString& folder) { XBASEDirEdit->setText(folder); }
QString TExportXBASEForm::GetTargetFolder() const { return XBASEDirEdit->text().trimmed(); }
void TExportXBASEForm::SetCopyAllLibraries(bool on) { CopyAllLibariesCB->setChecked(on); }
bool TExportXBASEForm::GetCopyAllLibraries() const { return CopyAllLibariesCB->isChecked(); }

// Shared by both browse buttons; the chosen folder goes into edit, and a cancelled browse leaves
// edit unchanged.
void TExportXBASEForm::Browse(QLineEdit* edit, const QString& title) {
  navigator::TBrowseFolder browser;
  browser.Title = title;
  browser.BFF_Options = navigator::bff_ReturnOnlyFSDirs | navigator::bff_Statustext;
  const QString start = GetTargetFolder();
  // Set before Execute, which runs the browser. The start folder is captured by value, so the
  // callback does not depend on the entry's later text.
  browser.OnInitialized = [start](navigator::TBrowseFolder& sender) {
    if (!start.isEmpty()) sender.SelectDirectory(start);
  };
  if (browser.Execute(this)) edit->setText(core::AddTrailingBackslash(browser.Directory));
}

void TExportXBASEForm::VelcorBrowseButtonClick() {
  Browse(VelcorDirEdit, QStringLiteral("Select the VELCOR application directory:"));
}
void TExportXBASEForm::XBASEBrowseButtonClick() { Browse(XBASEDirEdit, QStringLiteral("Select a target directory:")); }

void TExportXBASEForm::ExportButtonClick() {
  using platform::ui::MessageButtons;
  using platform::ui::MessageKind;
  const QString application = GetApplicationFolder();
  const QString target = GetTargetFolder();
  // Nothing is prepared or opened until this check has returned Valid; each other result shows a
  // message and returns.
  const TXBaseExportFolderCheck check = CheckXBaseExportFolders(application, target);
  switch (check) {
    case TXBaseExportFolderCheck::Valid:
      break;
    case TXBaseExportFolderCheck::BlankApplicationFolder:
    case TXBaseExportFolderCheck::BlankTargetFolder:
      // Both blank cases share message 1030, so the focus is what tells the user which folder is
      // missing.
      platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1030);
      (check == TXBaseExportFolderCheck::BlankApplicationFolder ? VelcorDirEdit : XBASEDirEdit)->setFocus();
      return;
    default:
      // Takes all remaining results: a target that cannot be created is an error, the others are
      // warnings. The text is built from the check and both folder names.
      platform::ui::ShowMessageText(check == TXBaseExportFolderCheck::CannotCreateTarget ? MessageKind::Error
                                                                                        : MessageKind::Warning,
                                    MessageButtons::Ok, XBaseExportFolderMessage(check, application, target));
      return;
  }
  // Tested before the wait cursor is set and before the target folder is prepared, so a form
  // without the callback changes nothing.
  if (!OpenExportDatabase) throw std::logic_error("the xBase export database is not wired");
  const bool overwrite = GetCopyMode() == 1;
  // Override cursors are stacked, so this call needs exactly one restoreOverrideCursor(), whether
  // or not the preparation succeeded.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool prepared = PrepareXBaseExportFolder(ProgramFolder, target, overwrite, GetCopyAllLibraries());
  // Opened only after the preparation has succeeded, and with the same overwrite and library
  // choices. The target may have been typed without a final backslash, so one is added here.
  if (prepared) OpenExportDatabase(core::AddTrailingBackslash(target), overwrite, GetCopyAllLibraries());
  QApplication::restoreOverrideCursor();
  // Closes after the cursor is restored; if the preparation failed, the dialog stays open for
  // another try.
  if (prepared) done(1);
}

}  // namespace velcor::network
