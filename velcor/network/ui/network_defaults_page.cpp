/*
 * Shows and edits the network default values of the current case on four tabs and hands them over
 * to be applied. EnterPage resets the page and loads the values from the engine's tables into a
 * list held by the shared state, and from there into the controls. During that fill loading_ keeps
 * the change handlers from enabling Apply. Later edits are compared with the hints and tags kept
 * at load time, and two marks remember whether a check box alone enabled Apply. The apply step
 * receives the page itself as an argument.
 */
#include "velcor/network/ui/network_defaults_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/typed_numbers.h"
#include "velcor/network/ui/load_factor_entry_checks.h"
#include "velcor/network/ui/network_load_factor_table_form.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;
namespace item = network_default;

constexpr int kNetworkInstallationType = 1;
// Used for the way from metres to feet in ConvertDefaultsDuctbankUnits; the way back takes its
// factor from core.
constexpr double kFeetPerMetre = 3.28084;
// Name of the dynamic property in which ShowEditValue keeps the text it last put into an edit.
// DefaultsGeneralEditChange measures changes against it.
const char* const kHint = "Hint";

// Fixed notation with trailing zeros kept: 20 with 1 decimal gives "20.0", and 0.7449 with 2
// decimals gives "0.74".
QString Shown(double value, int decimals) { return QString::number(value, 'f', decimals).trimmed(); }

// The number of a text the way the apply reads it: anything else is the
// conversion error with its message.
double NumberOf(const QLineEdit& edit) {
  bool ok = false;
  const double value = edit.text().trimmed().toDouble(&ok);
  if (!ok) throw std::invalid_argument(QStringLiteral("'%1' is not a valid floating point value").arg(edit.text()).toStdString());
  return value;
}

}  // namespace

TNetworkDefaultsPage::TNetworkDefaultsPage(navigator::NetworkDefaultsState& state,
                                           TNetworkDefaultsPageServices services, QWidget* parent)
    : QWidget(parent), state_(state), services_(std::move(services)) {
  // Must run before SetCheckedControls below, which is given one of the edits created here.
  CreateControls();
  // The depth is that of the top edge: no half height is added.
  zeroHeight_ = new QLineEdit(QStringLiteral("0"), this);
  zeroHeight_->hide();
  SetCheckedControls(zeroHeight_, DefaultsGeneralDataAmbientEdit, nullptr);
}

// Needs keyFilter_ to exist already, which is why CreateControls makes the filter first.
// textChanged also fires when the page itself calls setText, so code that fills an edit has to set
// loading_ around it.
QLineEdit* TNetworkDefaultsPage::NumericEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setMaximumWidth(90);
  keyFilter_->Install(edit);
  connect(edit, &QLineEdit::textChanged, this, [this] { DefaultsGeneralEditChange(); });
  return edit;
}

