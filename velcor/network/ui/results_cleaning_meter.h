#pragma once
// The server's cleaning of every analysis result: a maintenance command
// "CLEANRESULTS" watched by a meter that shows the solver's MESSAGE and
// offers Stop.

#include "velcor/network/ui/job_meter_form.h"
#include "velcor/oracle/case_results_cleaning.h"

namespace velcor::network {

class TResultsCleaningMeterForm : public TJobMeterForm, public oracle::TServerResultsCleaning {
  Q_OBJECT
 public:
  explicit TResultsCleaningMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent = nullptr);
  // Posts the command and waits for "DONE": false when it was not posted,
  // the user stopped it or its row could not be read.
  bool CleanAllResults() override;
  // What CleanAllResults posts; the id, 0 when nothing was written.
  qint64 PostCleaningCommand();

 protected:
  void OnActivate() override;
  TDBBaseTableParvoCommand* CommandTable() override;
  QString WaitingCaption() const override { return QStringLiteral("Cleaning results waiting..."); }
  void ShowProgress(TDBBaseTableParvoCommand& table) override;
  void RowNotFound(const QString& error) override;
};

}  // namespace velcor::network
