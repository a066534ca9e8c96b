// The report viewer in the dynamic-rating editions over the seeded server
// database: the event's texts, the server's own section ranking of an
// event, and the comparison with another approach's results.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "velcor/core/server_time.h"
#include "velcor/core/short_date_format.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_event_description.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/tests/result_tables_fixture.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/oracle/network_page_status.h"
#include "velcor/oracle/oracle_data_modules.h"

namespace velcor::network {
namespace {

// One value serves as the events' TIME_OF_EVENT and as the report state of each status record,
// where it must differ from 1 and 2, the due and ready states.
constexpr int kEventTime = 1700000000;

// Four sections of the seed's SECTION_INT (101 N01/1, 102 N01/2, 103 N02/1,
// 104 N02/2), each with its base-case record solved for option 6; event 7
// solved with the rigorous first-event method, event 8 with the stored
// thermal one.
class DynamicRatingViewer : public ResultTables {
 protected:
  void SetUp() override {
    ResultTables::SetUp();
    // Without an engine there is nothing to seed. TearDown makes the same check before it deletes.
    if (!engine) return;
    // A status text is "SOLVED" only with the network's load-flow import known.
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    // The option-6 report files get their paths from this folder, so what a test writes goes away
    // with the temporary directory.
    folders.Transient = dir.path();
    for (const auto& [id, execuNo, title] : std::vector<std::tuple<QString, int, QString>>{
             {"N01", 1, "S101"}, {"N01", 2, "S102"}, {"N02", 1, "S103"}, {"N02", 2, "S104"}}) {
      // The third argument repeats between the networks (101 for both N01/1 and N02/1), so it is
      // not the SECTION_INT number. The ranking rows below use that number: 103 means N02/1,
      // titled S103.
      sections.push_back(std::make_unique<TParvoSectionInfo>(id, execuNo, 100 + execuNo, title));
      auto* record = new TParvoStatusSectionInfo(100, execuNo, id, QStringLiteral("1"), kBaseCaseTag, 2);
      record->ResultFileKey = MakeResultFileKey(2, id, execuNo);
      record->SetStatus(15, QStringLiteral("SOLVED"));
      // A time stamp here means solved with no report written yet. Choosing such a section in the
      // tree makes the viewer call PrepareReport; a test that wants the report read straight from
      // its file sets the section's state to 2 first.
      record->SetReportState(15, kEventTime);
      statuses.Add(record);
    }
    // Both events have the same network and time and differ in method and directory, so a text
    // that names the method tells them apart and one that gives the time does not. The single
    // arg() call fills both %1.
    Seed({QStringLiteral("INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, "
                         "PARENT_EVENTID, POSTMORTEM) VALUES (7, 'N02', 'd7', %1, 999, 0, 1), "
                         "(8, 'N02', 'd8', %1, 1001, 0, 1)")
              .arg(kEventTime)});
  }
  void TearDown() override {
    // Done before the base class tears down, because RunOn needs the databases that class holds.
    if (engine) RunOn(databases->Main(), {"DELETE FROM TAVORO_EVENT", "DELETE FROM TAVORO_SECTION_RANKING"});
    ResultTables::TearDown();
  }

  // The range of 24 to 48 hours is chosen so that its two ends give different day counts: 24 / 24
  // = 1 and 48 / 24 = 2. A test can then see which end a method reads.
  TEventDescriptionSource Event(bool prototype) {
    TEventDescriptionSource source;
    source.Engine = engine.get();
    source.Event.Prototype = prototype;
    source.Event.Method = 999;
    source.Event.ExtendedRangeTimeFrom = 24.0;
    source.Event.ExtendedRangeTimeTo = 48.0;
    source.EventId = 7;
    source.PnfFactor = 1.25;
    source.PostMortem = 1;
    return source;
  }

