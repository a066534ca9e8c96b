// The export and QA compare dialogs, offscreen.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/export_oracle_form.h"
#include "velcor/network/ui/export_xbase_form.h"
#include "velcor/network/ui/lumera_qa_compare_form.h"
#include "velcor/network/ui/network_copy_job.h"

namespace velcor::network {
namespace {

// Each click on Export stops at the first blank entry, reports it and moves the focus there; the
// dialog closes only when none is left.
TEST(ExportORACLEForm, ABlankEntryIsRefusedInOrderAndAFullLogonCloses) {
  platform::ui::MessageAnswerer answerer;
  TExportORACLEForm form;
  EXPECT_EQ(form.GetCopyMode(), 1);
  EXPECT_TRUE(form.GetCopyAllResults());
  form.SetUserName("dest");
  // Spaces alone count as blank. The database name is blank too, but the password is checked first
  // and so gets the focus.
  form.SetPassword("   ");
  form.SetDatabaseName("");
  form.show();
  form.ExportButton->click();
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().number, 1030);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), form.PasswordEdit);
  // The blank check looks past the outer spaces but does not strip them, since they may belong to
  // the password.
  form.SetPassword(" secret ");
  form.ExportButton->click();
  EXPECT_EQ(form.focusWidget(), form.DatabaseNameEdit);
  form.SetDatabaseName("other");
  form.ExportButton->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(form.GetPassword(), " secret ");  // as typed
  // Two refusals gave one message each; the accepted logon adds none.
  EXPECT_EQ(answerer.Count(), 2u);
}

// The three clicks on Export go through an empty form, a target equal to the application folder,
// and a valid pair of folders.
TEST(ExportXBASEForm, RefusedFoldersKeepItOpenAndExportPreparesTheTargetBeforeOpeningIt) {
  platform::ui::MessageAnswerer answerer;
  velcor::testing::TempFolder temp("xbase-dialog");
  temp.Write("App/velcor", "x");
  // This file in the program folder is the one expected in the target once the export has been
  // prepared.
  temp.Write("Program/STUDYHED.DBF", "empty");
  const QString root = QString::fromStdString(temp.Path().string());
  TExportXBASEForm form;
  form.ProgramFolder = root + "/Program";
  QStringList opened;
  // A recorder stands in for opening the database. It looks for the marker file at the moment of
  // the call, which shows whether the target was prepared before the opening.
  form.OpenExportDatabase = [&](const QString& target, bool overwrite, bool libraries) {
    opened << target << QString::number(overwrite) << QString::number(libraries)
           << (QFile::exists(target + "LumeraToVelcor.ok") ? "marked" : "unmarked");
  };
  form.show();
  form.ExportButton->click();
  EXPECT_EQ(answerer.Last().number, 1030);
  EXPECT_EQ(form.focusWidget(), form.VelcorDirEdit);
  // The outer spaces are dropped from the folder, as the last check of this test shows.
  form.SetApplicationFolder(" " + root + "/App ");
  // The target differs from the application folder only in case and a closing slash, and is still
  // taken as the same folder.
  form.SetTargetFolder(root + "/app/");
  form.ExportButton->click();
  EXPECT_EQ(answerer.Last().text,
            "Entry error! Target directory cannot be identical has the VELCOR application directory. Correct please...");
  EXPECT_TRUE(opened.isEmpty());
  form.SetTargetFolder(root + "/Out");
  form.SetCopyAllLibraries(false);
  form.ExportButton->click();
  EXPECT_EQ(form.result(), 1);
  // The target arrives with a closing slash added, overwrite is on, and the libraries flag is 0 as
  // set above.
  EXPECT_EQ(opened, (QStringList{root + "/Out/", "1", "0", "marked"}));
  EXPECT_TRUE(QFile::exists(root + "/Out/STUDYHED.DBF"));
  EXPECT_EQ(form.GetApplicationFolder(), root + "/App");
}