void TNetworkDefaultsPage::CreateControls() {
  // Enter and Escape act on nothing here.
  keyFilter_ = new core::NumericKeyFilter(this, nullptr, [] {}, [] {}, core::NumericKeyRule::RealsOnly);

  auto* layout = new QVBoxLayout(this);
  ImportedAsLabel = new QLabel(QStringLiteral("Installations are imported as ductbank  "), this);
  QFont bold = ImportedAsLabel->font();
  bold.setBold(true);
  ImportedAsLabel->setFont(bold);
  layout->addWidget(ImportedAsLabel);
  DefaultsPageControl = new QTabWidget(this);
  layout->addWidget(DefaultsPageControl, 1);

  // General Data.
  GeneralDataTabSheet = new QWidget;
  auto* general = new QGridLayout(GeneralDataTabSheet);
  DefaultsGeneralDataAmbientEdit = NumericEdit(GeneralDataTabSheet);
  DefaultsGeneralDataNativeSoilEdit = NumericEdit(GeneralDataTabSheet);
  general->addWidget(new QLabel(QStringLiteral("Ambient Temperature, degrees C")), 0, 0);
  general->addWidget(DefaultsGeneralDataAmbientEdit, 0, 1);
  general->addWidget(new QLabel(QStringLiteral("Native soil thermal resistivity, C-M/W")), 1, 0);
  general->addWidget(DefaultsGeneralDataNativeSoilEdit, 1, 1);
  general->setRowStretch(2, 1);
  general->setColumnStretch(2, 1);
  // addTab takes ownership of the sheet, and the layouts give the labels created without a parent
  // their parent, so none of them is deleted by hand.
  DefaultsPageControl->addTab(GeneralDataTabSheet, QStringLiteral("General Data"));

  // Ductbank Data.
  DuctbankDataTabSheet = new QWidget;
  auto* ductbank = new QGridLayout(DuctbankDataTabSheet);
  DefaultsDuctbankDataXCentreLabel = new QLabel(QStringLiteral("X of horizontal centre of ductbank, meter"));
  DefaultsDuctbankDataXCentreEdit = NumericEdit(DuctbankDataTabSheet);
  DefaultsDuctbankDataYDepthLabel = new QLabel(QStringLiteral("Depth from the earth surface to the top"));
  DefaultsDuctbankDataYDepthLabel2 = new QLabel(QStringLiteral(" edge of ductbank, meter"));
  DefaultsDuctbankDataYDepthEdit = NumericEdit(DuctbankDataTabSheet);
  DefaultsDuctbankDataThermalEdit = NumericEdit(DuctbankDataTabSheet);
  DefaultsDuctbankDataDuctbankCB = new QComboBox(DuctbankDataTabSheet);
  // Items go in by construction index, so the combo's index is the construction index itself:
  // PageValues returns it unchanged and the change handler compares it with kUserSuppliedRhdIndex.
  for (int index = 0; index < kDuctConstructionCount; ++index)
    DefaultsDuctbankDataDuctbankCB->addItem(QString::fromLatin1(DuctConstructionName(index)));
  auto* depthLabels = new QVBoxLayout;
  depthLabels->setSpacing(0);
  depthLabels->addWidget(DefaultsDuctbankDataYDepthLabel);
  depthLabels->addWidget(DefaultsDuctbankDataYDepthLabel2);
  ductbank->addWidget(DefaultsDuctbankDataXCentreLabel, 0, 0);
  ductbank->addWidget(DefaultsDuctbankDataXCentreEdit, 0, 1);
  ductbank->addLayout(depthLabels, 1, 0);
  ductbank->addWidget(DefaultsDuctbankDataYDepthEdit, 1, 1);
  ductbank->addWidget(new QLabel(QStringLiteral("Duct bank thermal resistivity, C-M/W")), 2, 0);
  ductbank->addWidget(DefaultsDuctbankDataThermalEdit, 2, 1);
  ductbank->addWidget(new QLabel(QStringLiteral("Duct construction")), 3, 0);
  ductbank->addWidget(DefaultsDuctbankDataDuctbankCB, 3, 1, 1, 2);
  ductbank->setRowStretch(4, 1);
  ductbank->setColumnStretch(2, 1);
  DefaultsPageControl->addTab(DuctbankDataTabSheet, QStringLiteral("Ductbank Data"));

  // Specific Installation Data.
  // Wider than the navigator's page with the system's fonts: it scrolls.
  SpecificInstallationDataTabSheet = new QScrollArea;
  // The scroll area holds one content widget, so the groups are laid out on this widget and it is
  // handed to the area once it is complete.
  auto* specificContent = new QWidget;
  auto* specific = new QGridLayout(specificContent);
  auto* primaryBonding = new QGroupBox(QStringLiteral("Primary cables bonding options ( > 1kV )"));
  auto* primaryBondingLayout = new QGridLayout(primaryBonding);
  DefaultsSpecDataPrimarySinglePointBondedRB = new QRadioButton(QStringLiteral("Single point bonded"));
  DefaultsSpecDataPrimaryTwoPointBondedRB = new QRadioButton(QStringLiteral("Two point bonded"));
  primaryBondingLayout->addWidget(DefaultsSpecDataPrimarySinglePointBondedRB, 0, 0);
  primaryBondingLayout->addWidget(DefaultsSpecDataPrimaryTwoPointBondedRB, 1, 0);
  const char* never[] = {"Cross bonded", "Equal minor section length", "Length of section unknow"};
  // These options are shown but cannot be chosen. Auto-exclusion is switched off so that they stay
  // out of the group that the two live buttons form by sharing a parent.
  for (int row = 0; row < 3; ++row) {
    auto* disabled = new QRadioButton(QString::fromLatin1(never[row]));
    disabled->setEnabled(false);
    disabled->setAutoExclusive(false);
    primaryBondingLayout->addWidget(disabled, row + 2, 0);
  }
  auto* secondaryBonding = new QGroupBox(QStringLiteral("Secondary cables bonding options ( < 1kV )"));
  auto* secondaryBondingLayout = new QVBoxLayout(secondaryBonding);
  DefaultsSpecDataSecondarySinglePointBondedRB = new QRadioButton(QStringLiteral("Single point bonded"));
  DefaultsSpecDataSecondaryTwoPointBondedRB = new QRadioButton(QStringLiteral("Two point bonded"));
  secondaryBondingLayout->addWidget(DefaultsSpecDataSecondarySinglePointBondedRB);
  secondaryBondingLayout->addWidget(DefaultsSpecDataSecondaryTwoPointBondedRB);

  // The doubled ampersand is shown as a single one; alone it would mark a shortcut letter.
  auto* primaryFactors = new QGroupBox(QStringLiteral("Daily Load Factor && Loss Factor Constant for primary cables"));
  auto* primaryFactorsLayout = new QGridLayout(primaryFactors);
  DefaultsUsePrimaryLoadFactorCB =
      new QCheckBox(QStringLiteral("Primary circuits Daily Load Factor obtained from table"));
  DefaultsPrimaryLoadFactorLabel = new QLabel(QStringLiteral("Universal primary circuits Daily Load Factor:"));
  DefaultsPrimaryLoadFactorEdit = NumericEdit(primaryFactors);
  DefaultsUsePrimaryLossFactorCB =
      new QCheckBox(QStringLiteral("Primary circuits Loss Factor Constant obtained from table"));
  DefaultsLossFactorLabel = new QLabel(QStringLiteral("ALOS:"));
  DefaultsLossFactorEdit = NumericEdit(primaryFactors);
  DefaultsLossFormulaLabel = new QLabel(QStringLiteral("LOSS FACTOR= (ALOS * DLF+(1. - ALOS) * DLF ** 2)"));
  DefaultsLossLegendLabel = new QLabel(QStringLiteral("DLF=Daily load factor, ALOS = Loss Factor Constant"));
  DefaultNetworkFactorsButton = new QPushButton(QStringLiteral("&Load/loss factors table..."));
  primaryFactorsLayout->addWidget(DefaultsUsePrimaryLoadFactorCB, 0, 0);
  primaryFactorsLayout->addWidget(DefaultsPrimaryLoadFactorLabel, 1, 0);
  primaryFactorsLayout->addWidget(DefaultsPrimaryLoadFactorEdit, 1, 1);
  primaryFactorsLayout->addWidget(DefaultsUsePrimaryLossFactorCB, 2, 0);
  primaryFactorsLayout->addWidget(DefaultsLossFactorLabel, 3, 0, Qt::AlignRight);
  primaryFactorsLayout->addWidget(DefaultsLossFactorEdit, 3, 1);
  primaryFactorsLayout->addWidget(DefaultsLossFormulaLabel, 4, 0, 1, 2);
  primaryFactorsLayout->addWidget(DefaultsLossLegendLabel, 5, 0, 1, 2);
  primaryFactorsLayout->addWidget(DefaultNetworkFactorsButton, 6, 0, Qt::AlignLeft);

  auto* secondaryFactors =
      new QGroupBox(QStringLiteral("Daily Load Factor && Loss Factor Constant for secondary cables"));
  auto* secondaryFactorsLayout = new QGridLayout(secondaryFactors);
  DefaultsSecondaryLoadFactorEdit = NumericEdit(secondaryFactors);
  DefaultsSecondaryLossFactorEdit = NumericEdit(secondaryFactors);
  secondaryFactorsLayout->addWidget(new QLabel(QStringLiteral("Universal secondary circuits Daily Load Factor:")), 0, 0);
  secondaryFactorsLayout->addWidget(DefaultsSecondaryLoadFactorEdit, 0, 1);
  secondaryFactorsLayout->addWidget(new QLabel(QStringLiteral("ALOS:")), 1, 0, Qt::AlignRight);
  secondaryFactorsLayout->addWidget(DefaultsSecondaryLossFactorEdit, 1, 1);

  specific->addWidget(primaryBonding, 0, 0);
  specific->addWidget(secondaryBonding, 1, 0);
  specific->addWidget(primaryFactors, 2, 0);
  specific->addWidget(secondaryFactors, 3, 0);
  specific->setRowStretch(4, 1);
  static_cast<QScrollArea*>(SpecificInstallationDataTabSheet)->setWidget(specificContent);
  static_cast<QScrollArea*>(SpecificInstallationDataTabSheet)->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the width of the area. With the horizontal bar switched off, the sheet
  // scrolls vertically.
  static_cast<QScrollArea*>(SpecificInstallationDataTabSheet)->setWidgetResizable(true);
  static_cast<QScrollArea*>(SpecificInstallationDataTabSheet)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  DefaultsPageControl->addTab(SpecificInstallationDataTabSheet, QStringLiteral("Specific Installation Data"));
  // Choosing one button toggles two, the old one off and the new one on. Reacting just to the one
  // going on handles each choice once.
  for (QRadioButton* bonding : {DefaultsSpecDataPrimarySinglePointBondedRB, DefaultsSpecDataPrimaryTwoPointBondedRB,
                                DefaultsSpecDataSecondarySinglePointBondedRB, DefaultsSpecDataSecondaryTwoPointBondedRB})
    connect(bonding, &QRadioButton::toggled, this, [this](bool on) {
      if (on) DefaultsRadioButtonChange();
    });

  // Optimizer settings.
  OptimizerSettingsTabSheet = new QWidget;
  auto* optimiser = new QVBoxLayout(OptimizerSettingsTabSheet);
  DefaultsOptimizerSettingsConfigurationRG = new QGroupBox(QStringLiteral("Determine cable positions for:"));
  auto* configuration = new QVBoxLayout(DefaultsOptimizerSettingsConfigurationRG);
  ConfigurationButtons = new QButtonGroup(this);
  const char* configurations[] = {"LOWEST OVERALL ampacity within section", "HIGHEST OVERALL ampacity within section"};
  // The loop index becomes the button id, so checkedId gives 0 for lowest and 1 for highest, the
  // same number that is loaded and compared as the configuration index.
  for (int index = 0; index < 2; ++index) {
    auto* button = new QRadioButton(QString::fromLatin1(configurations[index]));
    ConfigurationButtons->addButton(button, index);
    configuration->addWidget(button);
  }
  DefaultsOptimizerSettingsUpperDuctsReservedCB =
      new QCheckBox(QStringLiteral("Upper ducts reserved for low voltage circuits"));
  DefaultsStartOptimizerCB = new QCheckBox(QStringLiteral("Run Ductbank optimizer"));
  optimiser->addWidget(DefaultsOptimizerSettingsConfigurationRG);
  optimiser->addWidget(DefaultsOptimizerSettingsUpperDuctsReservedCB);
  optimiser->addWidget(DefaultsStartOptimizerCB);
  optimiser->addStretch();
  DefaultsPageControl->addTab(OptimizerSettingsTabSheet, QStringLiteral("Optimizer settings "));

  // Buttons and the progress panel below the sheets.
  auto* buttons = new QHBoxLayout;
  DefaultsApplyButton = new QPushButton(QStringLiteral("&Apply changes"), this);
  DefaultsResetButton = new QPushButton(QStringLiteral("&Reset"), this);
  buttons->addStretch();
  buttons->addWidget(DefaultsApplyButton);
  buttons->addWidget(DefaultsResetButton);
  layout->addLayout(buttons);
  DefaultsProgressBarPanel = new QWidget(this);
  auto* progress = new QGridLayout(DefaultsProgressBarPanel);
  DefaultsProgressBarLabel =
      new QLabel(QStringLiteral("Refresh analysis status of all sections(contingencies) loaded in memory..."));
  DefaultsProgressBarLabel2 = new QLabel(
      QStringLiteral("Clear all existing analysis results from ORACLE tables...                              "));
  DefaultsProgressBar = new QProgressBar;
  // The second label covers the first when shown.
  progress->addWidget(DefaultsProgressBarLabel, 0, 0);
  progress->addWidget(DefaultsProgressBarLabel2, 0, 0);
  progress->addWidget(DefaultsProgressBar, 1, 0);
  // Both labels share one grid cell, so without a filled background the first text would shine
  // through the second.
  DefaultsProgressBarLabel2->setAutoFillBackground(true);
  DefaultsProgressBarPanel->hide();
  layout->addWidget(DefaultsProgressBarPanel);

  // Connected after the combo is filled, because adding the first item already changes its current
  // index and would run the handler. The check boxes use toggled, which also fires on setChecked,
  // so their handlers test loading_.
  connect(DefaultsUsePrimaryLoadFactorCB, &QCheckBox::toggled, this, [this] { DefaultsUsePrimaryLoadFactorCBClick(); });
  connect(DefaultsUsePrimaryLossFactorCB, &QCheckBox::toggled, this, [this] { DefaultsUsePrimaryLossFactorCBClick(); });
  connect(DefaultsDuctbankDataDuctbankCB, &QComboBox::currentIndexChanged, this,
          [this] { DefaultsDuctbankDataDuctbankCBChange(); });
  // idClicked comes with a click and not with setChecked, so SetConfigurationIndex does not reach
  // the change handler.
  connect(ConfigurationButtons, &QButtonGroup::idClicked, this, [this] { DefaultsGeneralEditChange(); });
  connect(DefaultsOptimizerSettingsUpperDuctsReservedCB, &QCheckBox::toggled, this,
          [this] { DefaultsOptimizerSettingsUpperDuctsReservedCBClick(); });
  connect(DefaultsStartOptimizerCB, &QCheckBox::toggled, this, [this] { DefaultsStartOptimizerCBClick(); });
  connect(DefaultsApplyButton, &QPushButton::clicked, this, [this] { DefaultsApplyButtonClick(); });
  connect(DefaultsResetButton, &QPushButton::clicked, this, [this] { DefaultsResetButtonClick(); });
  connect(DefaultNetworkFactorsButton, &QPushButton::clicked, this, [this] { DefaultNetworkFactorsButtonClick(); });
}

