#pragma once
// The cable layer editor: one instance for the life of the program, shown
// modally beside the cable design window. It edits the cable record and the
// layer list of that window's painter in place, layer by layer (material,
// construction, loss-factor choices and dimensions), and puts both back as
// they were handed over when it is cancelled.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtCore/QVariantList>
#include <functional>

namespace velcor::drawing {
class TGraphicCable;
}

namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::libraries {

class TCustomForm;

// What the editor asks of the cable design window it stands beside.
class MaterialFormHost {
 public:
  enum class LayerButton {
    ConductorShield,
    InsulationScreen,
    Sheath,
    SheathReinforcement,
    Skid,
    Bedding,
    Armour,
    Serving,
    Jacket,
  };
  virtual ~MaterialFormHost() = default;
  virtual void Repaint() = 0;
  // Sets the layer button's tag and state, then runs its click handler.
  virtual void ClickLayerButton(LayerButton button, int tag, bool down) = 0;
  // The cable-kind list and the layer buttons follow the record again.
  virtual void RefreshFromRecord() = 0;
  virtual bool IsNewCableMode() const = 0;
  virtual bool ShowsDefaultDimensionsButton() const = 0;
  virtual bool IsSpeedBarShown() const = 0;
  virtual void ToggleSpeedBar() = 0;
  virtual bool IsCableChanged() const = 0;
  virtual void ClearCableChanged() = 0;
  // The diameter over one core of a three-core cable, by the window's buttons.
  virtual double CoreDiameter() = 0;
  // The main window's status panel; an empty text clears it.
  virtual void ShowStatus(const QString& text) = 0;
  virtual int SystemFrequency() const = 0;
  // Shows the custom constants dialog modally; its result.
  virtual int RunCustomForm(TCustomForm& form) = 0;
};

// The longitudinally corrugated shield page: the editor shows its widget and
// leaves filling, checking and writing the sheath to it.
class LongitudinalShieldPage {
 public:
  virtual ~LongitudinalShieldPage() = default;
  virtual QWidget* Widget() = 0;
  virtual void Fill(drawing::TGraphicCable& painter, const QVariantList& entry, double previousDiameter) = 0;
  virtual bool Check() = 0;
  virtual void Apply(drawing::TGraphicCable& painter, QVariantList& entry) = 0;
  // The edit a legend property key asks for.
  virtual QWidget* EditForProperty(const QString& key) = 0;
};

class TMaterialForm : public QDialog {
  Q_OBJECT

 public:
  // Item states of the pick lists.
  static constexpr QChar kLocked = u'L';
  static constexpr QChar kChosen = u'C';
  static constexpr QChar kNotChosen = u'U';
  // The role of an item's state letter.
  static constexpr int kStateRole = Qt::UserRole + 7;

  enum DimensionPage { GeneralPage, CorrugatedSheathPage, TapeArmourPage, SectorShapedPage, ThreeCorePage, LongCorrugatedPage };
  enum LossPage { SkinProximityPage, DielectricPage, ArmourPermeabilityPage };
  enum ExtraPage { PeripheralStrandsPage, MaxTempPage };

  TMaterialForm(MaterialFormHost& host, TCustomForm& custom, QWidget* owner = nullptr);
  ~TMaterialForm() override;

  // Set before each showing.
  void SetLayer(const QString& key);
  void SetDimension(const QString& key) { DimensionKey = key; }
  void SetProperty(const QString& key) { PropertyKey = key; }
  void SetGraphicCable(drawing::TGraphicCable* painter);
  void SetShieldPage(LongitudinalShieldPage* page);

  int GetLayerPosition() const;
  int EditCustomConstants(int position);
  bool IsInsulationLocked(int index) const;
  bool FillConstructionList(bool withItems);

  // Layers, materials, constructions and loss factors.
  void FormShow();
  void FillLayerList();
  bool ShowLayer(int position);
  void LayersCBChange(bool fromUser = true);
  void LayersCBEnter();
  void MaterialLBClick(int index);
  void ConstructionLBClick(int index);
  void SkinFactorLBClick(int index);
  void DielectricLBClick(int index);
  void ArmourPermeabLBClick(int index);
  void CableDriedCheckBoxClick();
  void ConductorShieldCBClick();
  void SheathAroundEachCoreClick();
  void CommonSheathClick();
  void ConcAroundEachCoreClick();
  void CommonConcClick();
  static int ComboIndexToPosition(int index, bool pipeType, bool european);
  static int PositionToComboIndex(int position, bool pipeType, bool european);

  // Dimensions.
  bool ShowDimensions(const QString& key);
  void ApplyDimensions();
  bool CheckDimensions();
  // The exit handling of a dimension edit (also run on focus out).
  void LeaveEdit(QLineEdit* edit);
  void ShowTemperatureRange(int insulation);

  // Buttons.
  void PreviousButtonClick();
  void NextButtonClick();
  void OkButtonClick();
  void CancelButtonClick();
  void ResetButtonClick();

  // Layer choice and lists.
  QComboBox* LayersCB;
  QLabel* MaterialLabel;
  QListWidget* MaterialLB;
  QLabel* ConstructionLabel;
  QListWidget* ConstructionLB;
  QStackedWidget* Notebook1;
  QListWidget* SkinFactorLB;
  QCheckBox* CableDriedCheckBox;
  QListWidget* DielectricLB;
  QListWidget* ArmourPermeabLB;
  QRadioButton* SheathAroundEachCoreRB;
  QRadioButton* CommonSheathRB;
  QRadioButton* ConcAroundEachCoreRB;
  QRadioButton* CommonConcRB;
  // Dimensions.
  QGroupBox* DimensionGroup;
  QLabel* DimensionsLabel;
  QLabel* PrevDiamLabel;
  QStackedWidget* DimNotebook;
  QLabel* ThicknessLabel;
  QLineEdit* ThicknessEdit;
  QLabel* DiameterLabel;
  QLineEdit* DiameterEdit;
  QLabel* WidthLabel;
  QLineEdit* WidthEdit;
  QLabel* LayLengthLabel;
  QLineEdit* LayLengthEdit;
  QLabel* CountLabel;
  QLineEdit* CountEdit;
  QCheckBox* ConductorShieldCB;
  QComboBox* WireGaugeCB;
  QLineEdit* ThCorrugEdit;
  QLineEdit* InnerCorrugEdit;
  QLineEdit* OuterCorrugEdit;
  QLineEdit* TapeThicknessEdit;
  QLineEdit* TapeDiameterEdit;
  QLineEdit* CrossAreaTapeArmourEdit;
  QLabel* CrossAreaTapeArmourUnitLabel;
  QComboBox* ArmourTapeCB;
  QLineEdit* EquivalentDiamEdit;
  QLabel* HollowCoreLabel;
  QLineEdit* ThreeCoreHollowCoreDiamEdit;
  QLineEdit* ThreeCoreDiamEdit;
  QWidget* LongCorrugatedHolder;
  QGroupBox* ExtraDataGroupBox;
  QStackedWidget* ExtraDataNotebook;
  QComboBox* CondNSegmentsCB;
  QLineEdit* RatioPeripheralStrandsEdit;
  QLineEdit* MaxSteadyStateDesignTempEdit;
  QLineEdit* MaxTransientEmergencyTempEdit;
  QLabel* SteadyStateRangesLabel;
  // Buttons.
  QPushButton* PreviousButton;
  QPushButton* NextButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* ResetButton;

  // Editor state.
  QString LayerKey;
  QString DimensionKey;
  QString PropertyKey;
  int LastLayerIndex = 0;
  int Position = 0;              // the layer shown (MaterialLB's Tag)
  int ConstructionPosition = 0;  // ConstructionLB's Tag
  QString CurrentKey;            // the key of the layer shown
  QString ShownKey;              // the key of the dimension page shown
  double PreviousDiameter = 0;   // display units
  double PreviousRadius = 0;
  QVariantList SavedRecord;
  QVariantList SavedLayers;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  QWidget* CreateGeneralPage();
  QWidget* CreateOtherPages();
  void ConnectHandlers();
  drawing::TGraphicCable& Painter() const;
  int Item(int item) const;
  void SetItem(int item, int value);
  bool IsPipeType() const;
  bool IsThreeCore() const;
  bool IsSector() const;
  bool IsEuropean() const;
  void FillPickList(QListWidget* list, const QStringList& items, const QString& states, int chosen);
  void AddLayerItem(const QString& text, QChar state);
  void HideChoices();
  void PlainDetails();
  void MaterialEditorDetails();
  void RefreshLayerKeepingIndex();
  void RunLossFactorDialog(int page, const QString& property, const std::function<void()>& shape);
  bool ShowMessageLocked();
  // Dimensions.
  double LengthFactor() const;
  double InputFactor() const;
  int LengthDecimals() const;
  QString Length(double metres) const;
  double Value(const QLineEdit* edit) const;
  void SetEdit(QLineEdit* edit, const QString& text);
  void FindPreviousDiameter(const QString& key);
  void Validate(QObject* edit);
  void SetValid(bool valid, const QString& message);
  void ThicknessChanged(QLineEdit* thickness, QLineEdit* diameter);
  void DiameterChanged(QLineEdit* diameter, QLineEdit* thickness);
  void EnterControl(QObject* control);
  void StoreCount();
  void StoreTemperature(QLineEdit* edit);
  bool FailCheck(QWidget* control, const QString& message = {});
  void CloseCleanup(int result);

  MaterialFormHost& host_;
  TCustomForm& custom_;
  drawing::TGraphicCable* painter_ = nullptr;
  LongitudinalShieldPage* shield_ = nullptr;
  core::NumericKeyFilter* keys_;
  QString layerStates_;
  QString materialStates_;
  QString constructionStates_;
  QString lossStates_;
  bool filling_ = false;
  bool wasChanged_ = false;
  bool speedBarWasShown_ = false;
};

}  // namespace velcor::libraries
