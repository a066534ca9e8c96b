#pragma once
// The four job meters: network import and delete, analysis (with its local
// mode that waits for an engine run of the historical-load simulation),
// duct-bank optimisation and database copy. Each is created once and
// reused; a caller sets every value it relies on before each show.

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "velcor/network/ui/job_meter_form.h"

namespace platform::os {
class Process;
}

namespace velcor::network {

class TImportNetworkMeterForm : public TJobMeterForm {
  Q_OBJECT
 public:
  explicit TImportNetworkMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent = nullptr);
  void SelectDeleteMode() { deleteMode_ = true; }
  void SelectImportMode() { deleteMode_ = false; }

  QLabel* BoroughLabel = nullptr;
  QLabel* NetworkLabel = nullptr;

 protected:
  void OnActivate() override;
  TDBBaseTableParvoCommand* CommandTable() override;
  QString WaitingCaption() const override;
  void ShowProgress(TDBBaseTableParvoCommand& table) override;
  QString StopMessage() const override;

 private:
  bool deleteMode_ = false;
};

class TSolveSectionMeterForm : public TJobMeterForm {
  Q_OBJECT
 public:
  explicit TSolveSectionMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent = nullptr);
  ~TSolveSectionMeterForm() override;

  void SetSectionCaption(const QString& caption) { sectionCaption_ = caption; }
  void KeepApplicationMinimized() { keepMinimized_ = true; }
  void RestoreApplicationAtEnd() { keepMinimized_ = false; }
  // Only the dynamic-rating editions poll another table: outside them the
  // analysis table is always polled.
  void SelectAnalysisCommand() { loadEvent_ = false; }
  void SelectLoadEventCommand() { loadEvent_ = true; }
  void SelectSteadyStateEngine() { transientEngine_ = false; }
  void SelectTransientEngine() { transientEngine_ = true; }
  void ResetOverallTime() { overallSeconds_ = 0; }
  QString OverallTimeText() const;
  // A local run still going after this long is ended like a Stop.
  void SetLocalRunTimeout(std::chrono::seconds limit) { localTimeout_ = limit; }
  // Whether the main window is in historical-load simulation mode, which
  // makes the meter wait for a local engine run; the main window's by default.
  void SetHistoricalLoadMode(std::function<bool()> mode) { historicalLoadMode_ = std::move(mode); }
  // Where a local run works: the deck folder of the current user.
  QString LocalRunFolder() const;
  // How the last local run ended: whether its batch file started, and its
  // exit status (none after Stop, the time-out or a signal).
  bool LocalRunStarted() const { return localStarted_; }
  std::optional<int> LocalRunExitCode() const { return localExitCode_; }

 protected:
  bool ServerMode() const override;
  bool PaintsDigits() const override { return !ServerMode(); }
  void OnActivate() override;
  void OnClockTick() override { ++overallSeconds_; }
  void OnLocalTick() override;
  TDBBaseTableParvoCommand* CommandTable() override;
  QString WaitingCaption() const override { return QStringLiteral("Analysis waiting..."); }
  void ShowProgress(TDBBaseTableParvoCommand& table) override;
  void RestoreOnSuccess() override;
  void RestoreOnStop() override;

 private:
  void StartLocalRun();
  void EndLocalRun(int result);

  QString sectionCaption_;
  bool loadEvent_ = false;
  bool keepMinimized_ = false;
  bool transientEngine_ = false;
  long long overallSeconds_ = 0;
  std::chrono::seconds localTimeout_{std::chrono::hours(12)};
  long long localSeconds_ = 0;
  std::unique_ptr<platform::os::Process> localRun_;
  bool localStarted_ = false;
  std::optional<int> localExitCode_;
  std::function<bool()> historicalLoadMode_;
};

class TDuctbankOptimizerMeterForm : public TJobMeterForm {
  Q_OBJECT
 public:
  explicit TDuctbankOptimizerMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent = nullptr);

  QWidget* LabelsPanel = nullptr;  // kept hidden
  QLabel* BoroughLabel = nullptr;
  QLabel* NetworkLabel = nullptr;

 protected:
  void OnActivate() override;
  TDBBaseTableParvoCommand* CommandTable() override;
  QString WaitingCaption() const override { return QStringLiteral("Ductbank optimizer waiting..."); }
  void ShowProgress(TDBBaseTableParvoCommand& table) override;
  QString StopMessage() const override { return QStringLiteral("Optimizer abort by the user!"); }
};

class TCopyDBMeterForm : public TJobMeterForm {
  Q_OBJECT
 public:
  explicit TCopyDBMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent = nullptr);

 protected:
  void OnActivate() override;
  TDBBaseTableParvoCommand* CommandTable() override;
  QString WaitingCaption() const override { return QStringLiteral("Export waiting..."); }
  void ShowProgress(TDBBaseTableParvoCommand& table) override;
  void RestoreOnSuccess() override;
  void RestoreOnStop() override;
};

}  // namespace velcor::network