// The checks run in a fixed order, so each click on OK gets one step further than the last: the QA
// box, the UNIX folder, then the LUMERA folder.
TEST(LumeraQACompareForm, OkChecksTheQaBoxThenEachFolderAndTheShrunkChooserClosesAtOnce) {
  platform::ui::MessageAnswerer answerer;
  velcor::testing::TempFolder temp("qa-dialog");
  temp.Write("pc/x", "x");
  const QString pc = QString::fromStdString(temp.Path().string()) + "/pc";
  TLumeraQACompareForm form;
  form.show();
  form.OkButton->click();
  EXPECT_EQ(answerer.Last().text, "Error! No QA option has been checked.");
  form.PCQAonOracleCB->click();
  EXPECT_FALSE(form.UnixQAonOracleCB->isChecked());
  form.PCQAonOracleCB->click();  // unchecking one checks the other
  EXPECT_TRUE(form.UnixQAonOracleCB->isChecked());
  // The UNIX box is the one checked now, so filling this folder is not enough and the UNIX folder
  // is still asked for.
  form.DirectoryForVelcorInputDataFilesEdit->setText(pc);
  form.OkButton->click();
  // Each refusal names the folder it means (the three edits share one caption).
  EXPECT_EQ(answerer.Last().text, "Error! Input data missing. Revised please\n(the folder of the QA on the UNIX or "
                                  "another PC ORACLE DATABASE is empty)");
  EXPECT_EQ(form.focusWidget(), form.DirectoryForVelcorInputDataFilesUnixEdit);
  form.DirectoryForVelcorInputDataFilesUnixEdit->setText(pc);
  // A folder that is named but does not exist gets another message than an empty entry, and the
  // message quotes the path.
  form.DirectoryForLumeraInputDataFilesEdit->setText(pc + "/missing");
  form.OkButton->click();
  EXPECT_EQ(answerer.Last().text,
            "Error! The LUMERA directory for input data files not exists. Enter an existing one please.\n(the folder "
            "of the LUMERA input data files: " + pc + "/missing)");
  EXPECT_TRUE(form.isVisible());
  form.DirectoryForLumeraInputDataFilesEdit->setText(pc);
  form.OkButton->click();
  EXPECT_EQ(form.result(), 1);

  // Batch mode shows the contingency choice except for the design run.
  TLumeraQACompareForm batch;
  batch.SetAnalysisKind(1);
  batch.StartInBatchModeCB->click();
  // The dialog is never shown, so isVisible() would be false in any case; isVisibleTo() tells
  // whether the button itself is hidden.
  EXPECT_FALSE(batch.BaseCaseRB->isVisibleTo(&batch));
  batch.SetAnalysisKind(2);
  // Two clicks leave the box as it was, but run its click handling again under the new analysis
  // kind.
  batch.StartInBatchModeCB->click();
  batch.StartInBatchModeCB->click();
  EXPECT_TRUE(batch.BaseCaseRB->isVisibleTo(&batch));
}

TEST(LumeraQACompareForm, TheSynchronisationChooserTakesTheQaGroupsPlaceAndClosesWithNothingChecked) {
  platform::ui::MessageAnswerer answerer;
  TLumeraQACompareForm form;
  form.setWindowTitle("Select group of sections to synchronize");
  form.ShowSynchronizationScope(3);
  form.resize(form.width(), 200);
  form.show();
  EXPECT_FALSE(form.QASectionsRG.Box->isVisible());
  EXPECT_TRUE(form.SynchroSectionsRG.Box->isVisible());
  EXPECT_EQ(form.SynchroSectionsRG.Box->geometry(), form.QASectionsRG.Box->geometry());
  EXPECT_EQ(form.GetSynchronizationScope(), 3);
  EXPECT_TRUE(form.OkButton->isVisible());
  // The window was cut to a height of 200, so the OK button has to move up to stay within reach.
  EXPECT_LE(form.OkButton->geometry().bottom(), 200);
  // With the QA group hidden, OK skips the check for a QA option that the full dialog makes, and
  // no message appears.
  form.OkButton->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(answerer.Count(), 0u);
}

TEST(NetworkExportLog, ErrorsOpenTheLogWindowOverTheFileAndNoErrorOnlyTheMessage) {
  platform::ui::MessageAnswerer answerer;
  velcor::testing::TempFolder temp("export-log");
  temp.Write("OracleCopyDb.log", "line 1\nline 2\n");
  const QString log = QString::fromStdString((temp / "OracleCopyDb.log").string());
  QString title;
  // The log window is modal and blocks the call below, so its title is read and the window closed
  // from a timer queued beforehand.
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      title = window->windowTitle();
      window->close();
    }
  });
  QStringList messages;
  ShowNetworkExportLog(messages, {}, 3, log);
  EXPECT_EQ(title, "List of errors detected during export");
  // The caller's list is filled with the lines of the log file.
  EXPECT_EQ(messages, QStringList({"line 1", "line 2"}));
  EXPECT_EQ(answerer.Count(), 0u);
  // With an error count of 0 the log is not opened, even though the file still has lines. No timer
  // is queued to close a window here.
  ShowNetworkExportLog(messages, {}, 0, log);
  EXPECT_EQ(answerer.Last().text, "No error detected during database export. Export successful!");
}

}  // namespace
}  // namespace velcor::network
