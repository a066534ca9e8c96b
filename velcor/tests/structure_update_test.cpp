// The program started on an older data folder: its study table lacks two
// columns and has a narrower study id, and the folder has no spacing table.
// The start asks once, rebuilds the table with every study, creates the
// missing table, rebuilds the indexes and records the version; the next
// start has nothing to update.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "libs/ploniket/dlg_ready_upd_dbf.h"
#include "libs/ploniket/dlg_result.h"
#include "libs/vessomir/dialog_controls.h"
#include "platform/xbase/table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/data_folder_tables.h"
#include "velcor/tables/db_base_table_study.h"
#include <QMessageBox>
#include <QPushButton>

#include "velcor/navigator/ui/merge_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/program_session.h"

namespace velcor {
namespace {

using platform::xbase::FieldDef;
using platform::xbase::OpenMode;
using platform::xbase::Table;

// The screen as the person sees it, when VELCOR_SCREENSHOTS names a folder.
void Shot(const QString& name) {
  const QString folder = qEnvironmentVariable("VELCOR_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QTest::qWait(400);
  QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
}

struct SeenDialogs {
  QObject watches;
  int confirmations = 0;
  QString currentVersion;
  QStringList lines;
  QString caption;
};

// Both dialogs answered as the person does: Continue, then OK.
void AnswerTheUpdate(SeenDialogs& seen) {
  velcor::testing::WhenModalShows<ploniket::DlgReadyUpdDbf>(seen.watches, [&seen](ploniket::DlgReadyUpdDbf& dialog) {
    ++seen.confirmations;
    seen.currentVersion =
        static_cast<QLabel*>(vessomir::FindControl(&dialog, ploniket::DlgReadyUpdDbf::kCurrentVersion))->text();
    Shot(QStringLiteral("update-confirmation"));
    velcor::testing::WhenModalShows<ploniket::DlgResult>(seen.watches, [&seen](ploniket::DlgResult& list) {
      const auto* items = static_cast<QListWidget*>(vessomir::FindControl(&list, ploniket::DlgResult::kList));
      for (int at = 0; at < items->count(); ++at) seen.lines << items->item(at)->text();
      seen.caption = list.windowTitle();
      Shot(QStringLiteral("update-result"));
      static_cast<QAbstractButton*>(vessomir::FindControl(&list, ploniket::DlgResult::kOk))->click();
    });
    static_cast<QAbstractButton*>(vessomir::FindControl(&dialog, ploniket::DlgReadyUpdDbf::kContinue))->click();
  });
}

std::string Padded(const std::string& id, int width) { return id + std::string(width - id.size(), ' '); }

// A data folder of the current tables but for its study table, which lacks
// the last two columns and has a narrower study id, and its spacing table,
// which it has not; the study index is built on the older table.
std::vector<FieldDef> WriteOlderFolder(const std::string& data, const std::vector<std::string>& studies) {
  for (const tables::DataFolderTable& table : tables::DataFolderTables())
    if (std::string(table.file) != "STUDYHED.DBF" && std::string(table.file) != "ALSSS.DBF")
      Table::Create(data + table.file, tables::DbfFields(*table.catalogue));
  const std::vector<FieldDef> current = tables::DbfFields(tables::StudyCatalogue());
  std::vector<FieldDef> older(current.begin(), current.end() - 2);
  EXPECT_EQ(older[0].name, "IDSTUDY");
  older[0].length = 8;
  Table::Create(data + "STUDYHED.DBF", older);
  Table table;
  table.Open(data + "STUDYHED.DBF", OpenMode::Exclusive);
  for (const std::string& id : studies) {
    table.AppendBlank();
    table.SetFieldAsString("IDSTUDY", id);
    table.SetFieldAsInteger("EXECUNO", 1);
    table.SetFieldAsString("STUDYTITLE", "Study " + id);
    table.Post();
  }
  table.CreateIndex(data + "STDHDU.NTX", "IDSTUDY", {}, false, true);
  table.Close();
  return current;
}

TEST(StructureUpdate, AnOlderDataFolderIsBroughtToTheCurrentTablesAtStart) {
  velcor::testing::ProgramFolders folders;
  const std::string data = folders.data.Path().string() + "/";
  const std::vector<std::string> studies{"S1", "S22", "S333"};
  const std::vector<FieldDef> current = WriteOlderFolder(data, studies);

  SeenDialogs first;
  AnswerTheUpdate(first);
  EXPECT_EQ(velcor::testing::RunRoad([] {}, velcor::testing::RoadBackend::XBase), 0);
  EXPECT_EQ(first.confirmations, 1);
  EXPECT_EQ(first.currentVersion, "Not available");
  EXPECT_EQ(first.caption, "Database update completed");
  EXPECT_TRUE(first.lines.contains("  Database 'STUDYHED.DBF' has been updated successfully!"))
      << first.lines.join('\n').toStdString();
  EXPECT_TRUE(first.lines.contains("  Database 'ALSSS.DBF' has been updated successfully!"));

  {
    Table table;
    table.Open(data + "STUDYHED.DBF", OpenMode::Shared, true);
    EXPECT_EQ(table.Fields(), current);
    EXPECT_EQ(table.RecCount(), studies.size());
    table.OpenIndex(data + "STDHDU.NTX");
    for (const std::string& id : studies) EXPECT_TRUE(table.Seek(Padded(id, 10))) << id;
  }
  {
    Table table;
    table.Open(data + "ALSSS.DBF", OpenMode::Shared, true);
    EXPECT_EQ(table.Fields(), tables::DbfFields(*tables::DataFolderTables()[4].catalogue));
  }
  EXPECT_NE(folders.data.Read("dbf.ver").find("Version=4.20"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folders.data / "STUDYHED.ORG")) << "the untouched copy of an older folder";

  const std::string rebuilt = folders.data.Read("STUDYHED.DBF");
  SeenDialogs second;
  AnswerTheUpdate(second);
  EXPECT_EQ(velcor::testing::RunRoad([] {}, velcor::testing::RoadBackend::XBase), 0);
  EXPECT_EQ(second.confirmations, 0) << "the next start rebuilds nothing";
  EXPECT_EQ(folders.data.Read("STUDYHED.DBF").substr(32), rebuilt.substr(32));
  QApplication::processEvents();
}

// The navigator's append from an older folder: the source is brought to the
// current tables (asked and listed as at start), then its study appended.
TEST(StructureUpdate, AnOlderAppendSourceIsBroughtToTheCurrentTablesFirst) {
  velcor::testing::ProgramFolders folders;
  const std::string data = folders.data.Path().string() + "/";
  for (const tables::DataFolderTable& table : tables::DataFolderTables())
    Table::Create(data + table.file, tables::DbfFields(*table.catalogue));
  velcor::testing::TempFolder source{"session-source"};
  const std::vector<FieldDef> current = WriteOlderFolder(source.Path().string() + "/", {"OLD1"});

  SeenDialogs seen;
  QString summary;
  const int status = velcor::testing::RunRoad(
      [&] {
        auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
        ASSERT_NE(navigator, nullptr);
        navigator->PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
        AnswerTheUpdate(seen);
        // The append reopens the tables without offering the conversion
        // again; its summary taken note of.
        const velcor::testing::NoConversionOffer noOffer;
        QTimer others;
        QObject::connect(&others, &QTimer::timeout, [&summary] {
          QWidget* modal = QApplication::activeModalWidget();
          if (auto* box = dynamic_cast<QMessageBox*>(modal)) {
            if (box->text().contains("append")) summary = box->text();
            box->accept();
          }
        });
        others.start(20);
        velcor::testing::WhenModalShows<navigator::TMergeForm>(others, [](navigator::TMergeForm& dialog) { dialog.OkButton->click(); });
        navigator->AppendEdit->setText(QString::fromStdString(source.Path().string()));
        navigator->AppendApplyButton->setEnabled(true);
        navigator->AppendApplyButton->click();
      },
      velcor::testing::RoadBackend::XBase);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(seen.confirmations, 1);
  EXPECT_TRUE(seen.lines.contains("  Database 'STUDYHED.DBF' has been updated successfully!"))
      << seen.lines.join('\n').toStdString();
  EXPECT_TRUE(summary.startsWith("1 execution(s) append")) << summary.toStdString();
  Table table;
  table.Open(source.Path().string() + "/STUDYHED.DBF", OpenMode::Shared, true);
  EXPECT_EQ(table.Fields(), current);
  EXPECT_EQ(table.RecCount(), 1u);
}

}  // namespace
}  // namespace velcor
