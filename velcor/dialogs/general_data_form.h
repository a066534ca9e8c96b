#pragma once
// The general installation data dialog: ambient temperature, native soil,
// the non-isothermal surface and soil dry-out options and, by installation
// type, the duct bank or backfill geometry and duct construction, one layer
// of a multiple duct-bank installation, or the solar data of cables in air.
// One dialog for the program run; the opener prepares it for a type, hands
// it the execution window and shows it modally. OK writes the window's
// record in place.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVariantList>

#include "velcor/dialogs/general_data_range_checks.h"

namespace velcor::core {
class NumericKeyFilter;
}
namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TGendataForm : public QDialog, public GeneralDataRangeChecks {
  Q_OBJECT

 public:
  explicit TGendataForm(QWidget* parent = nullptr);
  ~TGendataForm() override;

  // Set by the opener before the dialog is shown.
  void SetExecutionForm(execwindow::TExecutionForm* form) { form_ = form; }
  // 1 duct bank, 2 backfill, 3 directly buried, 4 buried ducts, 5 buried
  // pipes, 6 cables in air, 7 one layer of a multiple-layer installation.
  void SetInstallationType(int type) { installationType_ = type; }
  int InstallationType() const { return installationType_; }
  // The edit focused at open: 1 ambient, 2 native soil, 3 height (or the
  // resistivity when the height is disabled), 4 layer name.
  void SetFocusField(int field) { focusField_ = field; }

  // The opener's preparation for an installation type (layer edit: a duct
  // bank or backfill layer of a multiple-layer installation), undone after
  // the showing.
  void PrepareForType(int type, bool layerEdit);
  void UndoPreparation();

  // After a showing: the user unticked "different duct sizes" of a
  // non-standard duct bank.
  bool IsDifferentDuctSizesCleared() const { return differentSizesCleared_; }
  // Shows the window's cables-in-air dialog; true when an arrangement was
  // chosen with OK, its picture then shown in Image.
  bool ChooseInAirArrangement();
  // Set by the drawing's click handler while it opens the dialog from the
  // ambient or native-soil text; read by the type switch.
  bool QuickEditFlag = false;

  // Handlers.
  void FormShow();
  bool CheckEntries();
  void OkButtonClick();
  void CancelButtonClick();
  void GeneralEditChange();
  void IsotCheckBoxClick();
  void MigflagCheckBoxClick();
  void DuctbankCBChange();
  void EditUserDuctConstruction();
  void DifferentDuctSizesCBClick();
  void DuctDimensionsButtonClick();
  void RiserPoleButtonClick();
  void ShadedCheckBoxClick();
  void AbsorptionCBChange();
  void AbsorptionEditChange();
  void ComputeSolarRadiationButtonClick();

  // Controls.
  QGroupBox* DataGroupBox1;
  QLabel* AmbientLabel;
  QLineEdit* AmbientEdit;
  QLabel* NativeSoilLabel;
  QLineEdit* NativeSoilEdit;
  QCheckBox* IsotCheckBox;
  QLabel* AirAmbientLabel;
  QLineEdit* AirAmbientEdit;
  QCheckBox* MigflagCheckBox;
  QLabel* DrySoilLabel;
  QLineEdit* DrySoilEdit;
  QLabel* DryBackfillLabel;
  QLineEdit* DrybackfillEdit;
  QLabel* MoistureLabel;
  QLineEdit* MoistureEdit;
  QGroupBox* LayerIdentifierGroupBox;
  QLineEdit* LayerNameEdit;
  QLineEdit* LayerCaptionEdit;
  QGroupBox* DataGroupBox2;
  QStackedWidget* Notebook1;
  QLabel* HeightLabel;
  QLineEdit* HeightEdit;
  QLabel* WidthLabel;
  QLineEdit* WidthEdit;
  QLabel* XDuctLabel;
  QLabel* XBackfillLabel;
  QLineEdit* XCentreEdit;
  QLabel* YDuctLabel;
  QLabel* YBackfillLabel;
  QLineEdit* YCentreEdit;
  QLabel* DuctThermalLabel;
  QLabel* BackfillThermalLabel;
  QLineEdit* ThermalEdit;
  QLabel* DuctConstructionLabel;
  QComboBox* DuctbankCB;
  QLabel* InnerDuctLabel;
  QLineEdit* InnerDiamEdit;
  QLabel* OuterDuctLabel;
  QLineEdit* OuterDiamEdit;
  QPushButton* DuctDimensionsButton;
  QLabel* SolarRadiationLabel;
  QLineEdit* SolarRadiationEdit;
  QLabel* IntensitySolarUnit;
  QCheckBox* ShadedCheckBox;
  QLabel* AbsorptionLabel;
  QComboBox* AbsorptionCB;
  QLineEdit* AbsorptionEdit;
  QLabel* Image;
  QPushButton* RiserPoleButton;
  QPushButton* ComputeSolarButton;
  QCheckBox* DifferentDuctSizesCB;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void RestoreFullLayout();
  void MakeRoomForWideCaptions();
  void ShowLayerIdentifier();
  void ShowGeneralFields();
  void ShowDuctbankFields();
  void ShowDuctDiameters(bool asReference);
  void ShowInAirFields();
  void InitPerCableDuctData();
  void FormClose(int result);
  void SetDuctConstructionControlsShown(bool shown);
  // Fills an edit and makes the text its reference.
  void Fill(QLineEdit* edit, const QString& text);
  QString Reference(const QLineEdit* edit) const { return reference_.value(edit); }
  // The edit's value differs from its reference (false for an edit without a value).
  bool ValueChanged(QLineEdit* edit, bool& ok);
  double EditValue(const QLineEdit* edit) const;
  bool Shown(const QWidget* widget) const { return widget->isVisibleTo(this); }
  bool IsDirectlyBuriedOrBuriedDucts() const;
  // The code of the selected construction; index 0 gives `indexZeroCode`.
  int SelectedDuctCode(int indexZeroCode) const;
  void MoveLabelToTopOf(QWidget* widget, const QWidget* place);

  execwindow::TExecutionForm* form_ = nullptr;
  core::NumericKeyFilter* keys_ = nullptr;
  int focusField_ = 1;
  int selectedLayer_ = -1;
  QVariantList layer_;
  int negativeCode_ = 0;
  double rhdAtOpen_ = 0;
  int inAirCodeAtOpen_ = 0;
  QVariant windAtOpen_;
  QVariant windLengthAtOpen_;
  bool shadedAtOpen_ = false;
  bool okAtOpen_ = false;
  bool differentSizesCleared_ = false;
  int ductbankReferenceIndex_ = -1;
  int absorptionReferenceIndex_ = -1;
  QString intensityUnitCaption_;
  QHash<const QLineEdit*, QString> reference_;
  int extraWidth_ = 0;  // the form's growth beyond its design width

  // The opener's preparation, to be undone.
  struct Preparation {
    bool active = false;
    QList<QWidget*> hidden;
    QHash<QLabel*, QString> captions;
    QString dataGroupTitle;
    int height = 0;
    int okTop = 0;
    QHash<QWidget*, int> tops;
  } preparation_;
};

}  // namespace velcor::dialogs