// Gives null when no engine service is set, when it returns no engine, or when either defaults
// table is absent. Callers treat null as nothing to load, apply or edit.
tables::TDBBaseEngine* TNetworkDefaultsPage::Engine() const {
  tables::TDBBaseEngine* engine = services_.Engine ? services_.Engine() : nullptr;
  // Only the server engine has the defaults tables.
  return engine && engine->StudyHedDefault && engine->SpecDataDefault ? engine : nullptr;
}

// The numeric edits that take part in change detection. An edit missing from this list would still
// run the handler on typing but would never enable Apply by its own value.
QList<QLineEdit*> TNetworkDefaultsPage::Edits() const {
  return {DefaultsGeneralDataAmbientEdit, DefaultsGeneralDataNativeSoilEdit, DefaultsPrimaryLoadFactorEdit,
          DefaultsSecondaryLoadFactorEdit, DefaultsDuctbankDataXCentreEdit,   DefaultsDuctbankDataYDepthEdit,
          DefaultsDuctbankDataThermalEdit,  DefaultsLossFactorEdit,            DefaultsSecondaryLossFactorEdit};
}

// Gives -1 when neither option is checked.
int TNetworkDefaultsPage::ConfigurationIndex() const { return ConfigurationButtons->checkedId(); }

// An index without a button, such as -1 or 2, clears the choice instead of keeping the previous
// one, so the page does not show a configuration that was not loaded.
void TNetworkDefaultsPage::SetConfigurationIndex(int index) {
  if (QAbstractButton* button = ConfigurationButtons->button(index)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = ConfigurationButtons->checkedButton()) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for that
    // one step and then restored.
    ConfigurationButtons->setExclusive(false);
    checked->setChecked(false);
    ConfigurationButtons->setExclusive(true);
  }
}

