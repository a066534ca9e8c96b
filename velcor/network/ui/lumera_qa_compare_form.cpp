/*
 * Runs a dialog that gathers the settings of a results comparison and closes with 1 only once they
 * are usable. The same window also serves as a small chooser of sections: its height, not a flag,
 * tells OkButtonClick which of the two it is. The two database boxes exclude each other through
 * their click handlers, and the base-case and contingency buttons appear only with batch mode.
 * Controls sit at fixed positions, apart from the two buttons at the bottom, which move with the
 * window.
 */
#include "velcor/network/ui/lumera_qa_compare_form.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include "platform/ui/message_service.h"

namespace velcor::network {

namespace {

// Shared by the two database folders, so the caption alone can't tell them apart in a message.
const QString kFolderCaption = QStringLiteral("Directory where to create data files use for QA (*.out):");

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int top) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(12, top, 500, 22);
  return box;
}

// The edit sits 20 below its label and is 24 high: a top of 164 gives an edit from 184 to 208,
// just clear of the box at 214. Only the edit is returned, as the label belongs to the parent and
// is not needed again.
QLineEdit* FolderEdit(QWidget* parent, const char* name, const QString& caption, int top) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(28, top, 480, 20);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(28, top + 20, 480, 24);
  return edit;
}

}  // namespace

// Builds every control once for both uses of the dialog. Both section groups start on their first
// choice, and the synchronisation group stays hidden until ShowSynchronizationScope puts it in
// place of the other.
TLumeraQACompareForm::TLumeraQACompareForm(QWidget* parent)
    : QDialog(parent),
      QASectionsRG(this, QStringLiteral("Apply QA for"),
                   {"All sections selected && solved in the window", "All sections selected && solved ",
                    "All sections solved in the window", "All sections loaded && solved"}),
      SynchroSectionsRG(this, QStringLiteral("Apply Synchronization for"),
                        {"All sections selected && modified in the window", "All sections selected && modified ",
                         "All sections modified in the window", "All sections loaded && modified"}) {
  setObjectName(QStringLiteral("LumeraQACompareForm"));
  setWindowTitle(QStringLiteral("Compare results for QA"));
  resize(520, 470);
  QASectionsRG.Box->setObjectName(QStringLiteral("QASectionsRG"));
  QASectionsRG.Box->setGeometry(8, 8, 504, 124);
  QASectionsRG.SetItemIndex(0);
  SynchroSectionsRG.Box->setObjectName(QStringLiteral("SynchroSectionsRG"));
  SynchroSectionsRG.Box->hide();
  SynchroSectionsRG.SetItemIndex(0);
  PCQAonOracleCB = Check(this, "PCQAonOracleCB", "Make QA on PC ORACLE DATABASE", 140);
  DirectoryForVelcorInputDataFilesEdit = FolderEdit(this, "DirectoryForVelcorInputDataFilesEdit", kFolderCaption, 164);
  UnixQAonOracleCB = Check(this, "UnixQAonOracleCB", "Make QA on UNIX or another PC ORACLE DATABASE", 214);
  DirectoryForVelcorInputDataFilesUnixEdit =
      FolderEdit(this, "DirectoryForVelcorInputDataFilesUnixEdit", kFolderCaption, 238);
  DirectoryForLumeraInputDataFilesEdit =
      FolderEdit(this, "DirectoryForLumeraInputDataFilesEdit",
                 QStringLiteral("Directory where to create LUMERA input data files use for QA (*.out):"), 288);
  StartInBatchModeCB = Check(this, "StartInBatchModeCB", "Start in batch mode", 340);
  BaseCaseRB = new QRadioButton(QStringLiteral("[BASE-CASE]"), this);
  BaseCaseRB->setObjectName(QStringLiteral("BaseCaseRB"));
  BaseCaseRB->setGeometry(200, 340, 120, 22);
  // The base case is preselected while hidden, so a choice exists even if batch mode is never
  // ticked.
  BaseCaseRB->setChecked(true);
  BaseCaseRB->hide();
  FirstContingencyRB = new QRadioButton(QStringLiteral("First contingency"), this);
  FirstContingencyRB->setObjectName(QStringLiteral("FirstContingencyRB"));
  FirstContingencyRB->setGeometry(330, 340, 160, 22);
  FirstContingencyRB->hide();
  QAEngineCB = Check(this, "QAEngineCB", "QA on engine only (skip individual creation of input data TXT files)", 368);
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Called directly because a window that is not yet shown gets its resize event only later.
  PlaceButtons();
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  // Cancel gives 2, but Escape goes through QDialog's reject and gives 0. Callers should therefore
  // test for 1 and not for "not 2".
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });
  // These handlers hang on clicked, which setChecked does not emit, so one box can set the other
  // without the two calling each other in a loop.
  connect(PCQAonOracleCB, &QCheckBox::clicked, this, [this] { PCQAonOracleCBClick(); });
  connect(UnixQAonOracleCB, &QCheckBox::clicked, this, [this] { UnixQAonOracleCBClick(); });
  connect(StartInBatchModeCB, &QCheckBox::clicked, this, [this] { StartInBatchModeCBClick(); });
}

