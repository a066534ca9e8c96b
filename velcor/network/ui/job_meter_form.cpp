/*
 * Carries one job from show to result. ShowModal resets the state through FormActivate and enters
 * the modal loop; a one-second timer then calls Timer1Timer, which advances the clock and either
 * polls the command row or hands the tick to the subclass's local run. Endings go through Finish,
 * which stores the result in outcome_ and leaves the loop. Several paths release the timer, wait
 * cursor and SQL switches, so each release can be repeated without harm. The command id must be
 * set before a show, since activation does not touch it.
 */
#include "velcor/network/ui/job_meter_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "platform/ui/message_service.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "velcor/tables/sql_state.h"

namespace velcor::network {
namespace {

constexpr int kMeterWidth = 420;
constexpr int kMeterHeight = 110;
constexpr int kNoticeSpacing = 6;

}  // namespace

// The switches are shared state and the destructor sets both to true, not to their earlier values,
// so the lifetimes of two guards must not overlap.
SqlSwitchesOff::SqlSwitchesOff() {
  tables::SharedSqlState().ShowSQLErrors = false;
  tables::SharedSqlState().ReconnectOnError = false;
}

SqlSwitchesOff::~SqlSwitchesOff() {
  tables::SharedSqlState().ShowSQLErrors = true;
  tables::SharedSqlState().ReconnectOnError = true;
}

// Hours never wrap into days: 100, 5 and 42 give "100:05:42".
QString ElapsedText(int hours, int minutes, int seconds) {
  const auto part = [](int value) { return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value); };
  return part(hours) + QLatin1Char(':') + part(minutes) + QLatin1Char(':') + part(seconds);
}

