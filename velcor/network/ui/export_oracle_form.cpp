/*
 * Collects the choices for an export to an Oracle database and does no copying itself. The caller
 * presets the fields through the setters, runs the dialog, and reads the getters after result 1.
 * ExportButtonClick gives that result only once ValidateLogon has found all three logon entries
 * filled; otherwise the dialog stays open.
 */
#include "velcor/network/ui/export_oracle_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_service.h"

namespace velcor::network {

namespace {

// The label and the entry are children of the box, so positions count from the box's corner and
// both are deleted with it. The label sits 3 pixels lower to line up with the entry's text.
QLineEdit* LabelledEdit(QGroupBox* box, const char* name, const char* caption, int top) {
  auto* label = new QLabel(QString::fromLatin1(caption), box);
  label->setGeometry(12, top + 3, 90, 20);
  auto* edit = new QLineEdit(box);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(105, top, 220, 24);
  return edit;
}

}  // namespace

TExportORACLEForm::TExportORACLEForm(QWidget* parent)
    : QDialog(parent),
      GroupSectionsToExportRG(this, QStringLiteral("Export"),
                              {"All sections selected in the window", "All sections selected",
                               "All sections in the window", "All sections loaded"}),
      CopySectionModeRG(this, QString(), {"Update existing", "Import new (Clear all)"}) {
  setObjectName(QStringLiteral("ExportORACLEForm"));
  setWindowTitle(QStringLiteral("Export to ORACLE database"));
  resize(350, 420);
  GroupSectionsToExportRG.Box->setObjectName(QStringLiteral("GroupSectionsToExportRG"));
  GroupSectionsToExportRG.Box->setGeometry(8, 8, 334, 124);
  // The index is the value GetSectionGroup returns, so the order of the captions above is part of
  // the meaning and must not change alone.
  GroupSectionsToExportRG.SetItemIndex(0);
  TargetDestinationGB = new QGroupBox(QStringLiteral("Oracle database destination"), this);
  TargetDestinationGB->setObjectName(QStringLiteral("TargetDestinationGB"));
  TargetDestinationGB->setGeometry(8, 138, 334, 112);
  UserNameEdit = LabelledEdit(TargetDestinationGB, "UserNameEdit", "User name:", 22);
  // The server's solver writes the copy there as this user, so it needs the solver's rights there.
  UserNameEdit->setPlaceholderText(QStringLiteral("a velcor_solver login of the destination"));
  UserNameEdit->setToolTip(
      QStringLiteral("The user must be a server solver login (velcor_solver) of the destination database."));
  PasswordEdit = LabelledEdit(TargetDestinationGB, "PasswordEdit", "Password:", 50);
  // Hides the characters on screen only; GetPassword still returns the text as typed.
  PasswordEdit->setEchoMode(QLineEdit::Password);
  DatabaseNameEdit = LabelledEdit(TargetDestinationGB, "DatabaseNameEdit", "Database:", 78);
  CopySectionModeRG.Box->setObjectName(QStringLiteral("CopySectionModeRG"));
  CopySectionModeRG.Box->setGeometry(8, 256, 334, 70);
  // The preset is "Import new (Clear all)"; a caller that wants existing sections updated must
  // call SetCopyMode(0) or leave the choice to the user.
  CopySectionModeRG.SetItemIndex(1);
  CopyAllResultsCB = new QCheckBox(QStringLiteral("Copy all analysis results"), this);
  CopyAllResultsCB->setObjectName(QStringLiteral("CopyAllResultsCB"));
  CopyAllResultsCB->setGeometry(12, 332, 320, 22);
  CopyAllResultsCB->setChecked(true);
  ExportButton = new QPushButton(QStringLiteral("&Export"), this);
  ExportButton->setObjectName(QStringLiteral("ExportButton"));
  ExportButton->setGeometry(166, 380, 84, 28);
  ExportButton->setDefault(true);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(258, 380, 84, 28);
  connect(ExportButton, &QPushButton::clicked, this, [this] { ExportButtonClick(); });
  // Esc and the title bar end with QDialog's own result 0, not 2.
  connect(CloseButton, &QPushButton::clicked, this, [this] { done(2); });
}

void TExportORACLEForm::SetCopyAllResults(bool on) { CopyAllResultsCB->setChecked(on); }
bool TExportORACLEForm::GetCopyAllResults() const { return CopyAllResultsCB->isChecked(); }
void TExportORACLEForm::SetUserName(const QString& v) { UserNameEdit->setText(v); }
// Returned with any blanks around it, like the password and the database name: ValidateLogon trims
// for its test only.
QString TExportORACLEForm::GetUserName() const { return UserNameEdit->text(); }
void TExportORACLEForm::SetPassword(const QString& v) { PasswordEdit->setText(v); }
QString TExportORACLEForm::GetPassword() const { return PasswordEdit->text(); }
void TExportORACLEForm::SetDatabaseName(const QString& v) { DatabaseNameEdit->setText(v); }
QString TExportORACLEForm::GetDatabaseName() const { return DatabaseNameEdit->text(); }

// Stops at the first blank entry in the order user name, password, database, so the user gets one
// message at a time with the focus on the entry it concerns. Only blankness is tested; no
// connection is tried, so a wrong password still passes.
bool TExportORACLEForm::ValidateLogon() {
  for (QLineEdit* edit : {UserNameEdit, PasswordEdit, DatabaseNameEdit}) {
    if (!edit->text().trimmed().isEmpty()) continue;
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
    edit->setFocus();
    return false;
  }
  return true;
}

void TExportORACLEForm::ExportButtonClick() {
  if (ValidateLogon()) done(1);
}

}  // namespace velcor::network