// The buttons follow the bottom edge: the shrunk choosers keep them.
void TLumeraQACompareForm::PlaceButtons() {
  // A resize event may arrive before the buttons exist. They are made together, so testing one
  // covers both.
  if (!OkButton) return;
  // At the starting size of 520 by 470 Ok spans 336 to 420 and Cancel 428 to 512, both from 434 to
  // 462 in height, which leaves a margin of 8 to the right and below.
  OkButton->setGeometry(width() - 184, height() - 36, 84, 28);
  CancelButton->setGeometry(width() - 92, height() - 36, 84, 28);
}

void TLumeraQACompareForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceButtons();
}

// Neither box is ticked at first. After the first click exactly one is: clearing this one ticks
// the other.
void TLumeraQACompareForm::PCQAonOracleCBClick() { UnixQAonOracleCB->setChecked(!PCQAonOracleCB->isChecked()); }
void TLumeraQACompareForm::UnixQAonOracleCBClick() { PCQAonOracleCB->setChecked(!UnixQAonOracleCB->isChecked()); }

void TLumeraQACompareForm::StartInBatchModeCBClick() {
  // Analysis kind 1, the starting value, never offers the two cases. SetAnalysisKind does not
  // refresh them, so the kind should be set before the box is clicked.
  const bool visible = StartInBatchModeCB->isChecked() && analysisKind_ != 1;
  BaseCaseRB->setVisible(visible);
  FirstContingencyRB->setVisible(visible);
}

void TLumeraQACompareForm::ShowSynchronizationScope(int scope) {
  QASectionsRG.Box->hide();
  StartInBatchModeCB->hide();
  BaseCaseRB->hide();
  FirstContingencyRB->hide();
  QAEngineCB->hide();
  // The group takes over the place of the hidden one, so both choosers look alike.
  SynchroSectionsRG.Box->setGeometry(QASectionsRG.Box->geometry());
  SynchroSectionsRG.Box->show();
  SynchroSectionsRG.SetItemIndex(scope);
}

// Shows the message, then focuses the entry at fault; a null entry leaves the focus alone.
bool TLumeraQACompareForm::Refuse(QLineEdit* edit, const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
  if (edit) edit->setFocus();
  return false;
}

void TLumeraQACompareForm::OkButtonClick() {
  // As a chooser the dialog has no folders to check, so Ok closes it at once. A caller that wants
  // the full checks must keep the height above 250, for example the starting 470.
  if (height() <= 250) {
    done(1);
    return;
  }
  if (!PCQAonOracleCB->isChecked() && !UnixQAonOracleCB->isChecked()) {
    Refuse(nullptr, QStringLiteral("Error! No QA option has been checked."));
    return;
  }
  // Each refusal names the folder it means: the three edits share one caption.
  const struct {
    QLineEdit* edit;
    const char* name;
  } folders[] = {{DirectoryForVelcorInputDataFilesEdit, "the folder of the QA on the PC ORACLE DATABASE"},
                 {DirectoryForVelcorInputDataFilesUnixEdit, "the folder of the QA on the UNIX or another PC ORACLE DATABASE"},
                 {DirectoryForLumeraInputDataFilesEdit, "the folder of the LUMERA input data files"}};
  // All three folders are needed whichever database is ticked. Emptiness is tested for all of them
  // before existence: if the first folder does not exist and the third is empty, the third is
  // reported.
  for (const auto& folder : folders)
    if (folder.edit->text().trimmed().isEmpty()) {
      Refuse(folder.edit, QStringLiteral("Error! Input data missing. Revised please\n(") +
                              QLatin1String(folder.name) + QStringLiteral(" is empty)"));
      return;
    }
  // The trim serves the test and the message only; the entry keeps its text as typed. A relative
  // path is looked up from the program's current directory.
  for (const auto& folder : folders)
    if (!QFileInfo(folder.edit->text().trimmed()).isDir()) {
      Refuse(folder.edit, (folder.edit == DirectoryForLumeraInputDataFilesEdit
                               ? QStringLiteral("Error! The LUMERA directory for input data files not exists. Enter an "
                                                "existing one please.")
                               : QStringLiteral("Error! The directory where to create data files not exists. Enter an "
                                                "existing one please.")) +
                              QStringLiteral("\n(") + QLatin1String(folder.name) + QStringLiteral(": ") +
                              folder.edit->text().trimmed() + QStringLiteral(")"));
      return;
    }
  done(1);
}

}  // namespace velcor::network