  // The dynamic-rating edition's viewer on event 7, kind 15 with load curves.
  std::unique_ptr<TStandardSSReportForm> Viewer(int rankingType, const std::vector<TParvoSectionInfo*>& shown) {
    // The callbacks below capture the fixture, so the viewer must not outlive the test. The tests
    // hold it in a local unique_ptr, which ends first.
    auto viewer = std::make_unique<TStandardSSReportForm>();
    // The prefixes let a test tell a notice from a warning in the one shared list.
    viewer->Inform = [this](const QString& text) { messages << "inform: " + text; };
    viewer->Warn = [this](const QString& text) { messages << "warn: " + text; };
    // Built anew at each call, so a status changed or a file written after the viewer was made is
    // still seen.
    viewer->RankingSourceOf = [this] {
      TRankingSource source;
      source.Engine = engine.get();
      source.LocateStatusRows = oracle::EngineStatusRowLocator(*engine);
      source.Statuses = &statuses;
      source.DynamicRatingEdition = true;
      source.AnyDynamicRating = true;
      source.Folders = folders;
      return source;
    };
    viewer->FeedersOf = [](const TParvoSectionInfo&) { return QStringList{QStringLiteral("F1")}; };
    viewer->BoroughNameOf = [](const TParvoSectionInfo&) { return QStringLiteral("Manhattan"); };
    // This answers with event 7 whatever the navigator holds. A switch to another event shows only
    // through the two navigator callbacks below.
    viewer->DynamicRatingEventOf = [this] { return std::optional<TEventDescriptionSource>(Event(false)); };
    viewer->NavigatorEventOf = [this] { return navigator; };
    viewer->SetNavigatorEvent = [this](const TStandardSSReportForm::TNavigatorEvent& event) {
      navigator = event;
      // The list keeps the order of the switches, so a test can check that the viewer went to the
      // other event and came back.
      navigatorChanges << event.EventId;
    };
    viewer->ChooseCompareEvent = [this](int method, int index) {
      offered << QStringLiteral("%1 at %2").arg(method).arg(index);
      // An empty choice stands for the events window being closed without a selection.
      return choice;
    };
    viewer->PrepareReport = [this](TParvoSectionInfo& section, int kind, const QString& tag) {
      // Only notes the request and writes no file; the entries show which reports the viewer found
      // it had to have made.
      prepared << QStringLiteral("%1 %2 %3").arg(section.GetTitle()).arg(kind).arg(tag);
      return QString();
    };
    if (rankingType > 0) {
      // The second button is the STM order and the first the %-mode. It is set before the ranking
      // mode is entered, so the first ranking is already in STM order.
      viewer->ContingencyReportRG->findChildren<QRadioButton*>().at(1)->setChecked(true);
      viewer->SetSectionRankingMode();
    }
    viewer->SetRankingType(rankingType);
    viewer->SetRankingLimit(1000);
    viewer->SetCaseId(7);
    viewer->SetSimulationMethod(999);
    viewer->SetLoadType(1);
    viewer->SetAnalysisKind(15);
    // The sections come last, when the whole request is set. The test then calls show(), which
    // writes the first report from it.
    for (TParvoSectionInfo* section : shown) viewer->AddSection(section, nullptr, "South");
    return viewer;
  }

  // The function returns void because ASSERT_TRUE needs that. A failed open ends only this
  // function, and the test goes on to its own checks.
  static void Write(const QString& path, const QStringList& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write((lines.join('\n') + '\n').toUtf8());
  }

  // Uses the server-time conversion and the short date format instead of a fixed text, so the
  // expected value follows the time zone and date format in force.
  QString EventTimeText() const {
    const QDateTime time = core::ServerTimeToDateTime(kEventTime);
    return core::DateToStr(time.date()) + u' ' + time.time().toString(QStringLiteral("hh:mm:ss"));
  }

