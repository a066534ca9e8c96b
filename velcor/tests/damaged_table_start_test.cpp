// The program started on a data folder whose study table lost half its last
// record (a write cut off, a copy cut short): the start refuses the table with
// the boxes of every damaged table (the structure update cannot open it, the
// start ends) and leaves it as it was for a backup or a repair by hand, where
// it used to open the table without its last study and write the next one over
// what was left of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <string>

#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/data_folder_tables.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using platform::xbase::OpenMode;
using platform::xbase::Table;

struct StartOnDamage {
  bool started = false;
  QStringList boxes;  // the texts, the data folder's path taken out
  bool untouched = false;
};

// Starts the program on a data folder of empty current tables but for a study
// table of 40 studies that `damage` changed; answers the boxes of the start.
StartOnDamage StartOnDamagedStudyTable(void (*damage)(std::string& bytes, std::size_t recordLength)) {
  velcor::testing::ProgramFolders folders;
  const std::string data = folders.data.Path().string() + "/";
  for (const tables::DataFolderTable& table : tables::DataFolderTables())
    Table::Create(data + table.file, tables::DbfFields(*table.catalogue));
  std::size_t recordLength = 0;
  {
    Table study;
    study.Open(data + "STUDYHED.DBF", OpenMode::Exclusive);
    for (int n = 1; n <= 40; ++n) {
      study.AppendBlank();
      study.SetFieldAsString("IDSTUDY", "S" + std::to_string(n));
      study.SetFieldAsInteger("EXECUNO", 1);
      study.SetFieldAsString("STUDYTITLE", "Feeder " + std::to_string(n));
      study.Post();
    }
    recordLength = study.GetRecordBuffer().size();
  }
  std::string bytes = velcor::testing::ReadFileBytes(folders.data / "STUDYHED.DBF");
  damage(bytes, recordLength);
  velcor::testing::WriteFileBytes(folders.data / "STUDYHED.DBF", bytes);

  velcor::testing::AsAnOlderInstallation();
  StartOnDamage start;
  dialogs::testing::SeenMessageBox first, second;
  dialogs::testing::WhenMessageBoxShows({}, platform::ui::IdOk, &first, [&second] {
    dialogs::testing::WhenMessageBoxShows({}, platform::ui::IdOk, &second, {}, 20000);
  }, 60000);
  WiredProgramHooks hooks;
  hooks.Started = [&start] {
    start.started = true;
    if (core::VelcorForm) core::VelcorForm->close();
  };
  const auto watchdog = velcor::testing::StartWatchdog(120);
  RunWiredProgram(hooks);
  for (const QString& text : {first.text, second.text})
    start.boxes << QString(text).replace(QString::fromStdString(data), QStringLiteral("<data>/"));
  start.untouched = velcor::testing::ReadFileBytes(folders.data / "STUDYHED.DBF") == bytes;
  QApplication::processEvents();
  return start;
}

TEST(DamagedTableAtStart, IsRefusedAsEveryDamagedTableIsAndLeftAsItWas) {
  const StartOnDamage knownDamage = StartOnDamagedStudyTable([](std::string& bytes, std::size_t) {
    bytes[32 + 11] = 'Q';  // a field of an unknown type
  });
  EXPECT_FALSE(knownDamage.started);
  ASSERT_EQ(knownDamage.boxes.size(), 2);
  EXPECT_TRUE(knownDamage.boxes[0].startsWith("Error opening file <data>/STUDYHED.DBF. Code -60."))
      << knownDamage.boxes[0].toStdString();

  const StartOnDamage cut = StartOnDamagedStudyTable([](std::string& bytes, std::size_t recordLength) {
    bytes.resize(bytes.size() - 1 - recordLength / 2);  // the end mark and half of study 40
  });
  EXPECT_FALSE(cut.started) << "the program went on without its last study";
  EXPECT_EQ(cut.boxes.join(u'\n').toStdString(), knownDamage.boxes.join(u'\n').toStdString());
  EXPECT_TRUE(cut.untouched);
}

}  // namespace
}  // namespace velcor
