#pragma once
// The custom constants dialog: one page of a notebook with the few values of
// a custom material, a loss factor choice, the armour permeability or one
// overall value of a cable, filled from a copy of the cable record, checked
// on OK and written back into that copy for the caller to take over. One
// instance for the life of the program.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtCore/QVariantList>
#include <functional>

namespace velcor::tables {
class TDBBaseTableSizeDef;
}

namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::libraries {

class TCustomForm : public QDialog {
  Q_OBJECT

 public:
  enum Page : int {
    CustomPage,
    SkinLossFactorsPage,
    DielectricLossFactorsPage,
    ArmourPermeabilityPage,
    OverallDiameterPage,
    VoltagePage,
    ConductorAreaPage,
    EmergencyTempPage,
  };

  explicit TCustomForm(QWidget* owner = nullptr);
  ~TCustomForm() override;

  // Remembers the layer position (0..11) and selects the custom page.
  void SetLayerPosition(int position);
  void SetCableRecord(const QVariantList& record) { CableRecord = record; }
  void SetFocusField(const QString& field) { FocusField = field; }
  void ResetAreaSelection() { RememberedArea = -1; }
  void SetPage(Page page) { Notebook1->setCurrentIndex(page); }

  void FormShow();
  void FillAreaList();
  void CondAreaCBChange();
  bool ValidatePage();
  void StorePage();
  void OkButtonClick();

  // The standard-area table for a cable kind (INSTALL): PIPEDEF, LPOFDEF or CNXLDEF.
  std::function<tables::TDBBaseTableSizeDef*(int install)> AreaTableFor;

  QVariantList CableRecord;
  int LayerPosition = 0;
  QString FocusField;
  int RememberedArea = -1;

  QStackedWidget* Notebook1;
  QLineEdit* CustomNameEdit;
  QLineEdit* RHEdit;
  QLineEdit* ALFAEdit;
  QLabel* RHLabel;
  QLabel* ALFALabel;
  QLabel* RHUnitLabel;
  QLineEdit* AKSEdit;
  QLineEdit* AKPEdit;
  QLineEdit* CosphiEdit;
  QLineEdit* EpsilnEdit;
  QLabel* CosphiLabel;
  QLabel* EpsilnLabel;
  QLineEdit* AMEEdit;
  QLineEdit* AMTEdit;
  QLineEdit* GAMMAEdit;
  QLineEdit* OverallEdit;
  QLabel* OverallUnitLabel;
  QLabel* PreviousDiamLabel;
  QLineEdit* VoltageEdit;
  QLineEdit* CondAreaEdit;
  QLabel* CondAreaUnitLabel;
  QComboBox* CondAreaCB;
  QLineEdit* EmergencySSEdit;
  QLineEdit* EmergencyTransientEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePages();
  QString StatusText(QObject* edit) const;
  core::NumericKeyFilter* Keys;
};

}  // namespace velcor::libraries