// Call this whenever the page is shown anew. It drops the optimizer choice and both marks before
// loading, so nothing from an earlier visit influences when Apply is enabled.
void TNetworkDefaultsPage::EnterPage() {
  loading_ = true;
  DefaultsPageControl->setCurrentWidget(DuctbankDataTabSheet);
  DefaultsPageControl->setCurrentWidget(GeneralDataTabSheet);
  // With loading_ set, the handler of this box returns at once. That is why the marks and the
  // enabled state of the configuration group are reset by hand below.
  DefaultsStartOptimizerCB->setChecked(false);
  loading_ = false;
  startOptimizerMark_ = 0;
  upperDuctsMark_ = 0;
  DefaultsOptimizerSettingsConfigurationRG->setEnabled(false);
  LoadNetworkDefaultsPage();
}

// Fills an edit and records the same rounded text as its reference value. A stored 0.7449 shown
// with 2 decimals is therefore compared as 0.74, and the rounding does not count as an edit.
void TNetworkDefaultsPage::ShowEditValue(QLineEdit* edit, double value, int decimals) {
  const QString text = Shown(value, decimals);
  // Set before the text, because setText runs the change handler, which reads this property
  // whenever loading_ is off.
  edit->setProperty(kHint, text);
  edit->setText(text);
}

