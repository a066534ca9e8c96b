/*
 * Converts the data folder from xBase to Access behind a modal window. Start refuses while others
 * are connected; otherwise ConvertDatabase provides the database file, opens the tables and lets
 * TXBaseToAccessCopy move the rows, and the window closes with a result code for its caller. The
 * state shared with the rest of the program is the current engine in VelcorData: Access while the
 * tables are opened, xBase during the copy, then Access after success or xBase after a failure.
 */
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/data/database_repairs.h"
#include "velcor/core/data/multi_user_logon.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/data/xbase_to_access_conversion.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::core {
namespace {

QLabel* BoldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

void Coloured(QLabel* label, const char* colour) {
  label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
}

// The engine pointer and the table bindings change together; changing one alone would leave the
// program with the tables of one engine under the name of the other.
void MakeCurrent(tables::TDBBaseEngine& engine) {
  VelcorData->CurrentEngine = &engine;
  VelcorData->BindEngineTables(engine);
}

// The users of other programs working in the data folder now: converting
// under them would take their tables away.
QStringList OtherUsersOfDataFolder() {
  const QString own = VelcorData->Services().Logon->GetCurrentUserId();
  return UsersPresentIn(AddTrailingBackslash(VelcorData->DataFolder), own);
}

void ShowFailed() {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                QStringLiteral("Conversion to Microsoft Database Access format failed!"));
}

}  // namespace

