// The conversion offer in a data folder that two users share: this program
// (ANN) opens the main window on the xBase folder while another program,
// a forked copy of the test, is logged on as BOB.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ui/message_answerer.h"
#include "testing/queued_events.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/core/data/tests/scripted_logon.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/database_maintenance.h"
#include "velcor/core/ui/tests/fixture_tables.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::core {
namespace {

using testing::LogonProgram;

// Runs `answer` on each conversion window that comes up, once per window.
class ConversionWindows {
 public:
  explicit ConversionWindows(std::function<void(TConvertDBFToMDBForm&)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* window = qobject_cast<TConvertDBFToMDBForm*>(QApplication::activeModalWidget());
      if (!window || window->property("answered").toBool()) return;
      window->setProperty("answered", true);
      ++shown;
      answer_(*window);
    });
    timer_.start(10);
  }
  int shown = 0;

 private:
  std::function<void(TConvertDBFToMDBForm&)> answer_;
  QTimer timer_;
};

class SharedFolderConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = folders.data.Path().string() + "/";
    testing::WriteDbf(data + "STUDYHED.DBF", tables::StudyCatalogue(),
                      {{{"IDSTUDY", "S1"}, {"EXECUNO", 1}, {"STUDYTITLE", "Feeder"}}});
    folders.data.Write("LOGON.SRV", "");
    folders.StoreDataFolder(folders.DataFolderText());
  }

  // The main window of ANN's program, logged on, with the program's maintenance.
  std::unique_ptr<MainWindowRun> StartAnn() {
    EXPECT_TRUE(ann.LogOnAs("ANN"));
    return std::make_unique<MainWindowRun>(
        [this](TVelcorDataServices& data, TVelcorFormServices& form) {
          data.Logon.Wire(&ann.logon);
          form.Maintenance.Wire(&maintenance);
        },
        /*shared=*/true);
  }

  void ExpectStillXBase() {
    EXPECT_EQ(VelcorData->CurrentEngine->GetKind(), tables::XBaseKind);
    EXPECT_FALSE(Exists(folders.data, "ConversionMDB.Done"));
    EXPECT_TRUE(Exists(folders.data, "STUDYHED.DBF"));
    EXPECT_FALSE(Exists(folders.data, "studyhed.dbf.v3"));
  }

  StartFolders folders;
  LogonProgram ann{folders};
  ProgramDatabaseMaintenance maintenance;
};

TEST_F(SharedFolderConversion, IsOfferedOnceAndRefusedNamingTheUserConnected) {
  testing::ForkedProcess bob([this] {
    static LogonProgram program(folders);
    return std::string(program.LogOnAs("BOB") ? "on" : "refused");
  });
  ASSERT_EQ(bob.Answer(), "on");

  platform::ui::MessageAnswerer boxes;
  bool closeIsDefault = false;
  ConversionWindows offers([&](TConvertDBFToMDBForm& window) {
    closeIsDefault = window.CloseButton->isDefault() && !window.StartButton->isDefault() &&
                     !window.StartButton->autoDefault();
    QTest::mouseClick(window.StartButton, Qt::LeftButton);
    EXPECT_TRUE(window.isVisible()) << "the refusal leaves the choice to the user";
    QTest::keyClick(&window, Qt::Key_Return);
  });
  const auto run = StartAnn();
  EXPECT_EQ(offers.shown, 1);
  EXPECT_TRUE(closeIsDefault) << "Enter must not convert a folder from a window that came unasked";
  ASSERT_GE(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Messages()[0].text,
            "The data folder cannot be converted while other users work in it.\n\nConnected now: BOB.\n\n"
            "Start the conversion again once they have closed the program.");
  EXPECT_TRUE(boxes.Messages()[1].text.startsWith("Database conversion canceled!")) << "Enter closed the window";
  ExpectStillXBase();

  // Saves, another user's changes picked up and F4 reopen the tables: no offer again.
  VelcorForm->ReopenStudyTables();
  VelcorForm->ReopenShapeTable();
  VelcorForm->OpenDatabases();
  ASSERT_TRUE(velcor::testing::DeliverPostedEvents());
  EXPECT_EQ(offers.shown, 1);

  // Alone in the folder, the same conversion goes ahead.
  bob.Kill();
  boxes.Clear();
  TConvertDBFToMDBForm window(VelcorForm);
  window.show();
  QTest::mouseClick(window.StartButton, Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Accepted) << (boxes.Count() ? boxes.Messages()[0].text.toStdString() : "");
  EXPECT_TRUE(Exists(folders.data, "ConversionMDB.Done"));
}

// The repairs run while the window opens the tables, and their reopening of
// the tables is nested inside: no marker of a converted folder appears
// meanwhile for another program starting at that moment to read.
TEST_F(SharedFolderConversion, TheRepairsLeaveNoConversionMarkerWhileTheyRun) {
  struct WatchedMaintenance : ProgramDatabaseMaintenance {
    explicit WatchedMaintenance(const StartFolders& folders) : folders(folders) {}
    void LinkStudyDuctbanksToLibrary() override {
      markerSeen = markerSeen || Exists(folders.data, "ConversionMDB.Done");
      ++repairs;
      ProgramDatabaseMaintenance::LinkStudyDuctbanksToLibrary();
    }
    bool OfferAccessConversion() override {
      ++offers;
      return false;
    }
    const StartFolders& folders;
    bool markerSeen = false;
    int repairs = 0, offers = 0;
  } watched(folders);
  EXPECT_TRUE(ann.LogOnAs("ANN"));
  MainWindowRun run(
      [&](TVelcorDataServices& data, TVelcorFormServices& form) {
        data.Logon.Wire(&ann.logon);
        form.Maintenance.Wire(&watched);
      },
      /*shared=*/true);
  VelcorForm->ReopenStudyTables();
  EXPECT_FALSE(watched.markerSeen);
  EXPECT_EQ(watched.repairs, 1);
  EXPECT_EQ(watched.offers, 1);
  ExpectStillXBase();
}

}  // namespace
}  // namespace velcor::core