  QTemporaryDir dir;
  TReportFolders folders;
  std::vector<std::unique_ptr<TParvoSectionInfo>> sections;
  TParvoStatusSectionInfoList statuses{true};
  // Starts on the request's own event and method, which is also the state each comparison has to
  // leave behind.
  TStandardSSReportForm::TNavigatorEvent navigator{7, 999, 0};
  std::optional<TStandardSSReportForm::TCompareChoice> choice;
  QList<int> navigatorChanges;
  QStringList offered;
  QStringList messages;
  QStringList prepared;
};

// The prototype edition reads the hour and the settings from the section's
// option-6 input rows of the event.
TEST_F(DynamicRatingViewer, ThePrototypesEventTextsComeFromTheSectionsInputRows) {
  const TParvoSectionInfo& section = *sections.at(2);  // N02/1
  const TEventDescriptionSource prototype = Event(true);
  // In this format mm is the month. The input row holds an hour but no date, so the expected text
  // takes the current month, and the trailing space is part of it.
  const QString month = core::FormatDate(QDate::currentDate(), QStringLiteral("mm/yyyy "));
  EXPECT_EQ(EventOccurrenceText(prototype, section, 7, true), QString()) << "no input row yet";
  QStringList without = EventDescriptionLines(prototype, section, true);
  // Without the run's row the days are the event row's (no range stored here).
  EXPECT_EQ(without.mid(6), (QStringList{"Accumulate thermal history: 0 day(s) prior to event", "PNF factor: -"}));
  // The last argument decides how a missing PNF factor reads: "-" when true, as above, and nothing
  // after the colon when false.
  EXPECT_EQ(EventDescriptionLines(prototype, section, false).last(), "PNF factor: ");

  struct HourCase {
    int hour;
    QString half;
  };
  // The hour is the fifth value of the row. It is written as it stands with the half of the day
  // added, so 14 gives "14h00 PM", not 2. 11 and 12 are the two sides of the change from AM to PM.
  for (const HourCase& hour : {HourCase{14, " PM"}, HourCase{11, " AM"}, HourCase{12, " PM"}}) {
    // The old row goes first, so each round reads the hour of its own row.
    Seed({"DELETE FROM TR_INPUT_PARAM",
          QStringLiteral("INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,%1,1.25', 0)")
              .arg(hour.hour)});
    EXPECT_EQ(EventOccurrenceText(prototype, section, 7, true),
              month + " at " + QString::number(hour.hour) + "h00" + hour.half);
  }
  // The extended-time row gives the thermal history and the PNF factor.
  Seed({"INSERT INTO TR_INPUT_PARAM VALUES (7, 0, '[BASE-CASE]', 'N02', 1, 6, '1,48,72,1,12,1.5', 0)"});
  // The loop's last row is still there with 0 hours and a factor of 1.25. The 2 days (48 / 24) and
  // the 1.5 can therefore only come from the row just added.
  const QStringList lines = EventDescriptionLines(prototype, section, false);
  EXPECT_EQ(lines, (QStringList{"Event Id: Simulated",
                                "Event occurence: " +
                                    core::FormatDate(QDate::currentDate(), QStringLiteral("mmmm yyyy ")) +
                                    " at 12h00 PM",
                                "", "First incoming event: YES (Rigorous approach)", "Cascade event       : NO", "",
                                "Accumulate thermal history: 2 day(s) prior to event", "PNF factor: 1.5"}));
  // The continuous approach's range ends at the event: the same row is three days of it.
  TEventDescriptionSource continuous = prototype;
  // Only the method changes. The days now come from the range's upper end, 72 / 24 = 3, and "prior
  // to event" is dropped.
  continuous.Event.Method = 1003;
  EXPECT_EQ(EventDescriptionLines(continuous, section, false).at(6), "Accumulate thermal history: 3 day(s)");
}

// The dynamic-rating edition: the event row's time, the settings' history
// and PNF factor; a cascade method adds its first event's line.
TEST_F(DynamicRatingViewer, TheEditionsEventTextsComeFromTheEventAndItsSettings) {
  const TParvoSectionInfo& section = *sections.front();
  struct MethodCase {
    int method;
    QString history;
  };
  // With the range of 24 to 48 hours, 999 reads the lower end for 1 day and 1003 the upper end for
  // 2. Method 1000 has no history at all and 1001 shows 1 day without "prior to event".
  for (const MethodCase& method : {MethodCase{999, "1 day(s) prior to event"}, MethodCase{1000, "0 day"},
                                   MethodCase{1001, "1 day(s)"}, MethodCase{1003, "2 day(s)"}}) {
    TEventDescriptionSource source = Event(false);
    source.Event.Method = method.method;
    // Given to every method, not just the cascade one, so the line about the first event can
    // depend on the method alone.
    source.Event.ParentEventId = 8;
    const QStringList lines = EventDescriptionLines(source, section, true);
    EXPECT_EQ(lines.at(1), "Event occurence: " + EventTimeText());
    EXPECT_EQ(lines.contains("1st Event occurence: " + EventTimeText()), method.method == 1000) << method.method;
    // Counted from the end, because the cascade method's extra line moves the positions of the
    // lines after it.
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{"Accumulate thermal history: " + method.history, "PNF factor: 1.25"}))
        << method.method;
  }
  TEventDescriptionSource missing = Event(false);
  // No TAVORO_EVENT row has this number. The text is then empty, not a date made from zero.
  missing.EventId = 99;
  EXPECT_EQ(EventOccurrenceText(missing, section, 99, false), QString());
}