TJobMeterForm::TJobMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent)
    : QDialog(parent), engine_(std::move(engine)) {
  // A title but no buttons in it: Stop, Minimize and the poll are the only ways out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(kMeterWidth, kMeterHeight);
  auto* layout = new QVBoxLayout(this);
  auto* timeRow = new QHBoxLayout;
  TimeStaticLabel = new QLabel(QStringLiteral("Time:"), this);
  ShowTimeLabel = new QLabel(QStringLiteral("00:00:00"), this);
  ShowTimeLabel->setObjectName(QStringLiteral("ShowTimeLabel"));
  timeRow->addWidget(TimeStaticLabel);
  timeRow->addWidget(ShowTimeLabel);
  timeRow->addStretch();
  layout->addLayout(timeRow);
  NoSolverLabel = new QLabel(kNoSolverNotice, this);
  NoSolverLabel->setObjectName(QStringLiteral("NoSolverLabel"));
  NoSolverLabel->setWordWrap(true);
  // An explicit hide makes isHidden() true from the start, which is the state ShowNoSolverNotice
  // compares with.
  NoSolverLabel->hide();
  layout->addWidget(NoSolverLabel);
  layout->addStretch();
  ButtonRow = new QWidget(this);
  auto* buttons = new QHBoxLayout(ButtonRow);
  buttons->setContentsMargins(0, 0, 0, 0);
  CancelButton = new QPushButton(QStringLiteral("&Stop"), ButtonRow);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  MinimizeAppButton = new QPushButton(QStringLiteral("&Minimize"), ButtonRow);
  MinimizeAppButton->setObjectName(QStringLiteral("MinimizeAppButton"));
  buttons->addStretch();
  buttons->addWidget(CancelButton);
  buttons->addWidget(MinimizeAppButton);
  buttons->addStretch();
  layout->addWidget(ButtonRow);
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  // Nothing may leave a Qt event handler by an exception: a failed tick ends
  // the meter, and ShowModal raises it again once out of the modal loop.
  connect(Timer1, &QTimer::timeout, this, [this] {
    try {
      Timer1Timer();
    } catch (...) {
      failure_ = std::current_exception();
      Finish(2);
    }
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  connect(MinimizeAppButton, &QPushButton::clicked, this, [this] { MinimizeAppButtonClick(); });
}

TJobMeterForm::~TJobMeterForm() {
  if (waitCursor_) QApplication::restoreOverrideCursor();
}

int TJobMeterForm::ShowModal() {
  // The destructor runs on a plain return and also when activation or the rethrow below throws, so
  // the cursor and the switches come back in either case.
  struct EveryWayOut {
    TJobMeterForm& meter;
    ~EveryWayOut() {
      meter.Timer1->stop();
      meter.switchesOff_.reset();
      meter.active_ = false;
      if (meter.waitCursor_) QApplication::restoreOverrideCursor();
      meter.waitCursor_ = false;
    }
  } guard{*this};
  // Centres on the free screen area: with 1920 x 1080 at the origin, (959, 539) minus the meter's
  // own centre (209, 54) puts the corner at (750, 485).
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  outcome_ = 0;
  failure_ = nullptr;
  show();
  FormActivate();
  // Activation can already have finished the job, as when a local engine does not start. Entering
  // exec() then would show the dialog again with no timer running to end it.
  if (outcome_ == 0) exec();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return outcome_;
}

// The error count and message are handed on only after result 1; a stopped or failed show gives a
// default JobEnd.
JobEnd TJobMeterForm::Watch() {
  if (ShowModal() != 1) return {};
  return {true, errorCount_, finalMessage_};
}

void TJobMeterForm::FormActivate() {
  stop_ = false;
  Timer1->setInterval(1000);
  hours_ = minutes_ = seconds_ = 0;
  ShowTimeLabel->setText(QStringLiteral("00:00:00"));
  digits_.clear();
  outcome_ = 0;
  errorCount_ = 0;
  finalMessage_.clear();
  waitingTicks_ = 0;
  ShowNoSolverNotice(false);
  // Set before OnActivate because that call may run Finish, which clears the flag; the test at the
  // end then leaves the timer off.
  active_ = true;
  OnActivate();
  if (minimizeOnStart_) MinimizeAppButtonClick();
  // Qt stacks override cursors, so waitCursor_ keeps one push matched by one pop.
  if (!waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  waitCursor_ = true;
  // emplace destroys a leftover guard before it builds the new one, so the switches end up off
  // even if activation runs twice.
  if (ServerMode()) switchesOff_.emplace();
  update();
  if (active_ && !testsTick_) Timer1->start();
}

void TJobMeterForm::MinimizeAppButtonClick() {
  if (core::VelcorForm) {
    core::VelcorForm->showMinimized();
    core::VelcorForm->HideNavigator();
  }
  showMinimized();
}

// done() comes last because it hides the dialog and releases exec(); by then the result and flags
// are settled for ShowModal to return.
void TJobMeterForm::Finish(int result) {
  Timer1->stop();
  if (waitCursor_) QApplication::restoreOverrideCursor();
  waitCursor_ = false;
  switchesOff_.reset();
  active_ = false;
  outcome_ = result;
  done(result);
}

// Counts ticks instead of reading a clock, so time lost in a slow poll is not caught up. From
// 00:59:59 the next tick carries twice and gives 01:00:00.
void TJobMeterForm::Timer1Timer() {
  if (!active_) return;
  if (++seconds_ == 60) {
    seconds_ = 0;
    if (++minutes_ == 60) {
      minutes_ = 0;
      ++hours_;
    }
  }
  ShowTimeLabel->setText(ElapsedText(hours_, minutes_, seconds_));
  OnClockTick();
  if (PaintsDigits()) {
    QRandomGenerator& random = *QRandomGenerator::global();
    // Bounded: a job of days would otherwise grow the list without end.
    if (digits_.size() > 400) digits_.removeFirst();
    // The size test runs before this push, so the list levels off at 401 digits. Colour values
    // stay below 250000 (0x3D090), which keeps red at 3 or less and leaves shades of green and
    // blue.
    digits_.push_back({QPoint(random.bounded(qMax(1, width())), random.bounded(qMax(1, height()))),
                       QColor::fromRgb(random.bounded(250000)), static_cast<char>('0' + random.bounded(9))});
    update();
  }
  if (ServerMode())
    PollServer();
  else
    OnLocalTick();
}

void TJobMeterForm::PollServer() {
  TDBBaseTableParvoCommand* table = CommandTable();
  if (!table || !table->FindCommand(commandId_)) {
    RowNotFound(table ? table->GetLastError() : QString());
    return;
  }
  const QString status = table->GetStatus();
  // Tested before stop_, so a job that is already done when Stop is pressed still ends with 1 and
  // its results.
  if (status == kCommandDone) {
    // Read before anything else runs: the caller's next step depends on them.
    errorCount_ = table->GetNbErrors();
    if (table->Catalogue() && table->Catalogue()->Find(QStringLiteral("MESSAGE")))
      finalMessage_ = table->GetColumnValue(QStringLiteral("MESSAGE")).toString().trimmed();
    ShowNoSolverNotice(false);
    // Must precede Finish: an override may call showNormal(), which would bring the dialog back on
    // screen after done() had hidden it.
    RestoreOnSuccess();
    Finish(1);
    return;
  }
  if (stop_) {
    StopJob(*table);
    return;
  }
  if (status == kCommandWait) {
    setWindowTitle(WaitingCaption());
    // Counts waiting ticks in a row: the 59th keeps the notice hidden, the 60th shows it, and any
    // other status starts the count again.
    ShowNoSolverNotice(++waitingTicks_ >= kNoSolverSeconds);
  } else {
    waitingTicks_ = 0;
    ShowNoSolverNotice(false);
    ShowProgress(*table);
  }
}

void TJobMeterForm::ShowNoSolverNotice(bool shown) {
  // Returns when the label is already in the wanted state. isHidden() reads the label's own flag,
  // so it also works while the dialog itself is not on screen.
  if (NoSolverLabel->isHidden() != shown) return;
  NoSolverLabel->setVisible(shown);
  // The wrapped text is measured at 420 - 12 = 408 pixels; a text 32 pixels high makes the meter
  // 110 + 32 + 6 = 148 high.
  setFixedHeight(shown ? kMeterHeight + NoSolverLabel->heightForWidth(kMeterWidth - 2 * kNoticeSpacing) + kNoticeSpacing
                       : kMeterHeight);
}

// Until Stop is pressed a failed read only puts the error in the title, and the next tick tries
// again, so a passing failure does not end the job.
void TJobMeterForm::RowNotFound(const QString& error) {
  setWindowTitle(error);
  if (!stop_) return;
  ShowTimeLabel->setText(QStringLiteral("00:00:00"));
  Timer1->stop();
  if (waitCursor_) QApplication::restoreOverrideCursor();
  waitCursor_ = false;
  RestoreOnStop();
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                QStringLiteral("Connection to Oracle failed! Cannot continue..."));
  Finish(2);
}

void TJobMeterForm::StopJob(TDBBaseTableParvoCommand& table) {
  ShowTimeLabel->setText(QStringLiteral("00:00:00"));
  // Off before the message box, whose own event loop would otherwise let further ticks poll the
  // row and enter this method again.
  Timer1->stop();
  if (waitCursor_) QApplication::restoreOverrideCursor();
  waitCursor_ = false;
  CancelCommand(table, commandId_);
  const QString message = StopMessage();
  if (!message.isEmpty())
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok, message);
  RestoreOnStop();
  Finish(2);
}

void TJobMeterForm::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  for (const Digit& digit : digits_) {
    painter.setPen(digit.color);
    painter.drawText(digit.at, QString(QLatin1Char(digit.digit)));
  }
}

// A window manager that draws a close box anyway gets no way around Stop.
void TJobMeterForm::closeEvent(QCloseEvent* event) {
  // Finish clears active_, so a close request is refused only while a job is being watched.
  if (active_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// QDialog turns Escape into reject(), which would leave exec() with outcome_ still 0, neither of
// the results callers test for.
void TJobMeterForm::keyPressEvent(QKeyEvent* event) {
  // No close box, and Escape does not close it either: Stop is the way out.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

}  // namespace velcor::network