TConvertDBFToMDBForm::TConvertDBFToMDBForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ConvertDBFToMDBForm"));
  setWindowTitle(QStringLiteral("Conversion of Velcor DBF files to MDB files (Microsoft Database Access)"));
  setModal(true);
  Label1 = BoldLabel(
      QStringLiteral("Working directory to convert DBF (DBase files) to MDB file (Microsoft database access):"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  WorkingDirEdit = new QLineEdit(this);
  WorkingDirEdit->setObjectName(QStringLiteral("WorkingDirEdit"));
  WorkingDirEdit->setEnabled(false);
  ProgressLabel = BoldLabel(QString(), this);
  ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
  ProgressLabel->hide();
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  // Each finished copy step adds 1. QProgressBar ignores values above its maximum, so the bar
  // would stand still after the seventh step if the copy reported more.
  ProgressBar->setRange(0, 7);
  ProgressBar->setValue(0);
  ProgressBar->hide();
  CheckBox2 = new QCheckBox(QStringLiteral("Delete all index files (*.NTX) automatically"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setChecked(true);
  CheckBox2->setEnabled(false);
  CheckBox2->hide();
  WaitLabel = new QLabel(QStringLiteral("Please be patient... Never stop the program during the conversion"), this);
  WaitLabel->setObjectName(QStringLiteral("WaitLabel"));
  Coloured(WaitLabel, "blue");
  WaitLabel2 = new QLabel(QStringLiteral("(Conversion time depends on the volume of data to transfer)"), this);
  WaitLabel2->setObjectName(QStringLiteral("WaitLabel2"));
  Coloured(WaitLabel2, "red");
  HideWaitLabels();
  StartButton = new QPushButton(QStringLiteral("&Start"), this);
  StartButton->setObjectName(QStringLiteral("StartButton"));
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  // The window comes unasked: Enter closes it, only a click on Start converts.
  StartButton->setAutoDefault(false);
  CloseButton->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(StartButton);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, WorkingDirEdit, ProgressLabel, ProgressBar, CheckBox2,
                                                     WaitLabel, WaitLabel2})
    layout->addWidget(w);
  layout->addLayout(buttons);

  connect(StartButton, &QPushButton::clicked, this, [this] { StartButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

void TConvertDBFToMDBForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TConvertDBFToMDBForm::FormShow() {
  HideWaitLabels();
  // ConvertDatabase takes its folder from this text, not from DataFolder. The edit is disabled, so
  // the user cannot make the two differ.
  WorkingDirEdit->setText(VelcorData ? VelcorData->DataFolder : QString());
  CloseButton->setFocus();
}

void TConvertDBFToMDBForm::HideWaitLabels() {
  WaitLabel->hide();
  WaitLabel2->hide();
}

void TConvertDBFToMDBForm::StartButtonClick() {
  if (VelcorData) {
    const QStringList others = OtherUsersOfDataFolder();
    if (!others.isEmpty()) {
      platform::ui::ShowMessageText(
          platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
          QStringLiteral("The data folder cannot be converted while other users work in it.\n\nConnected now: %1.\n\n"
                         "Start the conversion again once they have closed the program.")
              .arg(others.join(QStringLiteral(", "))));
      // The window stays open without a result, so the user can press Start again later.
      return;
    }
  }
  WaitLabel->show();
  WaitLabel2->show();
  // The conversion runs inside this click handler and keeps the event loop from painting, so the
  // labels are painted now; otherwise they could appear only when the work is over.
  WaitLabel->repaint();
  WaitLabel2->repaint();
  // Three results reach the caller of exec: 1 for a conversion, 2 for a failed one and 0 for
  // Close. That keeps a failure apart from a refusal by the user.
  done(ConvertDatabase() ? QDialog::Accepted : ConversionFailed);
}

// Called from the failure path of ConvertDatabase, which has already checked that VelcorData and
// both engines exist.
void TConvertDBFToMDBForm::ReturnToXBase() {
  tables::TDBBaseEngine& access = *VelcorData->DAOEngine;
  // The table fields differ in type, so they are passed as plain addresses, by which TableObject
  // finds the table belonging to each.
  for (const void* field :
       {static_cast<const void*>(access.Study), static_cast<const void*>(access.StudCab),
        static_cast<const void*>(access.Calctype), static_cast<const void*>(access.Transien),
        static_cast<const void*>(access.Alsss), static_cast<const void*>(access.Cables),
        static_cast<const void*>(access.LoadWin), static_cast<const void*>(access.DayWin),
        static_cast<const void*>(access.ShapeWin), static_cast<const void*>(access.Ductbank),
        static_cast<const void*>(access.HeatSource), static_cast<const void*>(access.CablesInstallation),
        static_cast<const void*>(access.MultipleLayerInstallation), static_cast<const void*>(access.Settings),
        static_cast<const void*>(access.CableFilter)}) {
    tables::TDBBaseTable* table = access.TableObject(field);
    // Passes over fields without a table object, tables of another kind and tables that are not
    // open, since the failure may have come before all of them were opened.
    if (table && table->GetKind() == tables::AccessKind && table->ADOTable && table->Active()) table->Close();
  }
  MakeCurrent(*VelcorData->XBaseEngine);
}

// Throws std::logic_error when the program's data, engines or main form are absent; a failed copy
// is reported to the user and returns false. The order matters: database file, folders, opening,
// copying, and the folder's marker last.
bool TConvertDBFToMDBForm::ConvertDatabase() {
  if (!VelcorData || !VelcorData->DAOEngine || !VelcorData->XBaseEngine || !VelcorForm)
    throw std::logic_error("The conversion runs inside the started program");
  TVelcorData& data = *VelcorData;
  const QString working = AddTrailingBackslash(WorkingDirEdit->text());
  const QString program = AddTrailingBackslash(ProgramFolder());
  ProgressLabel->move(0, ProgressLabel->y());
  ProgressLabel->clear();
  ProgressLabel->show();
  ProgressBar->setValue(0);
  ProgressBar->show();
  // From here on the Access engine is current, so both returns of false below put the xBase engine
  // back first.
  MakeCurrent(*data.DAOEngine);

  const QString database = working + QStringLiteral("VelcorData.mdb");
  // A database already in the folder is used as it is; the empty one from the program folder is
  // copied only when none is there. After a failed attempt the file remains, so a second Start
  // goes straight on to opening it.
  if (!FileExists(database) &&
      !CopyFileWithOptions(program + QStringLiteral("VelcorData.mdb"), database, false, true, true, false)) {
    HideWaitLabels();
    ShowFailed();
    // The folder stays an xBase folder, so its engine stays in use.
    MakeCurrent(*data.XBaseEngine);
    return false;
  }
  tables::TDAOEngine& access = *data.DAOEngine;
  // The study data lie in the working folder but the settings in the program folder, so the two
  // tables get different paths. This comes before OpenDatabases, which opens the tables.
  access.Data().SetFolders(working, program);
  if (tables::TDBBaseTable* study = access.TableObject(access.Study)) study->SetDataPath(working);
  if (tables::TDBBaseTable* settings = access.TableObject(access.Settings)) settings->SetDataPath(program);
  WriteCleanStudyCablesMarker(working);

  // Kept outside the try block so that the catch can end it too. It is filled only after the
  // tables are open and reset before each message box, which would otherwise show under a waiting
  // cursor.
  std::optional<platform::ui::HourglassCursor> hourglass;
  try {
    VelcorForm->OpenDatabases();
    // The Access tables have been opened by now; the source engine becomes current for the time of
    // the copy.
    MakeCurrent(*data.XBaseEngine);
    hourglass.emplace();
    TXBaseToAccessCopy copy(*data.XBaseEngine, access, program);
    // The callbacks use this window, which outlives `copy`, a local of the try block. The title is
    // repainted at once because no events are handled between the steps.
    copy.StepStarted = [this](const QString& title) {
      ProgressLabel->setText(title);
      ProgressLabel->repaint();
    };
    copy.StepDone = [this] { ProgressBar->setValue(ProgressBar->value() + 1); };
    copy.CopyAll();
  } catch (const std::exception& error) {
    // The data database is as it was before (one transaction); the folder
    // stays an xBase folder.
    hourglass.reset();
    // Comes before the messages: a message box handles events while it is open, and program code
    // run by them must already find the xBase engine current.
    ReturnToXBase();
    HideWaitLabels();
    // The cause comes first in its own box, then the general message that the conversion failed.
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(error.what()));
    ShowFailed();
    return false;
  }
  // The tables are closed while the xBase engine is still current; the switch to Access follows.
  VelcorForm->CloseAllTables();
  hourglass.reset();
  MakeCurrent(access);
  HideWaitLabels();
  platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                QStringLiteral("Conversion to Microsoft Database Access format done successfuly!!!"));
  platform::ui::ShowMessageText(
      platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
      QStringLiteral("WARNING! Never delete remaining DBF files from your working directory please. They are needed."));
  ProgressLabel->hide();
  ProgressBar->hide();
  // Opening for writing creates the empty marker file, and the temporary QFile closes it at the
  // end of the statement. No failure path gets this far, so a folder whose copy failed is not
  // marked.
  QFile(working + QStringLiteral("ConversionMDB.Done")).open(QIODevice::WriteOnly);
  KeepConvertedDbfFiles(working);
  return true;
}

}  // namespace velcor::core
