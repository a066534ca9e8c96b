/*
 * Runs TCompareForm on small real files and checks which two it picks, what it reports and which
 * buttons it shows. In single mode a test presses Go and TimerTimer sees the comparison end; in
 * multi-execution mode CompareWithVersion waits itself and returns the number of differences, or
 * -1 when a file is missing or the comparison is stopped. The numbers come from
 * ExecutionWindowStandIn, not from the text of the files. SetUp changes the program folder and
 * version list shared by the whole program, and TearDown puts both back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"
#include "velcor/execution/ui/compare_form.h"
#include "velcor/execution/ui/tests/quality_windows_stand_ins.h"

namespace velcor::execution {
namespace {

using namespace std::chrono_literals;
using platform::ui::MessageAnswerer;
using quality_test::ExecutionWindowStandIn;
using quality_test::HostStandIn;
using velcor::testing::TempFolder;

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// A program folder with the comparison program and a text viewer that records
// its arguments, a data folder, and the files of one execution.
class CompareFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old values have to be saved before the lines below replace them, or TearDown would
    // restore the test's own.
    savedFolder_ = core::ProgramFolder();
    savedVersions_ = core::ComparisonVersions;
    std::filesystem::create_symlink(velcor::testing::ProgramPath("fc"), program_ / "fc");
    // The script writes beside itself, so the file is found whatever folder it is started in. Each
    // argument ends in "|", which keeps a path with blanks recognisable as one argument.
    program_.Write("notepad", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/notepad.args\"\n");
    std::filesystem::permissions(program_ / "notepad", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    core::SetProgramFolder(Text(program_.Path()) + "/");
    core::ComparisonVersions = {core::GetVersionString(), "4.22", "4.20"};
    host_.dataFolder = Text(data_.Path());
    host_.active = &window_;
  }
  void TearDown() override {
    core::SetProgramFolder(savedFolder_);
    core::ComparisonVersions = savedVersions_;
  }

  QString Prefix() const { return Text(data_ / "STUDY1_"); }
  QString Number() const { return QString::number(core::GetVersionNumber()); }

  // Shows the window and lets the timer see the end of the comparison.
  void RunSingle(TCompareForm& form, int versionIndex) {
    form.show();
    // What the index means depends on Tag: with 1 the list begins with the current version, so 0
    // selects that; without it the list begins with 4.22.
    form.VersionListCB->setCurrentIndex(versionIndex);
    form.SetHint(Prefix());
    form.GoButton->click();
    // TimerTimer is called directly because no event loop turns here; 400 passes of 10 ms allow
    // about 4 seconds.
    for (int tick = 0; tick < 400 && form.Timer->isActive(); ++tick) {
      std::this_thread::sleep_for(10ms);
      form.TimerTimer();
    }
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_FALSE(form.Timer->isActive());
  }

  TempFolder program_;
  TempFolder data_;
  HostStandIn host_;
  ExecutionWindowStandIn window_;
  MessageAnswerer boxes_;
  QString savedFolder_;
  QStringList savedVersions_;
};

TEST_F(CompareFormTest, CurrentVersionComparesTheNewResultsWithTheLastOnesAndReportsNoDifference) {
  // The two files differ only in their line ends, which do not count as a difference. So the old
  // report is removed and the window is not asked to write a new one.
  data_.Write("STUDY1_" + Number().toStdString() + ".tmp", "*[AMPRES.TXT]\r\n1,850\r\n");
  data_.Write("STUDY1_" + Number().toStdString() + ".out", "*[AMPRES.TXT]\n1,850\n");
  data_.Write("diff.rep", "old report");
  TCompareForm form;
  form.Tag = 1;
  RunSingle(form, 0);
  EXPECT_EQ(form.CurrentFile(), Prefix() + Number() + ".tmp");
  EXPECT_EQ(form.EarlierFile(), Prefix() + Number() + ".out");
  EXPECT_TRUE(form.NoDifference());
  EXPECT_TRUE(window_.reports.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(data_ / "diff.rep"));
  EXPECT_EQ(boxes_.Last().text, "No difference encountered between output results of version " +
                                    core::GetVersionString() + " versus last calculation done.");
}

TEST_F(CompareFormTest, DifferencesAreReportedAndShownWithTheViewerButtonsOfTheirKind) {
  data_.Write("STUDY1_" + Number().toStdString() + ".tmp", "*[AMPRES.TXT]\n1,851\n");
  data_.Write("STUDY1_422.out", "*[AMPRES.TXT]\n1,850\n");
  // Both differences are transient, so the steady-state count stays 0 and its button stays hidden.
  window_.differences = 2;
  window_.transientDifferences = 2;
  TCompareForm form;
  RunSingle(form, 0);
  ASSERT_EQ(form.VersionListCB->currentText(), "4.22");
  const QString report = Text(data_ / "diff.rep");
  // The entry has no "|append" at its end: a single comparison starts its report afresh.
  EXPECT_EQ(window_.reports, QStringList({report + "|" + Prefix() + Number() + ".tmp|" + Prefix() + "422.out"}));
  EXPECT_FALSE(form.NoDifference());
  EXPECT_FALSE(form.SteadyStateButton->isVisible());
  EXPECT_TRUE(form.TransButton->isVisible());
  // The viewer is a program of its own: on a loaded machine it may take seconds to start,
  // and its file exists, empty, before it is written.
  const auto written = [this] {
    // On failure file_size returns the largest possible value, which is above 0, so the error code
    // has to be looked at as well.
    std::error_code error;
    return std::filesystem::file_size(program_ / "notepad.args", error) > 0 && !error;
  };
  for (int wait = 0; wait < 1000 && !written(); ++wait) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(program_.Read("notepad.args"), report.toStdString() + "|");
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(CompareFormTest, FileChoiceAndMissingFiles) {
  TCompareForm form;
  form.show();
  form.VersionListCB->setCurrentIndex(0);  // 4.22

  // A prefix naming an ".out" file is the current file when no ".tmp" exists.
  data_.Write("STORED.out", "*[AMPRES.TXT]\na\n");
  data_.Write("OLD.out", "*[AMPRES.TXT]\na\n");
  form.SetMultiExecutionMode();
  // Both names are complete paths here, so the version selected in the list plays no part.
  EXPECT_EQ(form.CompareWithVersion(Text(data_ / "STORED.out"), Text(data_ / "OLD.out")), 0);
  EXPECT_EQ(form.CurrentFile(), Text(data_ / "STORED.out"));
  EXPECT_EQ(form.EarlierFile(), Text(data_ / "OLD.out"));

  // A missing file starts nothing.
  std::filesystem::remove(program_ / "fc.dif");
  // No file with this prefix was written. The empty second name leaves the earlier file to be
  // derived from the selected version.
  EXPECT_EQ(form.CompareWithVersion(Prefix(), QString()), -1);
  EXPECT_FALSE(std::filesystem::exists(program_ / "fc.dif"));
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(CompareFormTest, MultiExecutionModeProposesReportsAndCountsDifferences) {
  TCompareForm form;
  form.SetMultiExecutionMode();
  form.show();
  EXPECT_EQ(form.VersionListCB->currentText(), "4.22");
  // The proposed names join the current version number and the chosen version without its point,
  // so 4.22 becomes "vs422".
  EXPECT_EQ(form.DiffReportFileNameEdit->text(), Text(data_ / ("diff" + Number().toStdString() + "vs422.rep")));
  EXPECT_EQ(form.StatusReportFileNameEdit->text(), Text(data_ / ("status" + Number().toStdString() + "vs422.rep")));
  EXPECT_TRUE(form.StatusReportFileNameEdit->isVisible());
  form.VersionListCB->setCurrentIndex(1);
  // The test calls the change handler itself, so the new proposal does not depend on how the list
  // reports a change made by code.
  form.VersionListCBChange();
  EXPECT_EQ(form.DiffReportFileNameEdit->text(), Text(data_ / ("diff" + Number().toStdString() + "vs420.rep")));

  data_.Write("STUDY1_" + Number().toStdString() + ".tmp", "*[AMPRES.TXT]\n1,851\n");
  data_.Write("STUDY1_420.out", "*[AMPRES.TXT]\n1,850\n");
  window_.differences = 1;
  EXPECT_EQ(form.CompareWithVersion(Prefix(), QString()), 1);
  EXPECT_EQ(form.DifferenceCount(), 1);
  // Each execution's differences go after those of the executions before it.
  ASSERT_EQ(window_.reports.size(), 1);
  EXPECT_TRUE(window_.reports.front().endsWith("|append"));
  // The files still differ, 1,851 against 1,850, yet the next call gives 0: the result is what the
  // execution window counted.
  window_.differences = 0;
  EXPECT_EQ(form.CompareWithVersion(Prefix(), QString()), 0);
  EXPECT_FALSE(form.Timer->isActive());
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(CompareFormTest, GoRefusesEmptyNamesAndKeepsAReportTheUserWillNotOverwrite) {
  TCompareForm form;
  form.SetMultiExecutionMode();
  form.show();
  // A name of blanks counts as empty.
  form.StatusReportFileNameEdit->setText("  ");
  form.GoButton->click();
  EXPECT_EQ(boxes_.Last().text, "Invalid report file name! Enter one please...");
  EXPECT_EQ(form.result(), 0);

  data_.Write("mine.rep", "keep");
  form.DiffReportFileNameEdit->setText(Text(data_ / "mine.rep"));
  // Brings back a usable status name; otherwise the next Go would be refused again before it could
  // ask about overwriting.
  form.DefaultStatusButtonClick();
  // The answer has to be set before the click, because the question is asked and answered within
  // it.
  boxes_.Answer(platform::ui::IdNo);
  form.GoButton->click();
  EXPECT_EQ(boxes_.Last().text, "File '" + Text(data_ / "mine.rep") + "' already exists! Overwrite it?");
  EXPECT_EQ(form.result(), 0);
  boxes_.Answer(platform::ui::IdYes);
  form.GoButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Accepting only closes the window: the report the user agreed to overwrite is not touched yet.
  EXPECT_EQ(data_.Read("mine.rep"), "keep");
}

TEST_F(CompareFormTest, AComparisonThatNeverEndsIsStopped) {
  // The link has to be removed before the script is written, since writing through it would change
  // the real comparison program.
  std::filesystem::remove(program_ / "fc");
  program_.Write("fc", "#!/bin/sh\nsleep 30\n");
  std::filesystem::permissions(program_ / "fc", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  data_.Write("A.out", "*[AMPRES.TXT]\na\n");
  data_.Write("B.out", "*[AMPRES.TXT]\na\n");
  TCompareForm form;
  form.SetComparisonTimeout(100ms);
  form.SetMultiExecutionMode();
  form.show();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(form.CompareWithVersion(Text(data_ / "A.out"), Text(data_ / "B.out")), -1);
  // The bound lies far above the 100 ms limit, to allow for a slow machine, and far below the
  // script's 30 seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// The version list shows a whole version text such as the single-study
// edition's "4.2 rev. 3", not cut off by the buttons' column.
TEST_F(CompareFormTest, TheVersionListShowsAWholeVersionText) {
  core::ComparisonVersions = {"2.25", "4.2 rev. 3", "4.2 rev. 12"};
  TCompareForm form;
  form.Tag = 1;
  form.show();
  // Lets pending layout work finish, so that the list has its final width when it is measured.
  QApplication::processEvents();
  QComboBox& list = *form.VersionListCB;
  QStyleOptionComboBox option;
  option.initFrom(&list);
  // The style places the text field differently in an editable list, so the option has to match
  // the real one.
  option.editable = list.isEditable();
  // This is the room for the text alone, without the frame and the arrow, which the width of the
  // whole list would include.
  const QRect text = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
  for (int i = 0; i < list.count(); ++i)
    EXPECT_GE(text.width(), list.fontMetrics().horizontalAdvance(list.itemText(i))) << list.itemText(i).toStdString();
}

}  // namespace
}  // namespace velcor::execution
