#include "velcor/execution/ui/compare_form.h"

#include <QComboBox>
#include <QShowEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/quality_extracts.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/text_files.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/ui/outside_viewer.h"
#include "velcor/execution/ui/quality_windows_host.h"

namespace velcor::execution {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

QString CurrentVersionNumber() { return QString::number(core::GetVersionNumber()); }

bool DeleteIfExists(const QString& name) {
  return !core::FileExists(name) || platform::os::DeleteFile(platform::os::NativePath(name.toStdString()));
}

// The second line of the comparison output, without its line end and trailing blanks.
QString SecondLine(QFile& file) {
  file.readLine();
  QString line = QString::fromLatin1(file.readLine());
  while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  return line;
}

bool AskOverwrite(const QString& name) {
  return platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNoCancel,
                                       "File '" + name + "' already exists! Overwrite it?") ==
         platform::ui::IdYes;
}

}  // namespace

TCompareForm::TCompareForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Compare output results ");

  VersionListCB = new QComboBox(this);
  VersionLabel = new QLabel("Compare current results with version number:", this);
  Label2 = new QLabel("Enter the file name that will report differences detected:", this);
  DiffReportFileNameEdit = new QLineEdit(this);
  DefaultDiffButton = new QPushButton("<< Default", this);
  StatusReportFileNameLabel =
      new QLabel("Enter the file name that will report all executions status after comparison:", this);
  StatusReportFileNameEdit = new QLineEdit(this);
  DefaultStatusButton = new QPushButton("<< Default", this);
  GoButton = new QPushButton("&Go", this);
  CloseButton = new QPushButton("&Close", this);
  SteadyStateButton = new QPushButton("View diff. SState", this);
  TransButton = new QPushButton("View diff. Transient", this);
  Timer = new QTimer(this);
  Timer->setInterval(500);

  auto* grid = new QGridLayout(this);
  grid->addWidget(VersionLabel, 0, 0);
  grid->addWidget(VersionListCB, 0, 1);
  grid->addWidget(Label2, 1, 0, 1, 2);
  grid->addWidget(DiffReportFileNameEdit, 2, 0);
  grid->addWidget(DefaultDiffButton, 2, 1);
  grid->addWidget(StatusReportFileNameLabel, 3, 0, 1, 2);
  grid->addWidget(StatusReportFileNameEdit, 4, 0);
  grid->addWidget(DefaultStatusButton, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SteadyStateButton);
  buttons->addWidget(TransButton);
  buttons->addStretch();
  buttons->addWidget(GoButton);
  buttons->addWidget(CloseButton);
  grid->addLayout(buttons, 5, 0, 1, 2);
  DiffReportFileNameEdit->setMinimumWidth(360);
  // Wide enough for the longest version text, such as "4.2 rev. 12".
  VersionListCB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  VersionListCB->setMinimumContentsLength(12);

  connect(GoButton, &QPushButton::clicked, this, &TCompareForm::GoButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TCompareForm::CloseButtonClick);
  connect(SteadyStateButton, &QPushButton::clicked, this, &TCompareForm::SteadyStateButtonClick);
  connect(TransButton, &QPushButton::clicked, this, &TCompareForm::TransButtonClick);
  connect(DefaultDiffButton, &QPushButton::clicked, this, &TCompareForm::DefaultDiffButtonClick);
  connect(DefaultStatusButton, &QPushButton::clicked, this, &TCompareForm::DefaultStatusButtonClick);
  connect(VersionListCB, &QComboBox::activated, this, &TCompareForm::VersionListCBChange);
  connect(Timer, &QTimer::timeout, this, &TCompareForm::TimerTimer);
  FormCreate();
}

void TCompareForm::FormCreate() {
  multiExecution_ = false;
  SteadyStateButton->setVisible(false);
  TransButton->setVisible(false);
}

void TCompareForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TCompareForm::FormShow() {
  const QStringList& versions = core::ComparisonVersions;
  if (Tag == 1) {
    if (VersionListCB->count() == 0) VersionListCB->addItems(versions);
  } else if (Tag == 2) {
    if (!versions.isEmpty()) VersionListCB->addItem(versions.first());
  } else if (VersionListCB->count() == 0) {
    VersionListCB->addItems(versions.mid(1));
  }
  VersionListCB->setCurrentIndex(VersionListCB->count() > 0 ? 0 : -1);

  if (multiExecution_) {
    DiffReportFileNameEdit->setText(ReportName("diff"));
    StatusReportFileNameEdit->setText(ReportName("status"));
  } else {
    DiffReportFileNameEdit->setText(DataFolder() + "diff.rep");
    StatusReportFileNameLabel->setVisible(false);
    StatusReportFileNameEdit->setVisible(false);
    DefaultStatusButton->setVisible(false);
  }
}

QString TCompareForm::DataFolder() const { return core::AddTrailingBackslash(QualityWindowsHostService()->DataFolder()); }

QString TCompareForm::SelectedVersion() const { return VersionListCB->currentText(); }

QString TCompareForm::ReportName(const QString& kind) const {
  return DataFolder() + kind + CurrentVersionNumber() + "vs" + core::RemoveDecimalPoint(SelectedVersion()) + ".rep";
}

void TCompareForm::VersionListCBChange() {
  if (!multiExecution_) return;
  DiffReportFileNameEdit->setText(ReportName("diff"));
  StatusReportFileNameEdit->setText(ReportName("status"));
}

void TCompareForm::DefaultDiffButtonClick() { DiffReportFileNameEdit->setText(ReportName("diff")); }

void TCompareForm::DefaultStatusButtonClick() { StatusReportFileNameEdit->setText(ReportName("status")); }