// Type 7 ranks the server's rows of the event under the event's node; every
// checked record counts, and the header names the event.
TEST_F(DynamicRatingViewer, TheServersRankingOfTheEventIsShownUnderTheEventsNode) {
  // The two events have the same second and third rows and differ in the first: S103 at -5 for
  // event 7, S102 at -9 for event 8. The comparison below thus has one row to mark and one that
  // agrees.
  Seed({"INSERT INTO TAVORO_SECTION_RANKING VALUES (7, 103, -5, 20), (7, 101, -2, 40), (7, 104, 3, 0), "
        "(8, 102, -9, 50), (8, 101, -2, 40), (8, 104, 3, 0)"});
  statuses.GetItem(0)->SetStatus(15, QStringLiteral("Ready"));  // S101: ranked all the same
  std::vector<TParvoSectionInfo*> shown;
  for (const auto& section : sections) shown.push_back(section.get());
  auto viewer = Viewer(7, shown);
  viewer->show();
  QTreeWidgetItem* network = viewer->ReportSectionTreeView->currentItem();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->text(0), "South") << "the first network, not its event";
  ASSERT_EQ(network->childCount(), 1);
  EXPECT_EQ(network->child(0)->text(0), "First event: " + EventTimeText());
  EXPECT_EQ(viewer->windowTitle(),
            "Standard report viewer for Tavoro Transient Analysis (Rigorous approach - First event)");

  const QStringList lines = viewer->Memo->toPlainText().split('\n');
  // indexOf gives -1 when the line is not found, so the position is asserted before the lines
  // after it are compared.
  const qsizetype block = lines.indexOf("Event Id: Simulated");
  ASSERT_GE(block, 0) << viewer->Memo->toPlainText().toStdString();
  EXPECT_EQ(lines.mid(block + 1, 8),
            (QStringList{"Event occurence: " + EventTimeText(), "", "First incoming event: YES (Rigorous approach)",
                         "Cascade event       : NO", "", "Accumulate thermal history: 1 day(s) prior to event",
                         "PNF factor: 1.25", ""}));
  EXPECT_FALSE(viewer->Memo->toPlainText().contains("For Contingency"));
  const QStringList rows = lines.filter(" index: ");
  // The rank comes from the index, lowest first. The index is padded to seven characters, which is
  // why 3.0 has one more space after it than -5.0.
  EXPECT_EQ(rows, (QStringList{"    1- S103  index: -5.0   --> Contingency [BASE-CASE]; Network South",
                               "    2- S101  index: -2.0   --> Contingency [BASE-CASE]; Network South",
                               "    3- S104  index: 3.0    --> Contingency [BASE-CASE]; Network South"}));

  // The comparison needs the STM order; the other event's ranking merged
  // in, a row whose section differs marked.
  ASSERT_TRUE(viewer->TavoroCompareResultsBtn->isVisible());
  EXPECT_TRUE(viewer->TavoroCompareResultsBtn->isEnabled());
  viewer->ContingencyReportRG->findChildren<QRadioButton*>().at(0)->click();
  EXPECT_FALSE(viewer->TavoroCompareResultsBtn->isEnabled()) << "not in %-mode";
  // click() emits clicked, unlike the setChecked used when the viewer was made, and this brings
  // the STM order back before the comparison.
  viewer->ContingencyReportRG->findChildren<QRadioButton*>().at(1)->click();
  choice = TStandardSSReportForm::TCompareChoice{8, 0, 1001, 3};
  viewer->TavoroCompareResultsBtn->click();
  const QString merged = viewer->Memo->toPlainText();
  // Rows are paired by their rank, not by section: first against first, -5.0 for S103 beside -9.0
  // for S102, and the star marks that the sections differ. The second rows are both S101 and get
  // no star.
  EXPECT_TRUE(merged.contains("\n*     1-S103  index:-5.0 (S102 index: -9.0)   --> Contingency [BASE-CASE]; Network South"))
      << merged.toStdString();
  EXPECT_TRUE(merged.contains("\n     2-S101  index:-2.0 (S101 index: -2.0)   --> Contingency"));
  EXPECT_TRUE(merged.contains("PNF factor: 1.25\n\n\n    Rigorous approach ( Stored thermal approach )"));
  // The window is opened with the request's method and -1, as no event has been chosen before.
  // Afterwards the viewer remembers the index from the choice, 3.
  EXPECT_EQ(offered, QStringList{"999 at -1"});
  // To event 8 to read its ranking, then back to 7. Without the second step later reports would be
  // read for the wrong event.
  EXPECT_EQ(navigatorChanges, (QList<int>{8, 7}));
  EXPECT_EQ(viewer->CaseId(), 7);
  // The memo now holds the merged text, which can't serve as one side of another comparison.
  EXPECT_FALSE(viewer->TavoroCompareResultsBtn->isEnabled());
  EXPECT_EQ(viewer->RememberedEventIndex(), 3);
  // The next view ranks the request's event again.
  viewer->ContingencyReportRG->findChildren<QRadioButton*>().at(1)->click();
  // The STM button was already checked, so its click emits no toggled signal. The click alone must
  // build the ranking again.
  EXPECT_TRUE(viewer->Memo->toPlainText().contains("    1- S103  index: -5.0"));

  // The event's node ranks the base case and names the event; a leaf shows
  // that section's report of the base case.
  QTreeWidgetItem* event = network->child(0);
  // The network item was fetched before the rankings were rebuilt and is used again here, so a new
  // ranking must keep that item and may change only what lies below it.
  viewer->ReportSectionTreeView->setCurrentItem(event);
  EXPECT_EQ(viewer->SectionRankingReportLabel->text(), "Section ranking report for event: ");
  EXPECT_EQ(viewer->ContingencyTagLabel->text(), EventTimeText());
  ASSERT_EQ(event->childCount(), 3);
  EXPECT_EQ(event->child(0)->text(0), "S103");
  viewer->ReportSectionTreeView->setCurrentItem(event->child(0));
  EXPECT_EQ(prepared, QStringList{"S103 15 [BASE-CASE]"}) << "solved, its report not yet written";
  EXPECT_TRUE(viewer->Memo->toPlainText().startsWith(QString(28, ' ') + "TRANSIENT ANALYSIS (OPTION 6)"))
      << viewer->Memo->toPlainText().toStdString();
  viewer->close();
}