void TNetworkDefaultsPage::LoadNetworkDefaultsPage() {
  // A reference into the shared state, so the load below refills the list that
  // EditDefaultsUserSuppliedRhd and the apply step work on.
  QVariantList& defaults = state_.NetworkDefaults();
  tables::TDBBaseEngine* engine = Engine();
  // Leaves before loading_ is touched; the controls and the list keep what they had.
  if (!engine) return;
  core::LoadStudyDefaults(*engine->StudyHedDefault, *engine->SpecDataDefault, state_.CaseId(),
                          kNetworkInstallationType, defaults);
  loading_ = true;
  const double toFeet = core::MeterToFootFactor();
  const TNetworkDefaultsPageValues page =
      ReadNetworkDefaultsPage(defaults, toFeet, DefaultsDuctbankDataDuctbankCB->currentIndex());
  ShowEditValue(DefaultsGeneralDataAmbientEdit, page.Ambient, 1);
  ShowEditValue(DefaultsGeneralDataNativeSoilEdit, page.NativeSoil, 3);
  DefaultsUsePrimaryLoadFactorCB->setChecked(page.PrimaryLoadFromTable);
  ShowEditValue(DefaultsPrimaryLoadFactorEdit, page.PrimaryLoad, 2);
  // setChecked emits nothing when the state stays the same, so the handler is called directly to
  // bring the edit and its label into the matching enabled state. loading_ keeps this call from
  // enabling Apply.
  DefaultsUsePrimaryLoadFactorCBClick();
  ShowEditValue(DefaultsSecondaryLoadFactorEdit, page.SecondaryLoad, 2);
  ShowEditValue(DefaultsDuctbankDataXCentreEdit, page.XCentre, 3);
  ShowEditValue(DefaultsDuctbankDataYDepthEdit, page.Depth, 3);
  ShowEditValue(DefaultsDuctbankDataThermalEdit, page.DuctbankResistivity, 3);
  DefaultsDuctbankDataDuctbankCB->setCurrentIndex(page.DuctConstructionIndex);
  // Read back from the combo rather than taken from the loaded value, so the tag is what the
  // control really shows and a later comparison starts out equal.
  ductConstructionTag_ = DefaultsDuctbankDataDuctbankCB->currentIndex();
  DefaultsUsePrimaryLossFactorCB->setChecked(page.PrimaryLossFromTable);
  ShowEditValue(DefaultsLossFactorEdit, page.PrimaryAlos, 2);
  DefaultsUsePrimaryLossFactorCBClick();
  ShowEditValue(DefaultsSecondaryLossFactorEdit, page.SecondaryAlos, 2);
  (page.PrimaryTwoPointBonded ? DefaultsSpecDataPrimaryTwoPointBondedRB : DefaultsSpecDataPrimarySinglePointBondedRB)
      ->setChecked(true);
  (page.SecondaryTwoPointBonded ? DefaultsSpecDataSecondaryTwoPointBondedRB
                                : DefaultsSpecDataSecondarySinglePointBondedRB)
      ->setChecked(true);
  SetConfigurationIndex(page.OptimiserConfigurationIndex);
  // Also read back: a loaded index without a button gives -1 here, and any later choice then
  // counts as a change.
  configurationTag_ = ConfigurationIndex();
  DefaultsOptimizerSettingsUpperDuctsReservedCB->setChecked(page.UpperDuctsReserved);
  // The loaded state of the box as text; the box's handler compares with "1" to see whether it has
  // been put back.
  upperDuctsHint_ = page.UpperDuctsReserved ? QStringLiteral("1") : QStringLiteral("0");
  SetDuctbankLengthCaptions(core::IsMetricUnits());
  // Comes after the controls are filled, so the page starts with nothing to apply, whatever the
  // button's state was before.
  DefaultsApplyButton->setEnabled(false);
  loading_ = false;
}

// Changes the two captions alone; the numbers beside them are converted by
// ConvertDefaultsDuctbankUnits.
void TNetworkDefaultsPage::SetDuctbankLengthCaptions(bool metric) {
  DefaultsDuctbankDataXCentreLabel->setText(metric ? QStringLiteral("X of horizontal centre of ductbank, meter")
                                                   : QStringLiteral("X of horizontal centre of ductbank, feet"));
  DefaultsDuctbankDataYDepthLabel2->setText(metric ? QStringLiteral(" edge of ductbank, meter")
                                                   : QStringLiteral(" edge of ductbank, feet"));
}