void TCompareForm::SettleWorkFolder() { workFolder_ = DeckFolder(QualityWindowsHostService()->CurrentUserId()); }

void TCompareForm::GoButtonClick() {
  SettleWorkFolder();
  const QString diffReport = DiffReportFileNameEdit->text().trimmed();
  const QString statusReport = StatusReportFileNameEdit->text().trimmed();
  QLineEdit* invalid = nullptr;
  if (diffReport.isEmpty())
    invalid = DiffReportFileNameEdit;
  else if (statusReport.isEmpty() && StatusReportFileNameEdit->isVisibleTo(this))
    invalid = StatusReportFileNameEdit;
  if (invalid) {
    platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok,
                                  "Invalid report file name! Enter one please...");
    invalid->setFocus();
    return;
  }
  if (core::FileExists(diffReport) && !AskOverwrite(diffReport)) return;

  if (multiExecution_) {
    if (core::FileExists(statusReport) && !AskOverwrite(statusReport)) return;
    accept();
    return;
  }
  DeleteIfExists(diffReport);
  CompareWithVersion(hint_, QString());
}

void TCompareForm::CloseButtonClick() { reject(); }

int TCompareForm::CompareWithVersion(const QString& prefix, const QString& storedFile) {
  const QString number = CurrentVersionNumber();
  const QString selected = SelectedVersion();
  if (selected != core::GetVersionString() || !storedFile.isEmpty()) {
    if (core::FileExists(prefix + number + ".tmp"))
      fileA_ = prefix + number + ".tmp";
    else if (prefix.contains(".out"))
      fileA_ = prefix;
    else
      fileA_ = prefix + number + ".out";
    fileB_ = storedFile.isEmpty() ? prefix + core::RemoveDecimalPoint(selected) + ".out" : storedFile;
  } else {
    fileA_ = prefix + number + ".tmp";
    fileB_ = prefix + number + ".out";
  }
  if (!core::FileExists(fileA_) || !core::FileExists(fileB_)) return -1;
  // An empty result file is an extract that failed: compared, it would agree with any other empty one.
  for (const QString& file : {fileA_, fileB_}) {
    if (core::HoldsQaSections(file)) continue;
    if (!multiExecution_)
      platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                    "The result file '" + file + "' holds no results: its extract failed.");
    return -1;
  }

  if (workFolder_.isEmpty()) SettleWorkFolder();
  DeleteIfExists(workFolder_ + "fc.dif");
  comparison_ = platform::os::Process();
  comparison_.SetOutputFile("fc.dif");
  const platform::os::ProcessStart start{(core::ProgramFolder() + "fc").toStdString(),
                                         {platform::os::NativePath(fileA_.toStdString()),
                                          platform::os::NativePath(fileB_.toStdString())},
                                         workFolder_.toStdString(),
                                         true};
  if (!multiExecution_) Timer->start();
  if (!comparison_.Start(start)) {
    Timer->stop();
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  "The file comparison program \"fc\" cannot be started.");
    return -1;
  }
  comparisonDeadline_ = std::chrono::steady_clock::now() + comparisonTimeout_;
  if (!multiExecution_) return 0;

  if (!comparison_.Wait(comparisonTimeout_)) {
    comparison_.Stop();
    return -1;
  }
  TimerTimer();
  return noDifference_ ? 0 : 1;
}

bool TCompareForm::ComparisonHasEnded() {
  if (!comparison_.IsRunning()) return true;
  if (std::chrono::steady_clock::now() < comparisonDeadline_) return false;
  comparison_.Stop();
  Timer->stop();
  platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                "The file comparison did not end within its time limit and was stopped.");
  return false;
}

void TCompareForm::TimerTimer() {
  if (!ComparisonHasEnded() || !core::FileExists(workFolder_ + "fc.dif")) return;
  Timer->stop();
  ReadComparison();
}

void TCompareForm::ReadComparison() {
  QFile output;
  if (!core::WaitOpenTextFile(output, workFolder_ + "fc.dif", true)) return;
  const QString line = SecondLine(output);
  output.close();

  const QString diffReport = DiffReportFileNameEdit->text().trimmed();
  ComparedExecutionWindow* window = nullptr;
  differences_ = 0;
  noDifference_ = line.contains("no diff");
  if (!noDifference_) {
    window = QualityWindowsHostService()->ActiveExecutionWindow();
    differences_ = window ? window->WriteDifferenceReport(diffReport, fileA_, fileB_, multiExecution_) : 0;
    noDifference_ = differences_ <= 0;
  }
  if (multiExecution_) return;

  if (!noDifference_) {
    StartOutsideViewer("notepad.exe", {diffReport});
    SteadyStateButton->setVisible(window->SteadyStateDifferences() > 0);
    TransButton->setVisible(window->TransientDifferences() > 0);
    return;
  }
  const QString current = core::GetVersionString();
  const QString selected = SelectedVersion();
  platform::ui::ShowMessageText(
      MessageKind::Information, MessageButtons::Ok,
      selected != current ? "No difference encountered between output results of version " + current + " versus " +
                                selected + "."
                          : "No difference encountered between output results of version " + current +
                                " versus last calculation done.");
}

void TCompareForm::SteadyStateButtonClick() {
  StartOutsideViewer("vdiff32.exe", {workFolder_ + "sstate.tab", workFolder_ + "sstate.cmp"});
}

void TCompareForm::TransButtonClick() {
  StartOutsideViewer("vdiff32.exe", {workFolder_ + "trans.tab", workFolder_ + "transtab.cmp"});
}

}  // namespace velcor::execution