TEST_F(DynamicRatingViewer, AnOptionSixReportIsComparedWithTheOtherApproachsReportOfTheSection) {
  TParvoSectionInfo& section = *sections.at(2);
  // Sections and records were added in the same loop, so index 2 is N02/1 in both lists.
  TParvoStatusSectionInfo& record = *statuses.GetItem(2);
  QString first, second;
  // The name depends on the event number, so the two approaches' reports of one section lie side
  // by side in the folder.
  record.Option6FileName(folders, 7, true, first);
  record.Option6FileName(folders, 8, true, second);
  const QStringList head = {"    Transient input data:", "       Resolution (Hrs): 1.0", "",
                            "      CABLE  OCCURENCE  T1  T2", "      -----  ---------  --  --"};
  Write(first, head + QStringList{"      1      14h00      55.5  60.1"});
  Write(second, head + QStringList{"      1      14h00      56.0  61.2"});
  section.SetOption6ReportFile(first);
  // State 2 together with the file name makes the report ready: the viewer reads it without
  // calling PrepareReport.
  section.SetReportState(15, 2);
  auto viewer = Viewer(0, {&section});
  viewer->show();
  ASSERT_TRUE(viewer->Memo->toPlainText().endsWith("55.5  60.1"));
  ASSERT_TRUE(viewer->TavoroCompareResultsBtn->isEnabled());
  const QString shown = viewer->Memo->toPlainText();

  // Closing the events window changes nothing; an event the section was not
  // solved for is refused.
  viewer->TavoroCompareResultsBtn->click();
  EXPECT_EQ(viewer->Memo->toPlainText(), shown);
  choice = TStandardSSReportForm::TCompareChoice{8, 0, 1001, 1};
  viewer->TavoroCompareResultsBtn->click();
  // Event 8 has no TR_STATUS row for N02/1 yet, so the comparison stops with a warning before the
  // memo is touched.
  EXPECT_EQ(viewer->Memo->toPlainText(), shown);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().startsWith("warn: Warning! Cannot compare results here because the section"));
  EXPECT_EQ(navigator.EventId, 7);

  // The time stamp differs from kEventTime on purpose: if the record kept the other event's state
  // after the comparison, the check on its report state below would fail.
  Seed({"INSERT INTO TR_STATUS (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, STATUSFLAG, TIMESTAMP, "
        "ERRCODE) VALUES (8, 1, '[BASE-CASE]', 'N02', 1, 6, 'SOLVED', 1600000000, '0')"});
  // The choice from before still stands, so the new status row is all that turns the refusal into
  // a comparison.
  viewer->TavoroCompareResultsBtn->click();
  const QStringList merged = viewer->Memo->toPlainText().split('\n');
  EXPECT_EQ(merged.mid(2, 3), (QStringList{"", "", "    Rigorous approach ( Stored thermal approach )"}));
  // The rows meet on cable 1 at 14h00. Each temperature is followed by the other report's in
  // brackets, padded to six characters: 55.5 with 56.0, then 60.1 with 61.2.
  EXPECT_EQ(merged.last(), "      1     14h00       55.5(  56.0)   60.1(  61.2) ") << merged.join('\n').toStdString();
  // Everything is the request's event's again.
  EXPECT_EQ(navigator.EventId, 7);
  EXPECT_EQ(navigator.Method, 999);
  // The section, its record and the navigator are lent to the other event during the comparison.
  // Each must come back, or the next view would show event 8's report as event 7's.
  EXPECT_EQ(section.GetOption6ReportFile(), first);
  EXPECT_EQ(record.GetReportState(15), kEventTime);
  EXPECT_FALSE(viewer->TavoroCompareResultsBtn->isEnabled());
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_TRUE(QFile::exists(second));
  EXPECT_EQ(prepared, QStringList()) << "both reports were there";
  viewer->close();
}

}  // namespace
}  // namespace velcor::network
