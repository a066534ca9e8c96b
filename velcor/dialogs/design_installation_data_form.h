#pragma once
// The specific installation data dialog: per cable design of an execution
// its bonding, loss factor, transposition, ducts, minor sections, spacing,
// touching and pipe data, each row with an entry state glyph. In execution
// mode it edits copies of the window's SpecificData and SpacingData and
// writes them back on OK; in pipe-data mode it edits the pipe items of one
// cable record, read back through the getters.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>

#include "velcor/core/record_layout.h"
#include "velcor/dialogs/design_installation_rules.h"

namespace velcor::core {
class DisabledOkReason;
}

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TSpecificCustomDataForm;

class TSpecDataForm : public QDialog {
  Q_OBJECT

 public:
  // `custom` is the dialog in which the user-supplied values are typed.
  TSpecDataForm(TSpecificCustomDataForm& custom, QWidget* owner = nullptr);

  void SetExecutionForm(execwindow::TExecutionForm* form) { ExecutionForm = form; }
  execwindow::TExecutionForm* GetExecutionForm() const { return ExecutionForm; }
  void SetStartCable(const QString& cableId);
  void SetPipeDataMode(const QVariantList& cableRecord);
  bool IsPipeDataMode() const { return PipeDataMode; }
  const QVariantList& PipeCableRecord() const { return PipeRecord; }
  void LoadFromExecution();
  int FillCableList(QComboBox& cableList, QComboBox& indexList, bool startFlag, const QString& startCableId,
                    const QVariantList& data);
  TouchingList LoadCableSpecificData(QVariantList& data, int index, const QString& layoutLetter);
  int FindIncompleteCable() const;
  int CurrentDesignIndex() const;
  bool EditCustomData(const QString& caption);

  // The working copies (execution mode: of the window's arrays).
  const QVariantList& WorkingSpecificData() const { return SpecificData; }
  const QVariantList& WorkingSpacingData() const { return SpacingData; }
  QVariantList CurrentEntry() const { return SpecificData.value(CurrentDesignIndex()).toList(); }
  // The one entry of pipe-data mode.
  QVariantList PipeEntry() const { return SpecificData.isEmpty() ? QVariantList() : SpecificData.first().toList(); }

  // Pipe-data getters: entry 0 of the working copy.
  int GetPipeCoatingMaterial() const;
  double GetPipeCoatingRHJ() const;
  int GetPipeMaterial() const;
  double GetPipeFactor() const;
  double GetPipeInsideDiameter() const;
  double GetPipeOutsideDiameter() const;
  double GetPipeOverallDiameter() const;

  // Handlers.
  void FormShow();
  void OkButtonClick();
  // The range of a typed loss factor, said in a message box when it is out.
  bool IsLossFactorInRange() const;
  void CancelButtonClick();
  void PreviousCableButtonClick();
  void NextCableButtonClick();
  bool CanLeaveShownCable();
  // A cable chosen in the list (clicked, scrolled or found by a typed letter).
  void CablesCBActivated(int position);
  void CablesCBChange();
  void SheathBondingCBChange();
  void SingleCondCBChange();
  void DuctCBChange();
  void MinorSectionCBChange();
  void SpacingSectionCBChange();
  void CablesTouchingCBChange();
  void PipeCoatingCBChange();
  void PipeMaterialCBChange();
  void DuctConstructionBitBtnClick();
  void MinorBitBtnClick();
  void SpacingCablesBitBtnClick();
  void PipeCoatingBitBtnClick();
  void PipeMatBitBtnClick();
  void PipeDimBitBtnClick();
  void GeneralEditChange();

  // Controls.
  QLabel* SelectCableLabel;
  QComboBox* CablesCB;
  QComboBox* CabIndexCB;  // internal: the SpecificData index of each design
  std::array<QPushButton*, kSpecificRowCount> RowButtons{};
  QPushButton* SheathBondingBitBtn;
  QPushButton* LossFactorBitBtn;
  QPushButton* SingleCondBitBtn;
  QPushButton* DuctConstructionBitBtn;
  QPushButton* MinorBitBtn;
  QPushButton* SpacingCablesBitBtn;
  QPushButton* CablesTouchingBitBtn;
  QPushButton* PipeCoatingBitBtn;
  QPushButton* PipeMatBitBtn;
  QPushButton* PipeDimBitBtn;
  QComboBox* SheathBondingCB;
  QLineEdit* LossFactorEdit;
  QLabel* FormulaLabel;
  QLabel* DlfLabel;
  QComboBox* SingleCondCB;
  QComboBox* DuctCB;
  QComboBox* MinorSectionCB;
  QComboBox* SpacingSectionCB;
  QComboBox* CablesTouchingCB;
  QComboBox* PipeCoatingCB;
  QComboBox* PipeMaterialCB;
  QLabel* DuctPipeLabel;
  QPushButton* OkButton;
  // Says beside OK why it is disabled: the first cable whose data are incomplete.
  core::DisabledOkReason* OkReason;
  QString WhyOkIsDisabled() const;
  QPushButton* CancelButton;
  QPushButton* PreviousCableButton;
  QPushButton* NextCableButton;

  // Lock lists ("L" locked, "0" allowed) of the three lists that have one.
  QStringList BondingLocks;
  QStringList DuctLocks;
  QStringList TouchingLocks;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void CreateControls();
  QComboBox* AddRow(int row, QPushButton*& button, const QString& caption, const QStringList& items);
  void ShowCableValues();
  void ApplyParameterStates();
  void RefreshRowGlyphs();
  void RebuildChoiceList(QComboBox& list, QStringList* locks, const QVector<bool>& locked);
  // Applies the pick of a list without locks (a different position, or with
  // `confirmMissing` the shown one of a row in red); the code now in the entry.
  int ApplyListChoice(QComboBox& list, IntegerItem item, int row, bool userFirst, bool confirmMissing);
  bool RefuseLockedChoice(QComboBox& list, const QStringList& locks, int storedPosition);
  bool CheckPipeDiameters();
  void ShowDimensionLabel();
  void EnableOkWhenComplete(bool disableOtherwise);
  ShownDesign CurrentDesign() const;
  int State(int row) const;
  void SetState(int row, int state);
  void StoreEntry(const QVariantList& entry);
  bool IsMultipleDuctbank() const;
  // The user-supplied value editors: the custom data dialog on `page`;
  // on its OK `store` takes the values into the entry and the row is entered.
  void EditUserValue(void (TSpecificCustomDataForm::*page)(), int caption, int row,
                     const std::function<void(QVariantList&)>& store);
  void EditUserRHD();
  void EditUserAmAn();
  void EditUserRHJ();
  void EditUserPipeFactor();
  void EditUserSpacing();

  TSpecificCustomDataForm& Custom;
  execwindow::TExecutionForm* ExecutionForm = nullptr;
  QVariantList SpecificData;
  QVariantList SpacingData;
  QString StartCableId;
  bool StartFlag = false;
  bool PipeDataMode = false;
  QVariantList PipeRecord;
  int DesignIndex = -1;  // in the window's CableDesigns
  int ShownCablePosition = -1;  // of CablesCB, the cable whose values are shown
  std::array<bool, kSpecificRowCount> HiddenRows{};
  RowApplicability Applicability;
  bool TouchingListEnabled = true;
  int TouchingShown = 0;
  bool Filling = false;
};

}  // namespace velcor::dialogs