// For changes that stand on their own. A mark of 1 means that a check box alone enabled Apply and
// that undoing it may disable Apply again. Clearing both marks here keeps Apply enabled when such
// a box is put back after a real edit.
void TNetworkDefaultsPage::ClearMarksAndEnableApply() {
  startOptimizerMark_ = 0;
  upperDuctsMark_ = 0;
  DefaultsApplyButton->setEnabled(true);
}

// Looks for a difference from the loaded values and enables Apply on the first one found. It does
// not disable Apply, so typing an old value back leaves the button enabled.
void TNetworkDefaultsPage::DefaultsGeneralEditChange() {
  if (loading_) return;
  try {
    for (QLineEdit* edit : Edits()) {
      // When a factor comes from the table, its edit is disabled and its text does not count as a
      // change.
      if ((edit == DefaultsPrimaryLoadFactorEdit && DefaultsUsePrimaryLoadFactorCB->isChecked()) ||
          (edit == DefaultsLossFactorEdit && DefaultsUsePrimaryLossFactorCB->isChecked()))
        continue;
      if (!core::IsTypedValueGiven(edit->text())) continue;
      // Numbers are compared, so "0.740" is no change of "0.74".
      if (NumberOf(*edit) != edit->property(kHint).toString().toDouble()) {
        ClearMarksAndEnableApply();
        break;
      }
    }
  } catch (const std::invalid_argument&) {
    // Reached when a given text is no number. Apply keeps its state, and the combo and
    // configuration checks below are skipped.
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1030);
    return;
  }
  if (DefaultsDuctbankDataDuctbankCB->currentIndex() != ductConstructionTag_) ClearMarksAndEnableApply();
  // Leaves the marks alone, unlike the line above. The configuration group can be used while the
  // optimizer box is ticked, so unticking that box can still take back an Apply that it enabled.
  if (ConfigurationIndex() != configurationTag_) DefaultsApplyButton->setEnabled(true);
}

void TNetworkDefaultsPage::DefaultsRadioButtonChange() {
  if (!loading_) ClearMarksAndEnableApply();
}

// The enabled states are set during a load too, since LoadNetworkDefaultsPage relies on this call
// for them. Just the marking of a change is held back. Each toggle by the user counts as a change,
// even one back to the loaded state.
void TNetworkDefaultsPage::DefaultsUsePrimaryLoadFactorCBClick() {
  const bool fromTable = DefaultsUsePrimaryLoadFactorCB->isChecked();
  DefaultsPrimaryLoadFactorEdit->setEnabled(!fromTable);
  DefaultsPrimaryLoadFactorLabel->setEnabled(!fromTable);
  if (!loading_) ClearMarksAndEnableApply();
}

// Works like the load factor box, but the formula and its legend go grey with the edit, because
// they explain a constant that is then not taken from the page.
void TNetworkDefaultsPage::DefaultsUsePrimaryLossFactorCBClick() {
  const bool fromTable = DefaultsUsePrimaryLossFactorCB->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(DefaultsLossFactorEdit), static_cast<QWidget*>(DefaultsLossFactorLabel),
                           static_cast<QWidget*>(DefaultsLossFormulaLabel), static_cast<QWidget*>(DefaultsLossLegendLabel)})
    control->setEnabled(!fromTable);
  if (!loading_) ClearMarksAndEnableApply();
}

void TNetworkDefaultsPage::DefaultsDuctbankDataDuctbankCBChange() {
  if (loading_) return;
  // Runs before the question below, so choosing another construction has already enabled Apply
  // even if that question is then cancelled.
  DefaultsGeneralEditChange();
  if (DefaultsDuctbankDataDuctbankCB->currentIndex() == kUserSuppliedRhdIndex) EditDefaultsUserSuppliedRhd();
}

// Asks for the code and the value of a user-supplied construction and writes them straight into
// the shared defaults list, before Apply is pressed. A cancelled question or a missing service
// leaves the list untouched.
void TNetworkDefaultsPage::EditDefaultsUserSuppliedRhd() {
  QVariantList& defaults = state_.NetworkDefaults();
  const int codeBefore = Read(defaults, item::DuctConstruction);
  const double rhdBefore = Read(defaults, item::Rhd);
  int code = 0;
  double rhd = 0.0;
  if (!services_.AskUserSuppliedRhd || !services_.AskUserSuppliedRhd(code, rhd)) return;
  Write(defaults, item::DuctConstruction, UserSuppliedDuctConstructionCode(code, codeBefore));
  Write(defaults, item::Rhd, rhd);
  // The stored code is read back, because the helper above decides what is written from the
  // entered and the previous code. Confirming the same values again does not count as a change.
  if (Read(defaults, item::DuctConstruction) != codeBefore || rhd != rhdBefore) ClearMarksAndEnableApply();
}

// Running the optimizer is a reason to apply even with no value changed, so ticking the box
// enables Apply and the configuration group. Unticking takes back just what ticking caused.
void TNetworkDefaultsPage::DefaultsStartOptimizerCBClick() {
  if (loading_) return;
  if (DefaultsStartOptimizerCB->isChecked()) {
    // Marked when Apply was still disabled. If an earlier edit had enabled it, the mark stays 0
    // and unticking leaves Apply enabled.
    if (!DefaultsApplyButton->isEnabled()) startOptimizerMark_ = 1;
    DefaultsOptimizerSettingsConfigurationRG->setEnabled(true);
    DefaultsApplyButton->setEnabled(true);
    return;
  }
  DefaultsOptimizerSettingsConfigurationRG->setEnabled(false);
  if (startOptimizerMark_ == 1) {
    DefaultsApplyButton->setEnabled(false);
    startOptimizerMark_ = 0;
  }
  // While the optimizer is on, the upper ducts handler sets no mark, so its change is looked at
  // again here. From an unchanged page: tick the optimizer (mark 1), change the upper ducts box,
  // untick the optimizer. Apply goes off above, then this call finds the box changed, enables
  // Apply again and sets upperDuctsMark_ to 1.
  DefaultsOptimizerSettingsUpperDuctsReservedCBClick();
}

