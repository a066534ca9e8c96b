// A load event of the example network analysed in the running dynamic-rating
// edition: the example imported through the real import job, an event with
// its pre- and post-event flows, the analysis posted from the Network page's
// event commands (events window, settings dialog) and solved by netsolver;
// the hand check runs lornw on the event deck of the section whose pre-event
// current differs from its base case, as the program's own window writes it,
// and finds it the deck the running netsolver left for that section's final
// run in its debug mode (--keep-work), under the rigorous approach (999) and
// the continuous one (1003); the reverse ampacity run is read in the page's kind 1.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>
#include <optional>
#include <map>
#include <string>

#include "platform/ui/string_table.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/simulation.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/ui/analysis_status_flag_form.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/report_dialogs.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_status_report_commands.h"
#include "velcor/network/ui/section_dialogs.h"
#include "velcor/network/ui/tavoro_events_form.h"
#include "velcor/network/ui/tavoro_prototype_solve_form.h"
#include "velcor/tests/network_solver_program.h"

namespace velcor {
namespace {

using dialogs::testing::MessageBoxesAnswered;
using dialogs::testing::WhenModalShows;
using velcor::testing::ShowImportPage;
using velcor::testing::ShowNetworkLoaded;

// The load event of the example network that netsolver analyses.
constexpr int kEvent = 41;
// The solve dialog's "Continuous approach - First event", analysed after the rigorous approach,
// and the event the utility posted for it: a method is solved under its own case, numbered by
// the method, and never replaces the results another method stored with its event.
constexpr int kContinuousApproach = 4;
constexpr int kContinuousEvent = 1003;

// Feeder E01F1 lost: before the event the legs of section 1 and 2 carry their
// base-case flows (E01F1 220 A and 150 A, E01F2 180 A), section 3's E01F2 leg
// 180 A over its base case's 120 A; after it E01F2 takes 400 A on both its legs
// and E01F1 nothing; no secondary cables in the example.
constexpr int kCheckedExecution = 3;
QString SixStepShapeRow() {
  const double hours[] = {2, 3, 4, 5, 6, 4};
  const double values[] = {0.6, 0.8, 1.0, 0.9, 0.7, 0.5};
  QStringList columns, points;
  for (int n = 0; n < 24; ++n) {
    columns << QStringLiteral("T%1, I%1").arg(n);
    points << (n < 6 ? QStringLiteral("%1, %2").arg(hours[n]).arg(values[n]) : QStringLiteral("0, 0"));
  }
  return QStringLiteral("INSERT INTO SHAPEWIN (KEYSHAPE, TITLE, %1, SHAPETYPE, LOADFACT, TAG) VALUES ('SH3', 'Six steps', "
                        "%2, 1, 0.75, 'F')")
      .arg(columns.join(", "), points.join(", "));
}
QStringList EventRows() {
  QStringList rows;
  for (const int event : {kEvent, kContinuousEvent}) {
    const QString flows =
        QStringLiteral("(SECTIONID, FEEDERID, LEGFROM, LEGTO, BRANCHID, EVENTID, AMPS) VALUES (5101, 'E01F1', 'L1', "
                       "'L2', 1, %5, %1), (5101, 'E01F2', 'L1', 'L2', 1, %5, %2), (5102, 'E01F1', 'L2', 'L3', 1, %5, "
                       "%3), (5103, 'E01F2', 'L2', 'L4', 1, %5, %4)");
    rows << QStringLiteral("INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, DIRECTORY, TIME_OF_EVENT, METHOD, "
                           "PARENT_EVENTID, POSTMORTEM, PNF_FACTOR, AMBIENT, SOILRESIS, COMPONENTTYPE, MINTIME, "
                           "MAXTIME, TIME_RESOLUTION) VALUES (%1, 'E01', '/events/%1', 1700000000, 0, 0, 1, 1.0, 20, "
                           "1.0, 1, 0, 24, 1)")
                .arg(event)
         << "INSERT INTO TAVORO_PREP " + flows.arg(220).arg(180).arg(150).arg(180).arg(event)
         << "INSERT INTO TAVORO_POSP " + flows.arg(0).arg(400).arg(0).arg(400).arg(event);
  }
  return rows + QStringList{
          // The network's daily load curve, a day of six steps of 2 to 6 hours (the event at
          // 21h00 falls in the last one, at 0.5); the dynamic-rating editions keep one
          // assignment, case 0.
          QStringLiteral("INSERT INTO LOADWIN (KEYLOAD, TITLE, BASEAMPS, TAG) VALUES ('LC3', 'Six steps', 350, 'F')"),
          QStringLiteral("INSERT INTO DAYWIN (KEYLOAD, KEYSHAPE, SF, ORDER_NO, TAG) VALUES ('LC3', 'SH3', 1, '0', 'F')"),
          SixStepShapeRow(),
          QStringLiteral("INSERT INTO ASSIGN_LOADCURVES (CASEID, KEYLOAD, NETWORKID) VALUES (0, 'LC3', 'E01')")};
}

class NetworkEventAnalysisProgram : public velcor::testing::NetworkSolverProgram {
 protected:
  // The files of the window's deck in `windowDeck` as the running solver left them for the
  // section's last run in its work folder (its debug mode), copied into a folder named after
  // the method: a file the solver's folder lacks is not copied.
  std::filesystem::path SolverDeck(int execution, const std::filesystem::path& windowDeck, int method) {
    const std::filesystem::path kept = solverWork.Path() / ("E01 " + std::to_string(execution));
    const std::filesystem::path copy = solverDeck.Path() / std::to_string(method);
    std::filesystem::create_directories(copy);
    for (const auto& entry : std::filesystem::directory_iterator(windowDeck)) {
      const std::filesystem::path left = kept / entry.path().filename();
      if (std::filesystem::exists(left)) std::filesystem::copy_file(left, copy / entry.path().filename());
    }
    return copy;
  }
  std::vector<std::string> SolverOptions() {
    std::vector<std::string> options = ImportRoot();
    options.insert(options.end(), {"--work-root", solverWork.Path().string(), "--keep-work"});
    return options;
  }
  velcor::testing::TempFolder solverWork{"solver-work"};
  velcor::testing::TempFolder solverDeck{"solver-deck"};

