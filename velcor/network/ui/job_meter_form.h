#pragma once
// What the job meters share: a small dialog without title-bar buttons that
// counts the seconds of a job once a second, offers Stop and Minimize, and,
// in server mode, reads the job's command row at each tick until the
// solver marks it "DONE", keeping the row's error count and last message
// for the caller's next step. A job still waiting after a minute is shown
// as taken by no network solver, and the meter waits on until Stop. While a
// server-mode meter is shown the table layer neither shows its error boxes
// nor tries to reconnect.

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QVector>
#include <exception>
#include <functional>
#include <optional>

#include "velcor/network/command_protocol.h"

class QLabel;
class QPushButton;
class QTimer;

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

// Puts the table layer's error boxes and reconnection back on when it goes,
// whichever way a meter ends.
class SqlSwitchesOff {
 public:
  SqlSwitchesOff();
  ~SqlSwitchesOff();
  SqlSwitchesOff(const SqlSwitchesOff&) = delete;
  SqlSwitchesOff& operator=(const SqlSwitchesOff&) = delete;
};

class TJobMeterForm : public QDialog {
  Q_OBJECT
 public:
  // `engine` gives the server engine at each show (none outside the
  // network edition).
  TJobMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent = nullptr);
  ~TJobMeterForm() override;

  void SetCommandId(qint64 id) { commandId_ = id; }
  qint64 CommandId() const { return commandId_; }
  void SetMinimizeOnStart(bool on) { minimizeOnStart_ = on; }

  // Activates, runs the modal loop and ends with every switch back on:
  // 1 (OK) or 2 (Cancel).
  int ShowModal();
  // ShowModal, and how the job ended.
  JobEnd Watch();

  // The parts of a show, public so that tests drive it tick by tick with
  // the timer left off.
  void FormActivate();
  void Timer1Timer();
  void CancelButtonClick() { stop_ = true; }
  void MinimizeAppButtonClick();
  bool IsActive() const { return active_; }
  int Outcome() const { return outcome_; }
  // The NBERRORS and MESSAGE (empty where the table has none) of the row
  // as the solver ended it; 0 and empty until a show ends with OK.
  int ErrorCount() const { return errorCount_; }
  QString FinalMessage() const { return finalMessage_; }
  static void SetTimerSeam(bool testsTick) { testsTick_ = testsTick; }

  QLabel* ShowTimeLabel = nullptr;
  // Shown while a job has waited a minute or more.
  QLabel* NoSolverLabel = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* MinimizeAppButton = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  virtual bool ServerMode() const { return true; }
  virtual bool PaintsDigits() const { return true; }
  // Caption and labels at activation.
  virtual void OnActivate() {}
  virtual void OnClockTick() {}
  virtual void OnLocalTick() {}
  virtual TDBBaseTableParvoCommand* CommandTable() = 0;
  virtual QString WaitingCaption() const = 0;
  virtual void ShowProgress(TDBBaseTableParvoCommand& table) = 0;
  // The box shown after the stop request was written, if any.
  virtual QString StopMessage() const { return {}; }
  virtual void RestoreOnSuccess() {}
  virtual void RestoreOnStop() {}
  // The row could not be read: `error` is the table layer's last error.
  virtual void RowNotFound(const QString& error);

  tables::TDBBaseEngine* Engine() const { return engine_ ? engine_() : nullptr; }
  bool StopPressed() const { return stop_; }
  // Timer off, default cursor, switches on, the result given.
  void Finish(int result);
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  QLabel* TimeStaticLabel = nullptr;
  QWidget* ButtonRow = nullptr;

 private:
  void PollServer();
  void StopJob(TDBBaseTableParvoCommand& table);
  void ShowNoSolverNotice(bool shown);

  struct Digit {
    QPoint at;
    QColor color;
    char digit;
  };

  std::function<tables::TDBBaseEngine*()> engine_;
  qint64 commandId_ = 0;
  bool stop_ = false;
  bool minimizeOnStart_ = false;
  int hours_ = 0, minutes_ = 0, seconds_ = 0;
  bool active_ = false;
  bool waitCursor_ = false;
  int outcome_ = 0;
  int errorCount_ = 0;
  QString finalMessage_;
  int waitingTicks_ = 0;
  std::optional<SqlSwitchesOff> switchesOff_;
  std::exception_ptr failure_;
  QVector<Digit> digits_;
  static inline bool testsTick_ = false;
};

// How long a job may wait before the meter says no solver took it.
inline constexpr int kNoSolverSeconds = 60;
inline const QString kNoSolverNotice = QStringLiteral(
    "No network solver has taken this job for a minute: is one serving this database? The job waits until Stop.");

// "hh:mm:ss", each part with a leading 0 below 10; the hours unbounded.
QString ElapsedText(int hours, int minutes, int seconds);

}  // namespace velcor::network
