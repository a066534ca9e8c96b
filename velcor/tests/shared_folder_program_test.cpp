// Two users of one shared xBase data folder: ANN runs the wired program and
// logs on through the logon window; BOB's program, a forked copy of the test,
// is logged on and holds the lock of the folder's only execution.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "libs/dormikal/admin/admin_commands.h"
#include "platform/os/held_files.h"
#include "platform/os/registry.h"
#include "platform/ui/string_table.h"
#include "platform/xbase/table.h"
#include "testing/queued_events.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/data_folder_tables.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

namespace fs = std::filesystem;
using dialogs::testing::SeenMessageBox;
using dialogs::testing::WhenMessageBoxShows;
using platform::os::HeldFile;
using platform::os::HoldMode;

// The shared folder: the program folder's empty tables, one study with one
// execution, the logon's user tables with ANN and BOB.
void MakeSharedFolder(const velcor::testing::ProgramFolders& folders) {
  const fs::path data = folders.data.Path();
  for (const tables::DataFolderTable& table : tables::DataFolderTables()) {
    const fs::path file = folders.program / table.file;
    if (fs::exists(file)) fs::copy_file(file, data / table.file);
    fs::path memo = file;
    if (fs::exists(memo.replace_extension(".DBT"))) fs::copy_file(memo, data / memo.filename());
  }
  platform::xbase::Table study;
  study.Open((data / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Exclusive);
  study.AppendBlank();
  study.SetFieldAsString("IDSTUDY", "S1");
  study.SetFieldAsInteger("EXECUNO", 1);
  study.SetFieldAsString("STUDYTITLE", "Feeder");
  study.SetFieldAsString("EXECUTITLE", "Base case");
  study.Post();
  study.Close();
  std::ofstream(data / "LOGON.SRV");
  const QString folder = QString::fromStdString(data.string()) + "/";
  dormikal::admin::CreateServer(folder, "Administrator");
  for (const char* user : {"ANN", "BOB"}) {
    dormikal::admin::AddUser(folder, user, user);
    for (const char* table : {"STUDYHED", "CABLES", "LOADWIN", "SHAPEWIN", "DUCTBANK", "HEATLIB"})
      dormikal::admin::GrantRight(folder, 1, user, table, "1");
    dormikal::admin::SetPassword(folder, user, "secret");
  }
  platform::os::Registry registry;
  registry.WriteString("Software\\Quom\\UserID", "", "ANN");
  registry.WriteString("Software\\Quom\\ServerLocationPath", "", folder.toStdString());
}

// ANN's password typed into the logon window, then Ok.
void LogOnAsAnn() {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer] {
    QWidget* logon = QApplication::activeModalWidget();
    if (!logon || QByteArray(logon->metaObject()->className()) != "dormikal::TLogonForm") return;
    timer->deleteLater();
    timer->stop();
    for (QLineEdit* edit : logon->findChildren<QLineEdit*>())
      if (edit->echoMode() == QLineEdit::Password) QTest::keyClicks(edit, "secret");
    for (QPushButton* button : logon->findChildren<QPushButton*>())
      if (button->text() == "&Ok") QTest::mouseClick(button, Qt::LeftButton);
  });
  timer->start(10);
}

TEST(SharedFolderProgram, AnotherUsersWorkKeepsTheFolderUnconvertedAndItsLockedExecution) {
  velcor::testing::ProgramFolders folders;
  MakeSharedFolder(folders);
  const fs::path data = folders.data.Path();
  core::testing::ForkedProcess bob([&data] {
    // What BOB's logon and his open execution window hold.
    static HeldFile presence = HeldFile::Hold((data / "BOB.USR").string(), HoldMode::CreateEmpty);
    static HeldFile lock = HeldFile::Hold((data / "STUDYHED_RECNO_1.BOB").string(), HoldMode::CreateEmpty);
    return std::string(presence && lock ? "held" : "not held");
  });
  ASSERT_EQ(bob.Answer(), "held");

  LogOnAsAnn();
  int offers = 0;
  SeenMessageBox refusal, deletion;
  dialogs::testing::WhenModalShows<core::TConvertDBFToMDBForm>(
      [&](core::TConvertDBFToMDBForm& conversion) {
        ++offers;
        EXPECT_TRUE(conversion.CloseButton->isDefault());
        WhenMessageBoxShows({}, platform::ui::IdOk, &refusal, [&conversion] {
          WhenMessageBoxShows({}, platform::ui::IdOk);  // the declined conversion's warning
          QTest::mouseClick(conversion.CloseButton, Qt::LeftButton);
        });
        QTest::mouseClick(conversion.StartButton, Qt::LeftButton);
      },
      20000);
  const auto watchdog = velcor::testing::StartWatchdog(90);
  const auto road = [&] {
    const velcor::testing::NoConversionOffer noMoreOffers;
    EXPECT_EQ(core::VelcorData->CurrentEngine->GetKind(), tables::XBaseKind);
    EXPECT_TRUE(core::SharedDatabaseMode);
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    navigator->PageControl1->setCurrentIndex(navigator::kStudyPage);
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->StudyTreeView->topLevelItemCount() == 1; }, 5000));
    navigator->StudyTreeView->setCurrentItem(navigator->StudyTreeView->topLevelItem(0));
    WhenMessageBoxShows({}, platform::ui::IdOk, &deletion);
    QTest::mouseClick(navigator->DeleteStudyButton, Qt::LeftButton);
    EXPECT_EQ(navigator->StudyTreeView->topLevelItemCount(), 1);
    // F4 reopens the tables: no offer again.
    core::VelcorForm->ReopenStudyTables();
    ASSERT_TRUE(velcor::testing::DeliverPostedEvents());
  };
  WiredProgramHooks hooks;
  hooks.Started = [&road] {
    road();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);

  EXPECT_EQ(offers, 1);
  EXPECT_EQ(refusal.text.toStdString(),
            "The data folder cannot be converted while other users work in it.\n\nConnected now: BOB.\n\n"
            "Start the conversion again once they have closed the program.");
  EXPECT_FALSE(fs::exists(data / "ConversionMDB.Done"));
  EXPECT_TRUE(fs::exists(data / "STUDYHED.DBF"));
  EXPECT_EQ(deletion.text.toStdString(),
            platform::ui::StringTable::Text(1276).toStdString() + "\n\nBase case (locked by BOB)");
  platform::xbase::Table study;
  study.Open((data / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Shared, true);
  EXPECT_EQ(study.RecCount(), 1u);
}

}  // namespace
}  // namespace velcor