  // The checked section's title, once the solver stored its maxima.
  QString SolvedSectionTitle() {
    return Owner(QStringLiteral("SELECT S.EXECUTITLE FROM STUDYHED S WHERE S.IDSTUDY = 'E01' AND S.EXECUNO = %1 AND "
                                "EXISTS (SELECT 1 FROM TR_RPT_MAXTIMETEMP M WHERE M.CASEID = 41 AND M.IDSTUDY = "
                                "'E01' AND M.EXECUNO = %1)")
                     .arg(kCheckedExecution));
  }
};

// Selects the section's line of the page's list; false when it is missing.
bool SelectSection(QListWidget& list, const QString& title) {
  list.clearSelection();
  for (int line = 0; line < list.count(); ++line)
    if (list.item(line)->text().contains(title)) {
      list.item(line)->setSelected(true);
      list.setCurrentRow(line);
      return true;
    }
  return false;
}

// The event chosen in the events window of the tree's "TAVORO Events...".
void LoadEvent(network::TNetworkPage& page, QStringList& listed, int eventId = kEvent) {
  network::TNetworkEventCommands* events = network::EventCommandsOf(page);
  ASSERT_TRUE(events);
  WhenModalShows<network::TTavoroEventsForm>([&listed, eventId](network::TTavoroEventsForm& window) {
    for (int line = 0; line < window.EventsListBox->count(); ++line) {
      listed << window.EventsListBox->item(line)->text();
      if (listed.last().startsWith(QStringLiteral("Event Id=%1;").arg(eventId))) window.EventsListBox->setCurrentRow(line);
    }
    QTest::mouseClick(window.OkButton, Qt::LeftButton);
  });
  page.NetworkTreeView->setCurrentItem(page.FindNetworkNode(QStringLiteral("Example")));
  events->NetworkTreeViewEventsMenuItem->trigger();
}

// What a network solve of the loaded event showed: the boxes in order and the
// analysis log's lines when the log window came up.
struct EventSolve {
  QStringList messages;
  QStringList log;
  bool logShown = false;
};

// "&Solve..." with the rigorous first-event method, the example's soil (the
// empty database has no network defaults to offer), a PNF factor of 1.25, a
// day of thermal history and the event at 21h00, where the network's curve is
// at 0.5; the post-event simulation keeps its 24 hours.
EventSolve SolveLoadedEvent(network::TNetworkPage& page, int method = 0) {
  EventSolve solve;
  QObject logWatch;
  WhenModalShows<network::TErrorLogForm>(logWatch, [&solve](network::TErrorLogForm& log) {
    solve.logShown = true;
    solve.log = log.LogLines();
    log.accept();
  });
  WhenModalShows<network::TTavoroPrototypeSolveForm>([method](network::TTavoroPrototypeSolveForm& dialog) {
    dialog.TavoroPrototypeSimulationMethodRG->button(method)->click();
    for (const auto& [edit, text] : {std::pair{dialog.TavoroAmbientEdit, "20"}, std::pair{dialog.TavoroNativeSoilEdit, "1.0"},
                                     std::pair{dialog.PNFEdit, "1.25"}}) {
      edit->clear();
      QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    dialog.ExtendedHistoryTotDayEdit->clear();
    QTest::keyClicks(dialog.ExtendedHistoryTotDayEdit, QStringLiteral("1"));
    dialog.TimeOfEventCB->setCurrentIndex(dialog.TimeOfEventCB->findText(QStringLiteral("21h00")));
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  MessageBoxesAnswered boxes;
  QTest::mouseClick(page.SolveAllButton, Qt::LeftButton);
  solve.messages = boxes.Texts();
  return solve;
}

// The event's final simulation (the 24 hours after it) chosen on the status
// grid: the analysis kind the page shows.
int ChooseFinalSimulation(network::TNetworkPage& page) {
  WhenModalShows<network::TAnalysisStatusFlagForm>([](network::TAnalysisStatusFlagForm& dialog) {
    dialog.TavoroPrototypeAnalysisRG.SetItemIndex(2);
    QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
  });
  QTest::mouseClick(page.StringGrid1->viewport(), Qt::LeftButton);
  return page.State().AnalysisReportViewOption;
}

// What the report viewer showed for every loaded section: the text of the
// tree node `shownNode` chose, or the boxes shown instead of the viewer.
struct ViewerText {
  QStringList messages;
  QString shown;
};

ViewerText ReadViewer(const std::function<void()>& open,
                      const std::function<bool(const QTreeWidgetItem&)>& shownNode,
                      const std::function<void(network::TStandardSSReportForm&)>& then = {}) {
  ViewerText text;
  WhenModalShows<network::TPrepareReportForm>([](network::TPrepareReportForm& dialog) {
    dialog.PrepareSectionsRG.SetItemIndex(3);  // every loaded section
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  MessageBoxesAnswered boxes;
  open();
  network::TStandardSSReportForm* viewer = network::StandardSSReportForm;
  if (viewer && viewer->isVisible()) {
    for (QTreeWidgetItemIterator it(viewer->ReportSectionTreeView); *it; ++it)
      if (shownNode(**it)) {
        viewer->ReportSectionTreeView->setCurrentItem(*it);
        break;
      }
    if (then) then(*viewer);
    // A section's due report is prepared first; an empty text is checked by the caller.
    static_cast<void>(QTest::qWaitFor([viewer] { return !viewer->Memo->toPlainText().isEmpty(); }, 30000));
    text.shown = viewer->Memo->toPlainText();
    QTest::mouseClick(viewer->CloseButton, Qt::LeftButton);
  }
  text.messages = boxes.Texts();
  return text;
}

// The list's "Sections ranking report created by Tavoro Server Report...",
// read under the event's node in the thermal-margin order; nothing when the
// item is not offered.
std::optional<ViewerText> ShowServerRanking(network::TNetworkPage& page) {
  QAction& item = *network::EventCommandsOf(page)->NetworkRankingSectionsFromTavoroServerReportMenuItem;
  page.NetworkSectionListPopupMenuPopup();
  emit page.NetworkSectionListPopupMenu->aboutToShow();
  if (!item.isVisible() || !item.isEnabled()) return std::nullopt;
  return ReadViewer([&item] { item.trigger(); },
                    [](const QTreeWidgetItem& node) { return node.text(0).startsWith(QLatin1String("First event: ")); },
                    [](network::TStandardSSReportForm& viewer) {
                      QTest::mouseClick(viewer.ContingencyReportRG->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
                    });
}

// "Emergency Exposure ranking report (All cables)..." of the section list's popup, its listed view.
ViewerText ShowExposureRanking(network::TNetworkPage& page) {
  page.NetworkSectionListPopupMenuPopup();
  emit page.NetworkSectionListPopupMenu->aboutToShow();
  QAction& item = *page.RankingItems.at(4);
  if (!item.isEnabled()) return {{QStringLiteral("the exposure ranking is not offered")}, {}};
  return ReadViewer([&item] { item.trigger(); },
                    [](const QTreeWidgetItem& node) { return node.text(0).startsWith(QLatin1String("First event: ")); },
                    [](network::TStandardSSReportForm& viewer) {
                      QTest::mouseClick(viewer.ContingencyReportRG->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
                    });
}

// "&View Reports..." and the section's final simulation report.
ViewerText ShowSectionReport(network::TNetworkPage& page, const QString& title) {
  return ReadViewer([&page] { QTest::mouseClick(page.NetworkViewReportButton, Qt::LeftButton); },
                    [title](const QTreeWidgetItem& node) { return node.text(0) == title; });
}

// The reverse ampacity run (kind 1) chosen on the status grid, as the page shows it: the
// list's lines, the section's report in the viewer and the report of the sections whose
// reverse ampacity did not converge (the list's item, asked of its handler).
struct ReverseAmpacityView {
  int kind = 0;
  QStringList lines;
  ViewerText report;
  QStringList notConverged;
};
ReverseAmpacityView ShowReverseAmpacityRun(network::TNetworkPage& page, const QString& title) {
  ReverseAmpacityView view;
  WhenModalShows<network::TAnalysisStatusFlagForm>([](network::TAnalysisStatusFlagForm& dialog) {
    dialog.TavoroPrototypeAnalysisRG.SetItemIndex(1);
    QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
  });
  QTest::mouseClick(page.StringGrid1->viewport(), Qt::LeftButton);
  view.kind = page.State().AnalysisReportViewOption;
  view.lines = velcor::testing::Lines(*page.NetworkListBox);
  view.report = ShowSectionReport(page, title);
  if (auto* reports = page.findChild<network::TNetworkStatusReportCommands*>()) {
    reports->ShowReport = [&view](network::TErrorLogForm& window) { view.notConverged = window.LogLines(); };
    reports->NetworkReportsectionsforReverseAmpacityRunNotConvergedClick();
  }
  return view;
}

// The section's window opened with the page's "Edit" for its line, in the
// event's final simulation (the post-event currents), its deck written into
// `folder`; what went wrong otherwise.
std::string WriteEventDeckOfSection(network::TNetworkPage& page, const QString& title, const std::filesystem::path& folder,
                                    QStringList& postEventCurrents) {
  QListWidget& list = *page.NetworkListBox;
  if (!SelectSection(list, title)) return "no line " + title.toStdString();
  WhenModalShows<network::TEditSectionForm>([](network::TEditSectionForm& dialog) {
    dialog.EditSectionsRG.SetItemIndex(0);  // the current section
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
  MessageBoxesAnswered opening;
  QTest::mouseClick(page.NetworkEditButton, Qt::LeftButton);
  const QList<execwindow::TExecutionForm*> windows = core::VelcorForm->findChildren<execwindow::TExecutionForm*>();
  if (windows.size() != 1)
    return std::to_string(windows.size()) + " windows opened: " + opening.Texts().join('|').toStdString();
  execwindow::TExecutionForm& window = *windows.first();
  if (!QTest::qWaitFor([&window] { return window.CableCount() > 0; }, 10000)) return "the window shows no cables";
  postEventCurrents = window.PostEventCurrentTexts;
  std::filesystem::create_directories(folder);
  execution::TSimulation simulation;
  simulation.SetParameterSetIndex(window.ParameterSetIndex);
  simulation.SetDeckFolder(QString::fromStdString(folder.string()) + "/");
  simulation.WriteInputDeck(Read(window.GeneralData, general::Print), window.ContingencyList);
  navigator::StudyCommandNeighboursService()->FreeExecutionWindow(window);
  if (simulation.GetDeckStatus() <= 0) return "deck status " + std::to_string(simulation.GetDeckStatus());
  return {};
}

// The files of two decks that differ, with their differing lines ("<" the first deck's, ">"
// the second's); a file only one deck has is named with "(missing)".
std::map<std::string, std::string> DeckDifferences(const std::filesystem::path& first,
                                                   const std::filesystem::path& second) {
  std::map<std::string, std::string> differing;
  std::set<std::string> names;
  for (const auto& folder : {first, second})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  const auto lines = [](const std::filesystem::path& path) -> std::optional<std::vector<std::string>> {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::string> read;
    for (std::string line; std::getline(file, line);) read.push_back(line);
    return read;
  };
  for (const std::string& name : names) {
    const auto a = lines(first / name);
    const auto b = lines(second / name);
    if (!a || !b) {
      differing[name] = "(missing)";
      continue;
    }
    std::string text;
    for (size_t n = 0; n < std::max(a->size(), b->size()); ++n) {
      const std::string left = n < a->size() ? (*a)[n] : "(none)";
      const std::string right = n < b->size() ? (*b)[n] : "(none)";
      if (left != right) text += "< " + left + "\n> " + right + "\n";
    }
    if (!text.empty()) differing[name] = text;
  }
  return differing;
}

// The highest maximum temperature of lornw's option-6 table ("TOPT6.TXT").
double HottestOptionSixMaximum(const std::string& table) {
  double hottest = -1.0e9;
  for (const std::string& line : velcor::testing::CrLfLines(table)) {
    if (line.size() < 28) continue;
    bool cable = false, read = false;
    QString::fromStdString(line.substr(5, 3)).trimmed().toInt(&cable);
    const double maximum = QString::fromStdString(line.substr(19, 9)).trimmed().toDouble(&read);
    if (cable && read) hottest = std::max(hottest, maximum);
  }
  return hottest;
}

TEST_F(NetworkEventAnalysisProgram, AnEventOfTheExampleNetworkIsAnalysedByTheSolverFromTheProgram) {
  folders.program.Write("TAVORO.OK", "");
  RunAsOwner({velcor::testing::LibraryCableRow()});
  RegisterNetworks();
  network::SolverProcess solver("", {}, SolverOptions());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  velcor::testing::TempFolder deck{"event-deck"};
  QStringList imported, listed, postEventCurrents;
  QString eventLabel;
  int kind = 0;
  EventSolve solve;
  std::optional<ViewerText> ranking;
  ViewerText exposureRanking;
  ViewerText report;
  QString checked;
  std::string deckRefusal = "not written";
  ReverseAmpacityView reverseAmpacity;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkImportPage* import = ShowImportPage(navigator);
    ASSERT_TRUE(import);
    imported = velcor::testing::ImportTagged(*import, QStringLiteral("Example"), true, false);
    RunAsOwner(EventRows());
    network::TNetworkPage* page = ShowNetworkLoaded(navigator, QStringLiteral("Example"));
    ASSERT_TRUE(page);
    LoadEvent(*page, listed);
    eventLabel = network::EventCommandsOf(*page)->NetworkTavoroEventIdLabel2->text();
    solve = SolveLoadedEvent(*page);
    kind = ChooseFinalSimulation(*page);
    ranking = ShowServerRanking(*page);
    exposureRanking = ShowExposureRanking(*page);
    checked = SolvedSectionTitle();
    if (checked.isEmpty()) return;  // nothing solved: said below
    report = ShowSectionReport(*page, checked);
    deckRefusal = WriteEventDeckOfSection(*page, checked, deck.Path() / "999", postEventCurrents);
    reverseAmpacity = ShowReverseAmpacityRun(*page, checked);
  }));
  ASSERT_EQ(imported, QStringList{platform::ui::StringTable::Text(1371)}) << solver.Output();
  ASSERT_EQ(listed.size(), 2) << listed.join('\n').toStdString();
  for (const QString& line : listed)
    EXPECT_TRUE(line.endsWith(QLatin1String("Event occured on network Example; Status=Not Solved    Method=Not Selected")))
        << line.toStdString();
  EXPECT_EQ(eventLabel, QString::number(kEvent));
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM TAVORO_COMMAND_ANALYSIS"), "0") << "each job's row removed";

  ASSERT_EQ(solve.messages.size(), 2) << solve.messages.join('\n').toStdString() << solver.Output();
  EXPECT_EQ(solve.messages.first(), platform::ui::StringTable::Text(1373));
  EXPECT_TRUE(solve.messages.last().startsWith(QLatin1String("Overall time to solve: ")));
  EXPECT_FALSE(solve.logShown) << solve.log.join('\n').toStdString();
  ASSERT_FALSE(checked.isEmpty()) << "no maxima stored";
  // The import gave the example's cables their network, whose loads the event scales.
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM CABLES_INST WHERE IDSTUDY = 'E01' AND NETWORKID = 'E01'"), "4");
  EXPECT_EQ(Owner("SELECT METHOD FROM TAVORO_EVENT WHERE EVENTID = 41"), "999");
  EXPECT_EQ(kind, 15);

  // The ranking lists the solver's rows, smallest thermal margin first,
  // under the settings of the run (the PNF factor typed on the solve dialog).
  ASSERT_TRUE(ranking.has_value()) << "the server's ranking is not offered";
  EXPECT_TRUE(ranking->shown.contains(QLatin1String("\nPNF factor: 1.25\n"))) << ranking->shown.toStdString();
  // The day of thermal history typed on the solve dialog, counted alike by the ranking and
  // the section report.
  EXPECT_TRUE(ranking->shown.contains(QLatin1String("\nAccumulate thermal history: 1 day(s) prior to event\n")))
      << ranking->shown.toStdString();
  EXPECT_TRUE(report.shown.contains(QLatin1String("\n       Accumulate thermal history: 1 day(s) prior to event\n")))
      << report.shown.toStdString();
  const QStringList rows = ranking->shown.split('\n').filter(QStringLiteral(" index: "));
  const QStringList ranked = Owner(
      "SELECT STRING_AGG(S.EXECUTITLE || '=' || R.THERMAL_MARGIN, ';' ORDER BY R.THERMAL_MARGIN, R.PCTOVER DESC) "
      "FROM TAVORO_SECTION_RANKING R JOIN SECTION_INT I ON I.SECTIONID = R.SECTIONID JOIN STUDYHED S ON "
      "S.IDSTUDY = I.IDSTUDY AND S.EXECUNO = I.EXECUNO WHERE R.EVENTID = 41").split(u';');
  EXPECT_EQ(ranked.size(), 3) << ranked.join(u';').toStdString();
  EXPECT_EQ(rows.size(), ranked.size()) << ranking->shown.toStdString();
  for (int n = 0; n < std::min(rows.size(), ranked.size()); ++n) {
    const QStringList row = ranked[n].split(u'=');
    if (row.size() != 2) continue;
    EXPECT_TRUE(rows[n].startsWith(
        QStringLiteral("    %1- %2  index: %3").arg(n + 1).arg(row[0], QString::number(row[1].toDouble(), 'f', 1))))
        << rows[n].toStdString();
  }
  // The emergency exposure ranking of the final simulation lists every section with a cable over
  // its emergency temperature, the longest time over it first, as the solver stored it.
  const QStringList exposed =
      Owner("SELECT STRING_AGG(S.EXECUTITLE || '=' || E.T, ';' ORDER BY E.T DESC) FROM (SELECT IDSTUDY, EXECUNO, "
            "MAX(EXPOSURE_TIME) AS T FROM TR_RPT_EXPOSURE_TOT WHERE CASEID = 41 AND LOADTYPEID = 1 GROUP BY IDSTUDY, "
            "EXECUNO) E JOIN STUDYHED S ON S.IDSTUDY = E.IDSTUDY AND S.EXECUNO = E.EXECUNO")
          .split(u';');
  ASSERT_FALSE(exposed.first().isEmpty()) << "no exposure stored";
  EXPECT_FALSE(exposureRanking.shown.contains(QLatin1String("Emergency temperature not exceeded")))
      << exposureRanking.messages.join('\n').toStdString();
  const QStringList exposureRows = exposureRanking.shown.split('\n').filter(QStringLiteral(" hour(s) over "));
  ASSERT_EQ(exposureRows.size(), exposed.size()) << exposureRanking.shown.toStdString();
  for (int n = 0; n < exposed.size(); ++n) {
    const QStringList row = exposed[n].split(u'=');
    ASSERT_EQ(row.size(), 2);
    EXPECT_TRUE(exposureRows[n].startsWith(QStringLiteral("    %1- %2").arg(n + 1).arg(row[0])) &&
                exposureRows[n].contains(QString::number(row[1].toDouble(), 'f', 1) +
                                         QStringLiteral(" hour(s) over 105 degree")))
        << exposureRows[n].toStdString();
  }
  // The stored hours after the event stay within each cable's maximum.
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM TR_RPT_MAXTIMETEMP M JOIN TAVORO_TR_24HOURS H ON H.EVENTID = M.CASEID AND "
                  "H.IDSTUDY = M.IDSTUDY AND H.EXECUNO = M.EXECUNO AND H.CABINDEX = M.CABINDEX WHERE M.CASEID = 41 "
                  "AND GREATEST(H.T1, H.T2, H.T3, H.T4, H.T5, H.T6, H.T7, H.T8, H.T9, H.T10, H.T11, H.T12, H.T13, "
                  "H.T14, H.T15, H.T16, H.T17, H.T18, H.T19, H.T20, H.T21, H.T22, H.T23, H.T24) <= M.MAXTEMP + 0.005 "
                  "AND M.LOADTYPEID = 1"),
            Owner("SELECT COUNT(*) FROM TR_RPT_MAXTIMETEMP WHERE CASEID = 41 AND LOADTYPEID = 1"));
  // The extended-time run's own maxima under load type 0, below the final run's for the
  // checked section that takes 400 A after the event.
  EXPECT_LT(Owner(QStringLiteral("SELECT MAX(MAXTEMP) FROM TR_RPT_MAXTIMETEMP WHERE CASEID = 41 AND LOADTYPEID = 0 AND "
                                 "EXECUNO = %1").arg(kCheckedExecution)).toDouble(),
            Owner(QStringLiteral("SELECT MAX(MAXTEMP) FROM TR_RPT_MAXTIMETEMP WHERE CASEID = 41 AND LOADTYPEID = 1 AND "
                                 "EXECUNO = %1").arg(kCheckedExecution)).toDouble() - 5.0);

  // The reverse ampacity run (kind 1): every section solved with a positive ampacity per cable
  // under load type 2, the viewer's report of it, and no section in the not-converged report.
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM SS_STATUS_AMP WHERE CASEID = 41 AND LOADTYPEID = 2 AND STATUSFLAG = 'SOLVED'"),
            "3");
  EXPECT_EQ(Owner("SELECT COUNT(*) FROM SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = 41 AND LOADTYPEID = 2 AND AMPACITY > 1"),
            "4");
  EXPECT_EQ(reverseAmpacity.kind, 1);
  EXPECT_EQ(reverseAmpacity.lines.filter(QRegularExpression(QStringLiteral("^\\s*SOLVED\\s"))).size(), 3)
      << reverseAmpacity.lines.join('\n').toStdString();
  EXPECT_TRUE(reverseAmpacity.report.shown.contains(QLatin1String("STEADY-STATE ANALYSIS (REVERSE AMPACITY RUN)")))
      << reverseAmpacity.report.shown.toStdString() << reverseAmpacity.report.messages.join('\n').toStdString();
  EXPECT_FALSE(reverseAmpacity.report.shown.contains(QLatin1String("Section not solved")))
      << reverseAmpacity.report.shown.toStdString();
  EXPECT_TRUE(reverseAmpacity.notConverged.contains(QStringLiteral("    Total of sections found: 0")))
      << reverseAmpacity.notConverged.join('\n').toStdString();

  // The section report of the final simulation lists in its block of the 24
  // hours after the event each cable's stored maximum, its time and its
  // emergency temperature (the report reads the page's mode of analysis, 1).
  const qsizetype block = report.shown.indexOf(QStringLiteral("Results shown for 24 hours following the event:"));
  ASSERT_GE(block, 0) << report.shown.toStdString();
  QStringList cableFigures, exposureTimes;
  for (const QString& line :
       report.shown.mid(block).split(u'\n').filter(QRegularExpression(QStringLiteral("^ +\\*?\\d+ +ABC +")))) {
    cableFigures << line.simplified().section(u' ', 2, 4);
    exposureTimes << line.simplified().section(u' ', 6, 6);
  }
  const QString where = QStringLiteral("CASEID = 41 AND IDSTUDY = 'E01' AND EXECUNO = %1").arg(kCheckedExecution);
  EXPECT_EQ(cableFigures.join(u';'),
            Owner("SELECT STRING_AGG(TO_CHAR(MAXTEMP, 'FM990.0') || ' ' || TO_CHAR(MAXTIME, 'FM990.0') || ' ' || "
                  "TO_CHAR(MAXETEMP, 'FM990.0'), ';' ORDER BY CABINDEX) FROM TR_RPT_MAXTIMETEMP WHERE LOADTYPEID = 1 "
                  "AND " + where))
      << report.shown.toStdString();
  EXPECT_FALSE(cableFigures.isEmpty()) << report.shown.toStdString();
  // Its last column: each cable's time over its emergency temperature as the solver stored it.
  const QString stored = Owner(
      "SELECT STRING_AGG(TO_CHAR(COALESCE(E.EXPOSURE_TIME, 0), 'FM990.0'), ';' ORDER BY M.CABINDEX) FROM "
      "TR_RPT_MAXTIMETEMP M LEFT JOIN TR_RPT_EXPOSURE_TOT E ON E.CASEID = M.CASEID AND E.LOADTYPEID = M.LOADTYPEID "
      "AND E.CONTINGID = M.CONTINGID AND E.IDSTUDY = M.IDSTUDY AND E.EXECUNO = M.EXECUNO AND E.CABINDEX = M.CABINDEX "
      "WHERE M.LOADTYPEID = 1 AND M.CASEID = 41 AND M.IDSTUDY = 'E01' AND M.EXECUNO = " +
      QString::number(kCheckedExecution));
  EXPECT_EQ(exposureTimes.join(u';'), stored) << report.shown.toStdString();
  EXPECT_NE(stored.split(u';').filter(QRegularExpression(QStringLiteral("^[1-9]"))), QStringList())
      << "the checked section's cable is over its emergency temperature for a while";

  // The hand check on the section whose cable carried 180 A before the event
  // over its base case's 120 A: the window's event deck with the post-event
  // 400 A (marked "*"), run by the program folder's lornw.bat, gives the
  // maximum the solver stored for that section.
  ASSERT_EQ(deckRefusal, "");
  EXPECT_TRUE(postEventCurrents.contains(QStringLiteral("400.0*")))
      << checked.toStdString() << ": " << postEventCurrents.join(u' ').toStdString();
  velcor::testing::ProgramRequest byHand;
  byHand.program = folders.program / "lornw.bat";
  for (const auto& entry : std::filesystem::directory_iterator(deck.Path() / "999"))
    byHand.copyFiles.push_back(entry.path());
  const velcor::testing::ProgramResult lornw = velcor::testing::RunProgram(byHand);
  ASSERT_EQ(lornw.exitStatus, 0) << lornw.standardOutput << lornw.standardError;
  ASSERT_TRUE(lornw.HasFile("TOPT6.TXT")) << (lornw.HasFile("LornWrt.err") ? lornw.File("LornWrt.err") : "");
  const double byHandMaximum = HottestOptionSixMaximum(lornw.File("TOPT6.TXT"));
  // The overloaded cable passes the library's 90 degrees within the day.
  EXPECT_GT(byHandMaximum, 90.0) << lornw.File("TOPT6.TXT");
  // The same deck gives the same digits: lornw's table keeps two decimals.
  EXPECT_NEAR(Owner("SELECT MAX(MAXTEMP) FROM TR_RPT_MAXTIMETEMP WHERE LOADTYPEID = 1 AND " + where).toDouble(),
              byHandMaximum, 0.005);

  // The deck the running solver wrote for the section's final run, left in its work folder,
  // is the window's, file for file.
  const auto expectSameDeck = [&](int method) {
    SCOPED_TRACE(method);
    const std::string name = std::to_string(method);
    const std::map<std::string, std::string> differing =
        DeckDifferences(deck.Path() / name, SolverDeck(kCheckedExecution, deck.Path() / name, method));
    EXPECT_TRUE(differing.empty()) << [&] {
      std::string text;
      for (const auto& [file, lines] : differing) text += file + ":\n" + lines + "\n";
      return text;
    }();
  };
  expectSameDeck(999);

  // The continuous approach chosen on the solve dialog of the solved event: it is solved by the
  // same solver from the page under its own case, which the label names, and the section's
  // window opened again with that event under it; the rigorous results stay as they were.
  const auto rigorousRows = [this] {
    return Owner("SELECT COUNT(*) || ':' || ROUND(SUM(MAXTEMP)::NUMERIC, 3) FROM TR_RPT_MAXTIMETEMP WHERE CASEID = 41");
  };
  const QString rigorousBefore = rigorousRows();
  EventSolve continuous;
  QString continuousLabel;
  int idToCountGap = 0;
  QList<bool> labelsShownInAssignMode;
  std::string continuousRefusal = "not written";
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkPage* page = ShowNetworkLoaded(navigator, QStringLiteral("Example"));
    ASSERT_TRUE(page);
    QStringList again, currents;
    LoadEvent(*page, again);
    continuous = SolveLoadedEvent(*page, kContinuousApproach);
    continuousLabel = network::EventCommandsOf(*page)->NetworkTavoroEventIdLabel2->text();
    // The four-digit id keeps apart from "Nb. sections:"; in assign-load-curves mode the
    // load library stands where the labels do, and they step aside.
    network::TNetworkEventCommands& events = *network::EventCommandsOf(*page);
    const QLabel& id = *events.NetworkTavoroEventIdLabel2;
    idToCountGap = page->NetworkNbSectionsLabel->x() - (id.x() + id.fontMetrics().horizontalAdvance(id.text()));
    {
      MessageBoxesAnswered assigning;
      QTest::mouseClick(page->AssignNetworkLoadButton, Qt::LeftButton);
      labelsShownInAssignMode = {events.NetworkTavoroEventIdLabel->isVisible(), id.isVisible(),
                                 events.TavoroSelectedApproachLabel->isVisible()};
      QTest::mouseClick(page->AssignNetworkLoadButton, Qt::LeftButton);
      labelsShownInAssignMode << id.isVisible();
    }
    LoadEvent(*page, again, kContinuousEvent);
    continuousRefusal = WriteEventDeckOfSection(*page, checked, deck.Path() / "1003", currents);
  }));
  EXPECT_EQ(continuous.messages.size(), 2) << continuous.messages.join('\n').toStdString() << solver.Output();
  EXPECT_FALSE(continuous.logShown) << continuous.log.join('\n').toStdString();
  EXPECT_EQ(continuousLabel, QString::number(kContinuousEvent));
  EXPECT_GE(idToCountGap, 8);
  EXPECT_EQ(labelsShownInAssignMode, (QList<bool>{false, false, false, true})) << "in the mode, then back";
  EXPECT_EQ(Owner("SELECT METHOD FROM TAVORO_EVENT WHERE EVENTID = 41"), "999");
  EXPECT_EQ(Owner("SELECT METHOD FROM TAVORO_EVENT WHERE EVENTID = 1003"), "1003");
  EXPECT_EQ(rigorousRows(), rigorousBefore);
  EXPECT_NE(Owner("SELECT COUNT(*) FROM TR_RPT_MAXTIMETEMP WHERE CASEID = 1003 AND LOADTYPEID = 1"), "0");
  ASSERT_EQ(continuousRefusal, "");
  // The method reaches the window: the continuous approach scales the loads otherwise.
  EXPECT_FALSE(DeckDifferences(deck.Path() / "999", deck.Path() / "1003").empty());
  expectSameDeck(1003);
}

// The prototype edition's continuous approach keeps no pre-event input row:
// its exposure ranking and its section report count the days of thermal
// history from the event's row, as its solve dialog does.
TEST_F(NetworkEventAnalysisProgram, ThePrototypesContinuousApproachCountsOneDayWhereverItIsShown) {
  folders.program.Write("TAVORO_PROTOTYPE.OK", "");
  RunAsOwner({velcor::testing::LibraryCableRow()});
  RegisterNetworks();
  network::SolverProcess solver("", {}, SolverOptions());
  ASSERT_TRUE(solver.Serving()) << solver.Output();
  EventSolve solve;
  QString days;
  ViewerText exposure, report;
  ASSERT_TRUE(Run([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    network::TNetworkImportPage* import = ShowImportPage(navigator);
    ASSERT_TRUE(import);
    velcor::testing::ImportTagged(*import, QStringLiteral("Example"), true, false);
    RunAsOwner(EventRows());
    network::TNetworkPage* page = ShowNetworkLoaded(navigator, QStringLiteral("Example"));
    ASSERT_TRUE(page);
    QStringList listed;
    LoadEvent(*page, listed, kContinuousEvent);
    solve = SolveLoadedEvent(*page, kContinuousApproach);
    WhenModalShows<network::TTavoroPrototypeSolveForm>([&days](network::TTavoroPrototypeSolveForm& dialog) {
      days = dialog.ExtendedHistoryTotDayEdit->text();
      QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    QTest::mouseClick(page->SolveAllButton, Qt::LeftButton);
    ChooseFinalSimulation(*page);
    exposure = ShowExposureRanking(*page);
    report = ShowSectionReport(*page, Owner(QStringLiteral("SELECT EXECUTITLE FROM STUDYHED WHERE IDSTUDY = 'E01' AND "
                                                           "EXECUNO = %1").arg(kCheckedExecution)));
  }));
  EXPECT_EQ(solve.messages.size(), 2) << solve.messages.join('\n').toStdString() << solver.Output();
  EXPECT_EQ(Owner("SELECT METHOD FROM TAVORO_EVENT WHERE EVENTID = 1003"), "1003");
  EXPECT_EQ(days, "1");
  EXPECT_TRUE(exposure.shown.contains(QLatin1String("\nAccumulate thermal history: 1 day(s)\n")))
      << exposure.shown.toStdString() << exposure.messages.join('\n').toStdString();
  EXPECT_TRUE(report.shown.contains(QLatin1String("\n       Accumulate thermal history: 1 day(s)\n")))
      << report.shown.toStdString() << report.messages.join('\n').toStdString();
}

}  // namespace
}  // namespace velcor
