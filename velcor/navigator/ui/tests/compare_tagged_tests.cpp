// "&Compare tagged" over an xBase folder with "compare.ok": tagged executions
// opened, compared through the built "fc" with result files stored where the
// execution windows look for them, the status report, the difference viewer
// and the windows that stay open or close.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <thread>

#include "testing/program_run.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/words.h"
#include "velcor/execution/ui/compare_form.h"
#include "velcor/execution/ui/quality_windows_host.h"
#include "velcor/navigator/ui/tests/tag_mode_fixture.h"
#include "velcor/navigator/ui/view_diff_form.h"

namespace velcor::navigator {
namespace {

using namespace std::chrono_literals;

// The main window as the compare dialog sees it: the window that opened last is active.
class CompareHost : public execution::QualityWindowsHost {
 public:
  // The service holds a bare pointer to this object, so the destructor wires null again and no
  // later test reaches a destroyed host.
  CompareHost() { execution::QualityWindowsHostService().Wire(this); }
  ~CompareHost() override { execution::QualityWindowsHostService().Wire(nullptr); }
  QString DataFolder() const override { return dataFolder; }
  QString CurrentUserId() const override { return "ME"; }
  // The cast gives null when no execution window is current or the current one is of another
  // class.
  execution::ComparedExecutionWindow* ActiveExecutionWindow() override {
    return qobject_cast<execwindow::TExecutionForm*>(core::CurrentExecutionWindow);
  }
  execution::ComparedExecutionWindow* FindExecutionWindow(const QString&) override { return nullptr; }
  int ChildWindowCount() const override { return 0; }
  void SetMessagePanelText(const QString&) override {}
  void RefreshErrorReports() override {}
  QString dataFolder;
};

// A combined result file: the steady-state report line and the deck.
std::string ResultFile(const std::string& steadyStateLine) {
  // Each "*[name]" line opens a section. Only the line under sstatepr.dat varies, so two files
  // built here can differ in the steady-state section alone, which is why the viewer entries
  // expect "1 diff. found into <Steady state report>".
  return "*[sstatepr.dat]\r\n" + steadyStateLine +
         "\r\n*[settings.asc]\r\nM,1,2,60\r\n*[d1pc.txt]\r\n1\r\n*[d2pc.txt]\r\n1\r\n*[d3pc.txt]\r\n1\r\n"
         "*[d4pc.txt]\r\n1\r\n*[d5pc.txt]\r\n1\r\n";
}

// The constructor prepares the program folder, the versions and the marker file. A test then
// stores result files, opens the navigator, tags executions and calls RunCompare, and afterwards
// checks windows, reports and messages. Result files have to be stored before RunCompare, because
// the comparison decides from them whether it must calculate first.
class CompareTagged : public testing::TagModeFixture {
 protected:
  CompareTagged() {
    // The program folder and the version list are shared by the whole process, so both are kept
    // here and put back by the destructor.
    savedProgramFolder_ = core::ProgramFolder();
    savedVersions_ = core::ComparisonVersions;
    // The program (and work) folder's name holds a blank.
    std::filesystem::create_directories(ProgramFolder());
    // The comparison runs "fc" from the program folder, so the built program is linked in under
    // that name.
    std::filesystem::create_symlink(velcor::testing::ProgramPath("fc"), ProgramFolder() / "fc");
    for (const char* viewer : {"notepad", "vdiff32"}) {
      // Each fake viewer is a shell script that writes its arguments, one per line, to
      // "<viewer>.args" beside itself. A path split at the blank in the folder name would show up
      // as an extra line.
      program_.Write(std::string("prog dir/") + viewer,
                     std::string("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/") + viewer + ".args\"\n");
      // The add option keeps the existing permission bits. Without it the file would be left with
      // the execute bit alone, and the shell could not read the script.
      std::filesystem::permissions(ProgramFolder() / viewer, std::filesystem::perms::owner_exec,
                                   std::filesystem::perm_options::add);
    }
    // The console output of an earlier run, which showing stored results reads.
    std::string console;
    for (int line = 1; line < 10; ++line) console += "\r\n";
    program_.Write("prog dir/KestWrt.err", console + "CALCULATION IN PROGRESS - PLEASE WAIT...\r\n");
    core::SetProgramFolder(QString::fromStdString(ProgramFolder().string()) + "/");
    // The running version comes first and 4.22 second. File names spell the second one "422",
    // without the dot.
    core::ComparisonVersions = {core::GetVersionString(), "4.22"};
    // The compare dialog and the execution windows each get the data folder from their own host,
    // so both must name the same folder, or one side would miss the stored files.
    host_.dataFolder = neighbours.FolderText() + "/";
    windowNeighbours.dataFolder = host_.dataFolder;
    // The buttons depend on this file at the time the form opens, so it has to exist before Open
    // is called.
    neighbours.folder.Write("compare.ok", "compare\r\n");
  }
  ~CompareTagged() override {
    // This runs before the member program_ is destroyed, so the global setting no longer names the
    // temporary folder by then.
    core::SetProgramFolder(savedProgramFolder_);
    core::ComparisonVersions = savedVersions_;
  }

