#pragma once
// The layer editor's page of a longitudinally corrugated tape shield: the
// corrugation height, the tape's overlap, width and thickness and the
// accumulation factor, kept consistent with the circumference under the
// shield by "Compu&te", with the diameter over it and its DC resistance.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "velcor/libraries/material_form.h"

namespace velcor::libraries {

class LongCorrugatedShieldPage : public QWidget, public LongitudinalShieldPage {
  Q_OBJECT

 public:
  LongCorrugatedShieldPage(TMaterialForm& form, MaterialFormHost& host);

  QWidget* Widget() override { return this; }
  void Fill(drawing::TGraphicCable& painter, const QVariantList& entry, double previousDiameter) override;
  bool Check() override;
  void Apply(drawing::TGraphicCable& painter, QVariantList& entry) override;
  QWidget* EditForProperty(const QString& key) override;

  void LongCorrugComputeButtonClick();
  void LongCorrugDefaultButtonClick();
  // Writes the page into the record's shield items.
  void StoreCorrugatedShield();

  QLineEdit* LongCorrugHeightEdit;
  QLineEdit* LongCorrugTapeOverlapEdit;
  QLineEdit* LongCorrugTapeWidthEdit;
  QLineEdit* LongCorrugTapeThEdit;
  QLineEdit* LongCorrugAccFactorEdit;
  QLabel* LongCorrugDiamOverLCShieldLabel;
  QLabel* LongCorrugDCResistanceLabel;
  QLabel* LongCorrugDCResistanceUnitLabel;
  QPushButton* LongCorrugComputeButton;
  QPushButton* LongCorrugDefaultButton;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QLineEdit*> Edits() const;
  double Metres(const QLineEdit* edit) const;
  QString Length(double displayValue) const;
  void ShowShieldResistance();
  void ShowDiameterOverShield();
  void EditChanged(QLineEdit* edit);
  void TakeHints();

  TMaterialForm& form_;
  MaterialFormHost& host_;
  drawing::TGraphicCable* painter_ = nullptr;
  double previous_ = 0;  // display units
  QString lastStored_;   // the page's texts when last written
  bool quiet_ = false;
};

}  // namespace velcor::libraries