// Compares the box with its loaded state. With a loaded "0", ticking sets the mark to 1 and
// enables Apply; unticking finds no difference, disables Apply and clears the mark. If another
// value was edited in between, the mark is already 0 and Apply stays enabled.
void TNetworkDefaultsPage::DefaultsOptimizerSettingsUpperDuctsReservedCBClick() {
  if (loading_) return;
  if (DefaultsStartOptimizerCB->isChecked()) {
    DefaultsApplyButton->setEnabled(true);
    return;
  }
  const bool checked = DefaultsOptimizerSettingsUpperDuctsReservedCB->isChecked();
  const bool changed = checked != (upperDuctsHint_ == QStringLiteral("1"));
  if (changed) {
    // No mark when Apply is already enabled: something else needs it, and putting this box back
    // must not disable it.
    if (!DefaultsApplyButton->isEnabled()) {
      upperDuctsMark_ = 1;
      DefaultsApplyButton->setEnabled(true);
    }
  } else if (upperDuctsMark_ == 1) {
    DefaultsApplyButton->setEnabled(false);
    upperDuctsMark_ = 0;
  }
}

QChar TNetworkDefaultsPage::DefaultsGeneralEditKeyPress(QLineEdit& edit, QChar key) {
  return keyFilter_->KeyPress(edit, key);
}

// The core function takes the text first and the key second, the reverse of this method's order.
bool TNetworkDefaultsPage::IsNumericKeyAllowed(QChar key, const QString& text, bool wholeTextSelected) {
  return core::IsNumericKey(text, key, wholeTextSelected);
}

bool TNetworkDefaultsPage::ValidateNetworkDefaults() {
  SetLengthUnitText();
  // The controls are matched by position, and several neighbours have the same type. Two swapped
  // edits would still compile but be checked under each other's rules, so keep the order in step
  // with the receiving type.
  return CheckDefaultsEntries(*this, {DefaultsPageControl, GeneralDataTabSheet, SpecificInstallationDataTabSheet,
                                     DuctbankDataTabSheet, DefaultsGeneralDataAmbientEdit,
                                     DefaultsGeneralDataNativeSoilEdit, DefaultsUsePrimaryLoadFactorCB,
                                     DefaultsPrimaryLoadFactorEdit, DefaultsSecondaryLoadFactorEdit,
                                     DefaultsDuctbankDataXCentreEdit, DefaultsDuctbankDataYDepthEdit,
                                     DefaultsDuctbankDataThermalEdit, DefaultsUsePrimaryLossFactorCB,
                                     DefaultsLossFactorEdit, DefaultsSecondaryLossFactorEdit});
}

// Does nothing without an engine that has the defaults tables. The optimizer tick travels as its
// own argument, because it is not among the values that PageValues collects.
void TNetworkDefaultsPage::DefaultsApplyButtonClick() {
  if (tables::TDBBaseEngine* engine = Engine())
    ApplyNetworkDefaults(*engine, state_.CaseId(), state_.NetworkDefaults(), DefaultsStartOptimizerCB->isChecked(),
                         *this);
}

// Reads the controls as they stand, with lengths in the units shown. Each edit is parsed,
// including a factor edit disabled by its table box, so blank or malformed text in any of them
// throws std::invalid_argument. Callers need validated entries or must catch it.
TNetworkDefaultsPageValues TNetworkDefaultsPage::PageValues() {
  TNetworkDefaultsPageValues page;
  page.Ambient = NumberOf(*DefaultsGeneralDataAmbientEdit);
  page.NativeSoil = NumberOf(*DefaultsGeneralDataNativeSoilEdit);
  page.PrimaryLoadFromTable = DefaultsUsePrimaryLoadFactorCB->isChecked();
  page.PrimaryLoad = NumberOf(*DefaultsPrimaryLoadFactorEdit);
  page.SecondaryLoad = NumberOf(*DefaultsSecondaryLoadFactorEdit);
  page.XCentre = NumberOf(*DefaultsDuctbankDataXCentreEdit);
  page.Depth = NumberOf(*DefaultsDuctbankDataYDepthEdit);
  page.DuctbankResistivity = NumberOf(*DefaultsDuctbankDataThermalEdit);
  page.DuctConstructionIndex = DefaultsDuctbankDataDuctbankCB->currentIndex();
  page.PrimaryLossFromTable = DefaultsUsePrimaryLossFactorCB->isChecked();
  page.PrimaryAlos = NumberOf(*DefaultsLossFactorEdit);
  page.SecondaryAlos = NumberOf(*DefaultsSecondaryLossFactorEdit);
  page.PrimaryTwoPointBonded = DefaultsSpecDataPrimaryTwoPointBondedRB->isChecked();
  page.SecondaryTwoPointBonded = DefaultsSpecDataSecondaryTwoPointBondedRB->isChecked();
  page.OptimiserConfigurationIndex = ConfigurationIndex();
  page.UpperDuctsReserved = DefaultsOptimizerSettingsUpperDuctsReservedCB->isChecked();
  return page;
}