  std::filesystem::path ProgramFolder() const { return program_.Path() / "prog dir"; }
  // Where an execution window of study `id` looks for the result of `version`.
  static std::string StoredName(const char* id, int number, const QString& version) {
    // Study "S1", execution 2 and version "422" give "sS1_e2_422.out", the name the status report
    // is expected to quote.
    return "s" + core::RemovePunctuation(QString::fromLatin1(id)).toStdString() + "_e" + std::to_string(number) +
           "_" + version.toStdString() + ".out";
  }
  void StoreResult(const char* id, int number, const QString& version, const std::string& steadyStateLine) {
    neighbours.folder.Write(StoredName(id, number, version), ResultFile(steadyStateLine));
  }
  void StoreCurrentAndEarlier(const char* id, int number, const char* current, const char* earlier) {
    // A null `earlier` leaves out the 4.22 file, which makes the execution one that cannot be
    // compared. `current` must not be null, since it is turned into a std::string.
    StoreResult(id, number, QString::number(core::GetVersionNumber()), current);
    if (earlier) StoreResult(id, number, "422", earlier);
  }
  std::filesystem::path StatusReportPath() const {
    return neighbours.folder.Path() / ("status" + std::to_string(core::GetVersionNumber()) + "vs422.rep");
  }
  std::string StatusReport() const { return neighbours.folder.Read(StatusReportPath().filename().string()); }
  std::string ViewerArguments(const char* viewer) const {
    const std::filesystem::path file = ProgramFolder() / (std::string(viewer) + ".args");
    // The viewer is a separate process that may still be starting, so its file is polled for up to
    // 1000 times 10 ms, about ten seconds.
    for (int wait = 0; wait < 1000; ++wait) {
      std::error_code error;
      // For a file that does not exist yet, file_size returns the largest possible value and sets
      // the error, so the size test alone would end the wait too early.
      if (std::filesystem::file_size(file, error) > 0 && !error) break;
      std::this_thread::sleep_for(10ms);
    }
    return velcor::testing::ReadFileBytes(file);
  }

  // Answers the modal windows: Go in the compare dialog; the viewer is looked at, then closed.
  void RunCompare(TNavigatorForm& form, const std::function<void(TViewDiffForm&)>& lookAtViewer = {}) {
    // The click on the compare button does not return while a modal window runs its own event
    // loop. The answers therefore come from a timer that fires inside that loop and has to be
    // started before the click.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // With no modal window open, both casts give null and the tick does nothing.
      if (auto* compare = qobject_cast<execution::TCompareForm*>(modal)) {
        compare->GoButton->click();
      } else if (auto* viewer = qobject_cast<TViewDiffForm*>(modal)) {
        // The viewer is closed in the same tick that counts it, so one showing adds one.
        ++viewerShown;
        if (lookAtViewer) lookAtViewer(*viewer);
        viewer->CloseButton->click();
      }
    });
    answer.start();
    form.CompareTagStudyButton->click();
  }
  static QStringList Entries(const TViewDiffForm& viewer) {
    QStringList texts;
    // The iterator visits a study before its executions. Entries with a parent get two leading
    // blanks, so the list shows both order and nesting.
    for (QTreeWidgetItemIterator it(viewer.StudyTreeView); *it; ++it)
      texts << QString((*it)->parent() ? "  " : "") + (*it)->text(0);
    return texts;
  }
  // The messages of the comparison. Showing the stored results on opening also
  // reports (1247) the engine files a run leaves in the work folder, which these
  // small result files come without.
  QStringList MessageTexts() const {
    QStringList texts;
    for (const auto& message : messages.Messages())
      if (message.number != 1247) texts << message.text;
    return texts;
  }
  // Windows are numbered in the order they were opened. A closed window leaves a null in its
  // place, so later numbers do not shift, and a number beyond the end counts as not open.
  bool WindowOpen(std::size_t n) const { return n < commands.windows.size() && commands.windows[n] != nullptr; }

