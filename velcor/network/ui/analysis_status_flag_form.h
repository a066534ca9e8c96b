#pragma once
// "Change analysis status flag ": which analysis kind the network page's
// status grid and reports show, with the transient load mode, or in the
// dynamic-rating editions the dynamic-rating analysis and simulation method.

#include <QDialog>

#include "velcor/network/ui/section_dialogs.h"

class QPushButton;

namespace velcor::network {

class TAnalysisStatusFlagForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAnalysisStatusFlagForm(QWidget* parent = nullptr);

  // 0 step curves, 1 load curves.
  void SetTransientMode(int mode);
  int GetTransientMode() const { return AnalysisModeRG.ItemIndex(); }
  // Kinds 1 to 6, 15, 16; another kind above 4 sets the mode only.
  void SetAnalysisKind(int kind);
  int GetAnalysisKind() const;
  // Methods 999 to 1003.
  void SetSimulationMethod(int method) { TavoroPrototypeSimulationMethodRG.SetItemIndex(method - 999); }
  int GetSimulationMethod() const { return 999 + TavoroPrototypeSimulationMethodRG.ItemIndex(); }
  // Dynamic-rating kinds: 16 extended time, 1 reverse ampacity, 15 transient.
  void SetTavoroAnalysisKind(int kind);
  int GetTavoroAnalysisKind() const;
  // The navigator's current simulation method, which "&Apply" checks.
  void SetCurrentSimulationMethod(int method) { currentMethod_ = method; }

  void AnalysisModeRGClick();
  void TavoroPrototypeSimulationMethodRGClick();
  void ApplyButtonClick();

  TRadioGroup AnalysisForReportRG;
  TRadioGroup AnalysisModeRG;
  TRadioGroup TavoroPrototypeAnalysisRG;
  TRadioGroup TavoroPrototypeSimulationMethodRG;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool kindGiven_ = false;
  int currentMethod_ = 0;
};

}  // namespace velcor::network