// Without the service the answer is no, so a page that is not wired up refuses the administrator's
// actions.
bool TNetworkDefaultsPage::IsAdministrator() { return services_.IsAdministrator && services_.IsAdministrator(); }

void TNetworkDefaultsPage::Warn(const QString& text) {
  platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, text);
}

void TNetworkDefaultsPage::ShowError(const QString& text) {
  platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, text);
}

bool TNetworkDefaultsPage::Confirm(const QString& text) {
  // Anything but Yes counts as a refusal.
  return platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo, text) == platform::ui::IdYes;
}

double TNetworkDefaultsPage::FootToMeterFactor() { return core::FootToMeterFactor(); }

// Swaps the tabs for the progress panel and back. Override cursors stack, so each call with true
// needs exactly one with false, or the wait cursor stays. Hiding the panel does not enable Apply
// again.
void TNetworkDefaultsPage::ShowProgress(bool shown) {
  if (shown) {
    DefaultsApplyButton->setEnabled(false);
    DefaultsPageControl->hide();
    DefaultsProgressBarLabel->show();
    DefaultsProgressBarLabel2->hide();
    DefaultsProgressBar->setValue(0);
    DefaultsProgressBarPanel->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  QApplication::restoreOverrideCursor();
  DefaultsProgressBarPanel->hide();
  DefaultsPageControl->show();
}

JobEnd TNetworkDefaultsPage::WatchMaintenanceJob(qint64 commandId) {
  // A missing service throws instead of returning some JobEnd, which the caller would take for the
  // real end of the job.
  if (!services_.WatchMaintenanceJob) throw std::logic_error("the maintenance job's meter is not wired");
  return services_.WatchMaintenanceJob(commandId);
}

bool TNetworkDefaultsPage::CleanAllResults() { return state_.CleanCaseResults(false, false, this); }

void TNetworkDefaultsPage::SectionStatusesChanged() { state_.RecomputeSectionStatusAtNextEntry(); }

// A maximum of 0 gives an empty range, which Qt shows as a busy indicator instead of a percentage.
void TNetworkDefaultsPage::Reset(int maximum) {
  DefaultsProgressBar->setRange(0, maximum);
  DefaultsProgressBar->setValue(0);
}

// QProgressBar ignores a value beyond its maximum, so surplus steps leave a bar with a non-zero
// maximum full.
void TNetworkDefaultsPage::Step() { DefaultsProgressBar->setValue(DefaultsProgressBar->value() + 1); }

// A null string shows the label with the text it already has, while an empty but non-null one
// would blank it.
void TNetworkDefaultsPage::ShowLabel(const QString& text) {
  if (!text.isNull()) DefaultsProgressBarLabel2->setText(text);
  DefaultsProgressBarLabel2->show();
  // Draws at once, since a long step that follows may not return to the event loop for a while.
  DefaultsProgressBarLabel2->repaint();
}

// Switches the captions and the two ductbank lengths to the other unit system. ShowEditValue
// renews the hints together with the texts, so the conversion itself is not taken for an edit.
void TNetworkDefaultsPage::ConvertDefaultsDuctbankUnits() {
  loading_ = true;
  // The setting is read as the units being left, so this must be called before the program's unit
  // setting changes. With metric set, "2.000" times 3.28084 becomes "6.562" and the captions say
  // feet.
  const bool toImperial = core::IsMetricUnits();
  SetDuctbankLengthCaptions(!toImperial);
  const double factor = toImperial ? kFeetPerMetre : core::FootToMeterFactor();
  for (QLineEdit* edit : {DefaultsDuctbankDataXCentreEdit, DefaultsDuctbankDataYDepthEdit})
    ShowEditValue(edit, edit->text().toDouble() * factor, 3);
  loading_ = false;
}

void TNetworkDefaultsPage::DefaultNetworkFactorsButtonClick() {
  // The factors change every network's results: administrators only.
  if (!IsAdministrator()) {
    Warn(kDefaultsAdministratorOnly);
    return;
  }
  const TNetworkLists* lists = services_.Lists ? services_.Lists() : nullptr;
  tables::TDBBaseEngine* engine = Engine();
  // Checked before the form is built, because it takes references to both.
  if (!lists || !engine) return;
  TNetworkLoadFactorTableForm table(*engine, *lists, this);
  // Any result other than 1 ends here, before the change flags are read and without touching the
  // results.
  if (table.ShowModal() != 1) return;
  const bool load = table.GetLoadFactorChanged();
  const bool loss = table.GetLossFactorChanged();
  if (!load && !loss) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A changed loss factor decides the call even when load factors changed as well; the second
  // argument is true just for a change in load factors alone.
  if (loss)
    state_.CleanCaseResults(false, false, this);
  else
    state_.CleanCaseResults(false, true, this);
  QApplication::restoreOverrideCursor();
  // Requested after either kind of cleaning, whatever that cleaning returned.
  state_.RecomputeSectionStatusAtNextEntry();
}

}  // namespace velcor::network