  velcor::testing::TempFolder program_;
  CompareHost host_;
  QString savedProgramFolder_;
  QStringList savedVersions_;
  int viewerShown = 0;
};

TEST_P(CompareTagged, ButtonsShowOnlyWithTheMarkerFile) {
  // The fixture has already written the marker, so it is removed before the first form opens.
  std::filesystem::remove(neighbours.folder.Path() / "compare.ok");
  auto plain = Open();
  EXPECT_TRUE(plain->CompareTagStudyButton->isHidden());
  EXPECT_TRUE(plain->ViewLastCompareResultsButton->isHidden());
  neighbours.folder.Write("compare.ok", "compare\r\n");
  auto form = Open();
  EXPECT_FALSE(form->CompareTagStudyButton->isHidden());
  EXPECT_FALSE(form->ViewLastCompareResultsButton->isHidden());
  // The marker makes this button visible, but it stays disabled until a comparison has found
  // differences.
  EXPECT_FALSE(form->ViewLastCompareResultsButton->isEnabled());
}

TEST_P(CompareTagged, EqualMissingAndDifferingExecutionsAreReportedAndOnlyTheDifferingOneStaysOpen) {
  // One execution for each outcome: number 1 has equal results, number 2 has no 4.22 file, and
  // number 3 reads 86.0 against 85.0.
  StoreCurrentAndEarlier("S1", 1, "Cable 1, 85.0", "Cable 1, 85.0");
  StoreCurrentAndEarlier("S1", 2, "Cable 1, 85.0", nullptr);
  StoreCurrentAndEarlier("S1", 3, "Cable 1, 86.0", "Cable 1, 85.0");
  auto form = Open();
  SwitchTagMode(*form, true);
  // Positions count from zero, so 0 to 2 tag executions 1 to 3 of the first study.
  for (int e = 0; e < 3; ++e) Click(*form, Execution(*form, 0, e));
  QStringList shownEntries;
  RunCompare(*form, [&](TViewDiffForm& viewer) { shownEntries = Entries(viewer); });

  ASSERT_EQ(commands.created.size(), 3u);
  EXPECT_FALSE(WindowOpen(0));
  EXPECT_FALSE(WindowOpen(1));
  ASSERT_TRUE(WindowOpen(2));
  EXPECT_EQ(viewerShown, 1);
  EXPECT_EQ(shownEntries, QStringList({"Alpha", "  Exec. 3 - Alpha run 3 ( 1 diff. found into <Steady state report> )"}));
  EXPECT_TRUE(form->ViewLastCompareResultsButton->isEnabled());
  EXPECT_EQ(MessageTexts(), QStringList());

  const std::string report = StatusReport();
  const std::string folder = neighbours.FolderText().toStdString() + "/";
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // report begins with the title.
  EXPECT_EQ(report.rfind(std::string(30, ' ') + "Report of all tagged executions beeing compared\r\n", 0), 0u);
  EXPECT_NE(report.find("  - The compare result file '" + folder + "sS1_e2_422.out' not exists.\r\n\r\n"
                        "Status: No compare has been done, execution has been closed.\r\n"),
            std::string::npos);
  EXPECT_NE(report.find("Status: Compare successful, execution stay opened because some differences has been found."),
            std::string::npos);
  // The equal and the differing execution make up the 2 compared. Execution 2 is counted apart as
  // not comparable, and only the differing window stays open.
  const std::string summary =
      "Total of executions compare with no differences in results: 1\r\n"
      "Total of executions compare with differences in results: 1  <<=== Take a look on those executions\r\n"
      "Total of executions compare: 2\r\n\r\n"
      "Total of executions that calculation has failed: 0\r\n"
      "Total of executions cannot be compared: 1\r\n\r\n"
      "Total of executions stay opened: 1\r\n\r\n"
      "Status:  There's some execution results compare between version " +
      core::GetVersionString().toStdString() + " and 4.22 contained differences.\r\n\r\n";
  // A report shorter than the summary would make the unsigned subtraction below wrap round and
  // substr throw, so the test stops here instead.
  ASSERT_GE(report.size(), summary.size());
  EXPECT_EQ(report.substr(report.size() - summary.size()), summary);
  // Only the differing execution's lines are in the differences report.
  const std::string differences =
      neighbours.folder.Read("diff" + std::to_string(core::GetVersionNumber()) + "vs422.rep");
  EXPECT_NE(differences.find("Exec. no: 3"), std::string::npos);
  EXPECT_EQ(differences.find("Exec. no: 1"), std::string::npos);
}

TEST_P(CompareTagged, AllEqualClosesEveryWindowAndOpensTheStatusReport) {
  StoreCurrentAndEarlier("S1", 1, "Cable 1, 85.0", "Cable 1, 85.0");
  StoreCurrentAndEarlier("S2", 3, "Cable 1, 70.0", "Cable 1, 70.0");
  auto form = Open();
  SwitchTagMode(*form, true);
  // Positions (0, 0) and (1, 2) are execution 1 of S1 and execution 3 of S2, the two with stored
  // files.
  Click(*form, Execution(*form, 0, 0));
  Click(*form, Execution(*form, 1, 2));
  RunCompare(*form);
  ASSERT_EQ(commands.created.size(), 2u);
  EXPECT_FALSE(WindowOpen(0));
  EXPECT_FALSE(WindowOpen(1));
  EXPECT_EQ(viewerShown, 0);
  EXPECT_EQ(MessageTexts(), QStringList("No difference encountered between output results of version " +
                                         core::GetVersionString() + " versus 4.22."));
  EXPECT_FALSE(form->ViewLastCompareResultsButton->isEnabled());
  EXPECT_EQ(form->LastCompareViewer, nullptr);
  // A single line shows that the report path reached the viewer as one argument.
  EXPECT_EQ(ViewerArguments("notepad"), StatusReportPath().string() + "\n");
  EXPECT_NE(StatusReport().find("Status:  All execution results compare between version "), std::string::npos);
}

TEST_P(CompareTagged, NothingTaggedOrOnlyOpenTaggedExecutions) {
  auto form = Open();
  SwitchTagMode(*form, true);
  RunCompare(*form);
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1292});
  // Cleared so that the count of zero below speaks of the second run alone.
  messages.Clear();
  Click(*form, Execution(*form, 0, 0));
  // Only the tree image marks this execution as open; no window exists. The comparison passes over
  // it without a message, a new window or a status report, yet leaves a viewer with no entries.
  TNavigatorForm::SetImageIndex(Execution(*form, 0, 0), kExecutionOpenImage);
  RunCompare(*form);
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_TRUE(commands.created.empty());
  EXPECT_FALSE(std::filesystem::exists(StatusReportPath()));
  ASSERT_NE(form->LastCompareViewer, nullptr);
  EXPECT_EQ(form->LastCompareViewer->EntryCount(), 0);
}

TEST_P(CompareTagged, ACalculationThatWritesNoResultFileCountsAsFailedAndItsWindowStaysOpen) {
  // Only the 4.22 result is stored, so the current one has to be calculated first, and that
  // calculation leaves no result file here.
  StoreResult("S1", 1, "422", "Cable 1, 85.0");
  auto form = Open();
  SwitchTagMode(*form, true);
  Click(*form, Execution(*form, 0, 0));
  RunCompare(*form);
  ASSERT_TRUE(WindowOpen(0));
  const std::string report = StatusReport();
  EXPECT_NE(report.find("  - The calculation has been done first to create the result file\r\n"), std::string::npos);
  EXPECT_NE(report.find("  - The calculation has failed! Verify the error report comes with the execution form"),
            std::string::npos);
  // The one execution appears in both the failed and the not comparable totals, and its window
  // stays open with the error report.
  EXPECT_NE(report.find("Total of executions that calculation has failed: 1\r\n"
                        "Total of executions cannot be compared: 1\r\n\r\n"
                        "Total of executions stay opened: 1\r\n\r\n"
                        "Status:  No execution results has been compared at all."),
            std::string::npos);
}

TEST_P(CompareTagged, ViewerFollowsSelectionsAndItsWindowsClosing) {
  StoreCurrentAndEarlier("S1", 3, "Cable 1, 86.0", "Cable 1, 85.0");
  StoreCurrentAndEarlier("S2", 1, "Cable 1, 71.0", "Cable 1, 70.0");
  auto form = Open();
  SwitchTagMode(*form, true);
  Click(*form, Execution(*form, 0, 2));
  Click(*form, Execution(*form, 1, 0));
  RunCompare(*form);
  ASSERT_TRUE(WindowOpen(0));
  ASSERT_TRUE(WindowOpen(1));
  // This reference is good only until the form releases the viewer at the end of the test, so
  // later checks go through LastCompareViewer.
  TViewDiffForm& viewer = *form->LastCompareViewer;
  // Two studies with one differing execution each give four entries.
  ASSERT_EQ(viewer.EntryCount(), 4);

  // A study entry clears the lines; an execution entry shows them and restores its window.
  execwindow::TExecutionForm& first = *commands.windows[0];
  // Minimized first, so that selecting the execution entry has something to restore.
  first.showMinimized();
  QTreeWidgetItem* study = viewer.StudyTreeView->topLevelItem(0);
  viewer.StudyTreeView->setCurrentItem(study->child(0));
  EXPECT_TRUE(viewer.Memo->toPlainText().contains("Exec. no: 3"));
  EXPECT_FALSE(first.isMinimized());
  first.showMinimized();
  viewer.StudyTreeView->setCurrentItem(study);
  EXPECT_TRUE(viewer.Memo->toPlainText().isEmpty());
  EXPECT_TRUE(first.isMinimized());

  // The popup offers the kind of report that differs.
  viewer.StudyTreeViewPopupMenuPopup();
  // The menu items are set when the popup opens, so the handler is called again after each change
  // of selection.
  EXPECT_FALSE(viewer.VisualizeDifferencesSteadyStateReport->isEnabled());
  viewer.StudyTreeView->setCurrentItem(study->child(0));
  viewer.StudyTreeViewPopupMenuPopup();
  EXPECT_TRUE(viewer.VisualizeDifferencesSteadyStateReport->isEnabled());
  EXPECT_FALSE(viewer.VisualizeDifferencesforTransientReport->isEnabled());
  viewer.VisualizeDifferencesSteadyStateReport->trigger();
  const std::string work = ProgramFolder().string() + "/";
  // Two lines mean two arguments, the current result before the earlier one, both from the work
  // folder.
  EXPECT_EQ(ViewerArguments("vdiff32"), work + "sstate.tab\n" + work + "sstate.cmp\n");

  // Closing the only execution of a study takes the study entry too.
  commands.FreeExecutionWindow(first);
  EXPECT_EQ(Entries(viewer), QStringList({"Beta", "  Exec. 1 - Beta run 1 ( 1 diff. found into <Steady state report> )"}));
  // Closing an unrelated window now releases the viewer.
  form->StudyTreeView->setCurrentItem(Execution(*form, 1, 1));
  // Beta's execution 2 took no part in the comparison. Its window gets number 2 because the freed
  // first window keeps its place. Beta's compared window is still open when the viewer is
  // released.
  form->EditStudyButtonClick();
  ASSERT_TRUE(WindowOpen(2));
  commands.FreeExecutionWindow(*commands.windows[2]);
  EXPECT_EQ(form->LastCompareViewer, nullptr);
  EXPECT_FALSE(form->ViewLastCompareResultsButton->isEnabled());
}

// The name function returns the same text for every value, so a second engine here would also need
// a name of its own, as test names must be unique.
INSTANTIATE_TEST_SUITE_P(Engines, CompareTagged, ::testing::Values(tables::XBaseKind),
                         [](const ::testing::TestParamInfo<int>&) { return std::string("XBase"); });

}  // namespace
}  // namespace velcor::navigator
