/*
 * Lets a person change or restore chosen installation values in many sections at once. Showing the
 * form loads the import defaults into the entries and remembers what was shown; an edit that
 * differs from it ticks the item's Modify box, and Apply is enabled by the ticks. Restore mode
 * swaps these for Restore boxes. Apply only checks the entries and closes the dialog: the caller
 * then runs one of the two ApplyTo methods, which gather the sections' keys and hand them to
 * ApplyToSections. That method reads the controls once, changes section after section and commits
 * at the end.
 */
#include "velcor/network/ui/modify_selected_form.h"

#include <QButtonGroup>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPair>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/sql/oracle_session.h"
#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/typed_numbers.h"
#include "velcor/network/network_defaults_values.h"
#include "velcor/network/section_records.h"
#include "velcor/network/ui/load_factor_entry_checks.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::network {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Name of the property in which an entry keeps the default text last shown in it. ItemDiffers and
// Modifications compare the entry with it.
const char* const kHint = "Hint";
// The button's text is also its state: ShowImportDefaults and GeneralEditChange compare it with
// these two captions to know whether a snapshot waits to be put back.
const QString kShowDefaultsText = QStringLiteral("&Show import defaults");
const QString kBackToChangesText = QStringLiteral("&Back to changes...");
const QString kFormHint = QStringLiteral("Apply changes to selected sections");
// A new installation's soil and duct-bank resistivity (K.m/W) and a usual duct-bank depth.
constexpr double kNewInstallationResistivity = 1.0;
// In metres, so ShowItemDefault multiplies it by the display factor; the resistivity above needs
// no such step.
constexpr double kNewInstallationDepthMetres = 1.0;

QString Shown(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The number of an entry's text; false for an empty text, "-" or no number.
bool EntryValue(const QString& text, double& value) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || trimmed == QLatin1String("-")) return false;
  bool ok = false;
  value = trimmed.toDouble(&ok);
  return ok;
}

// Gives 0 for an empty or unreadable text without any sign of it, so the result counts only for an
// item that is ticked and has passed the checks of Apply.
double NumberOf(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

// Sets a box without its signals. This matters for the Restore boxes, whose toggled signal would
// reload the defaults.
void SetChecked(QCheckBox* box, bool checked) {
  const QSignalBlocker block(box);
  box->setChecked(checked);
}

}  // namespace

// The controls must exist before SetCheckedControls is given the ambient entry. The services are
// optional callbacks, and each is tested before it is called.
TModifySelectedForm::TModifySelectedForm(TModifySelectedServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("ModifySelectedForm"));
  setWindowTitle(kFormHint);
  CreateControls();
  // The depth is that of the top edge: no half height is added.
  zeroHeight_ = new QLineEdit(QStringLiteral("0"), this);
  zeroHeight_->hide();
  SetCheckedControls(zeroHeight_, DefaultsGeneralDataAmbientEdit, nullptr);
}

// Listens to textEdited, which comes from typing and not from setText, so showing a default never
// counts as a change. The item is looked up at the time of the edit because the member that
// ItemEdit reads is assigned only after this method returns.
QLineEdit* TModifySelectedForm::NumericEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setMaximumWidth(90);
  keyFilter_->Install(edit);
  connect(edit, &QLineEdit::textEdited, this, [this, edit] {
    for (int item = 0; item < kModifyItemCount; ++item)
      if (ItemEdit(item) == edit) GeneralEditChange(item);
  });
  return edit;
}

// Makes an item's two boxes and files them under its number. Modify listens to clicked, as code
// also sets it. Restore listens to toggled, so that "Restore all", which sets the boxes by code,
// still runs GeneralRestoreClick for those that change.
QCheckBox* TModifySelectedForm::ItemBoxes(int item, const char* modifyName, const char* restoreName, QWidget* parent) {
  auto* modify = new QCheckBox(QStringLiteral("Modify"), parent);
  modify->setObjectName(QLatin1String(modifyName));
  auto* restore = new QCheckBox(QStringLiteral("Restore"), parent);
  restore->setObjectName(QLatin1String(restoreName));
  restore->hide();
  ModifyBoxes[item] = modify;
  RestoreBoxes[item] = restore;
  connect(modify, &QCheckBox::clicked, this, [this] { GeneralModifyClick(); });
  connect(restore, &QCheckBox::toggled, this, [this, item] { GeneralRestoreClick(item); });
  return modify;
}

void TModifySelectedForm::CreateControls() {
  // Has to come before the first NumericEdit, which installs this filter on its entry.
  keyFilter_ = new core::NumericKeyFilter(this, nullptr, [] {}, [] {}, core::NumericKeyRule::RealsOnly);
  auto* layout = new QVBoxLayout(this);

  auto* modes = new QHBoxLayout;
  RestoreImportDefaultsCB = new QCheckBox(QStringLiteral("Restore defaults mode"), this);
  RestoreAllCB = new QCheckBox(QStringLiteral("Restore all"), this);
  RestoreAllCB->hide();
  ShowActualDefaultsButton = new QPushButton(kShowDefaultsText, this);
  ShowActualDefaultsButton->setToolTip(kShowDefaultsText);
  modes->addWidget(RestoreImportDefaultsCB);
  modes->addWidget(RestoreAllCB);
  modes->addStretch();
  modes->addWidget(ShowActualDefaultsButton);
  layout->addLayout(modes);

  PageControl = new QTabWidget(this);
  layout->addWidget(PageControl, 1);
  // A row: caption, entry and the item's two boxes in one cell.
  const auto row = [this](QGridLayout* grid, int line, QWidget* caption, QWidget* entry, int item,
                          const char* modifyName, const char* restoreName, QWidget* sheet) {
    // An option group passes no entry, and the upper-ducts box stands in the caption's place; the
    // second column then stays empty.
    if (caption) grid->addWidget(caption, line, 0);
    if (entry) grid->addWidget(entry, line, 1);
    ItemBoxes(item, modifyName, restoreName, sheet);
    // Both boxes share one cell since only one of them is visible at a time:
    // RestoreImportDefaultsCBClick hides one and shows the other.
    grid->addWidget(ModifyBoxes[item], line, 2);
    grid->addWidget(RestoreBoxes[item], line, 2);
  };

  // General Data.
  GeneralDataTabSheet = new QWidget;
  auto* general = new QGridLayout(GeneralDataTabSheet);
  DefaultsGeneralDataAmbientEdit = NumericEdit(GeneralDataTabSheet);
  DefaultsGeneralDataNativeSoilEdit = NumericEdit(GeneralDataTabSheet);
  row(general, 0, new QLabel(QStringLiteral("Ambient Temperature, degrees C")), DefaultsGeneralDataAmbientEdit,
      kAmbientItem, "AmbientTempModifyCB", "AmbientTempRestoreCB", GeneralDataTabSheet);
  row(general, 1, new QLabel(QStringLiteral("Native soil thermal resistivity, C-M/W")),
      DefaultsGeneralDataNativeSoilEdit, kNativeSoilItem, "NativeSoilModifyCB", "NativeSoilRestoreCB",
      GeneralDataTabSheet);
  general->setRowStretch(2, 1);
  general->setColumnStretch(3, 1);
  PageControl->addTab(GeneralDataTabSheet, QStringLiteral("General Data"));

  // Ductbank Data.
  DuctbankDataTabSheet = new QWidget;
  auto* ductbank = new QGridLayout(DuctbankDataTabSheet);
  DefaultsDuctbankDataXCentreLabel = new QLabel(QStringLiteral("X of horizontal centre of ductbank, meter"));
  // The tooltip doubles as the store of the caption in feet, which FormShow copies to the label
  // when units are not metric. Changing the tooltip changes that caption too; the depth label
  // below works the same way.
  DefaultsDuctbankDataXCentreLabel->setToolTip(QStringLiteral("X of horizontal centre of ductbank, feet"));
  DefaultsDuctbankDataXCentreEdit = NumericEdit(DuctbankDataTabSheet);
  auto* depthLabels = new QWidget;
  auto* depthLayout = new QVBoxLayout(depthLabels);
  depthLayout->setContentsMargins(0, 0, 0, 0);
  depthLayout->setSpacing(0);
  depthLayout->addWidget(new QLabel(QStringLiteral("Depth from the earth surface to the top")));
  DefaultsDuctbankDataYDepthLabel2 = new QLabel(QStringLiteral(" edge of ductbank, meter"));
  DefaultsDuctbankDataYDepthLabel2->setToolTip(QStringLiteral(" edge of ductbank, feet"));
  depthLayout->addWidget(DefaultsDuctbankDataYDepthLabel2);
  DefaultsDuctbankDataYDepthEdit = NumericEdit(DuctbankDataTabSheet);
  DefaultsDuctbankDataThermalEdit = NumericEdit(DuctbankDataTabSheet);
  DefaultsDuctbankDataDuctbankCB = new QComboBox(DuctbankDataTabSheet);
  // The position in the list is the construction's index, which DuctConstructionCodeOfIndex later
  // turns into a code, so the entries must not be sorted.
  for (int index = 0; index < kDuctConstructionCount; ++index)
    DefaultsDuctbankDataDuctbankCB->addItem(QString::fromLatin1(DuctConstructionName(index)));
  row(ductbank, 0, DefaultsDuctbankDataXCentreLabel, DefaultsDuctbankDataXCentreEdit, kXCentreItem,
      "DuctbankXCentreModifyCB", "DuctbankXCentreRestoreCB", DuctbankDataTabSheet);
  row(ductbank, 1, depthLabels, DefaultsDuctbankDataYDepthEdit, kDepthItem, "DuctbankYCentreModifyCB",
      "DuctbankYCentreRestoreCB", DuctbankDataTabSheet);
  row(ductbank, 2, new QLabel(QStringLiteral("Duct bank thermal resistivity, C-M/W")), DefaultsDuctbankDataThermalEdit,
      kDuctbankResistivityItem, "DuctbankResistivityModifyCB", "DuctbankResistivityRestoreCB", DuctbankDataTabSheet);
  row(ductbank, 3, new QLabel(QStringLiteral("Duct construction")), DefaultsDuctbankDataDuctbankCB,
      kDuctConstructionItem, "DuctbankConstructionModifyCB", "DuctbankConstructionRestoreCB", DuctbankDataTabSheet);
  ductbank->setRowStretch(4, 1);
  ductbank->setColumnStretch(3, 1);
  PageControl->addTab(DuctbankDataTabSheet, QStringLiteral("Ductbank Data"));

  // Specific Installation Data.
  SpecificInstallationDataTabSheet = new QWidget;
  auto* specific = new QGridLayout(SpecificInstallationDataTabSheet);
  auto* primaryBonding = new QGroupBox(QStringLiteral("Primary cables bonding options ( > 1kV )"));
  auto* primaryBondingLayout = new QVBoxLayout(primaryBonding);
  DefaultsSpecDataPrimarySinglePointBondedRB = new QRadioButton(QStringLiteral("Single point bonded"));
  DefaultsSpecDataPrimaryTwoPointBondedRB = new QRadioButton(QStringLiteral("Two point bonded"));
  primaryBondingLayout->addWidget(DefaultsSpecDataPrimarySinglePointBondedRB);
  primaryBondingLayout->addWidget(DefaultsSpecDataPrimaryTwoPointBondedRB);
  // These choices are shown for completeness but can't be picked. They are taken out of the
  // automatic exclusion, so the two live buttons form the whole choice, and one flag is enough to
  // hold it.
  for (const char* never : {"Cross bonded", "Equal minor section length", "Length of section unknow"}) {
    auto* disabled = new QRadioButton(QString::fromLatin1(never));
    disabled->setEnabled(false);
    disabled->setAutoExclusive(false);
    primaryBondingLayout->addWidget(disabled);
  }
  auto* secondaryBonding = new QGroupBox(QStringLiteral("Secondary cables bonding options ( < 1kV )"));
  auto* secondaryBondingLayout = new QVBoxLayout(secondaryBonding);
  DefaultsSpecDataSecondarySinglePointBondedRB = new QRadioButton(QStringLiteral("Single point bonded"));
  DefaultsSpecDataSecondaryTwoPointBondedRB = new QRadioButton(QStringLiteral("Two point bonded"));
  secondaryBondingLayout->addWidget(DefaultsSpecDataSecondarySinglePointBondedRB);
  secondaryBondingLayout->addWidget(DefaultsSpecDataSecondaryTwoPointBondedRB);
  row(specific, 0, primaryBonding, nullptr, kPrimaryBondingItem, "PrimaryBondingModifyCB", "PrimaryBondingRestoreCB",
      SpecificInstallationDataTabSheet);
  row(specific, 1, secondaryBonding, nullptr, kSecondaryBondingItem, "SecondaryBondingModifyCB",
      "SecondaryBondingRestoreCB", SpecificInstallationDataTabSheet);

  auto* factors = new QGroupBox(QStringLiteral("Daily Load Factor && Loss Factor Constant"));
  auto* factorsLayout = new QGridLayout(factors);
  DefaultsUsePrimaryLoadFactorCB = new QCheckBox(QStringLiteral("Primary circuits Daily Load Factor obtained from table"));
  DefaultsPrimaryLoadFactorEdit = NumericEdit(factors);
  DefaultsSecondaryLoadFactorEdit = NumericEdit(factors);
  DefaultsUsePrimaryLossFactorCB =
      new QCheckBox(QStringLiteral("Primary circuits Loss Factor Constant obtained from table"));
  DefaultsLossFactorEdit = NumericEdit(factors);
  DefaultsSecondaryLossFactorEdit = NumericEdit(factors);
  LossFormulaLabels << new QLabel(QStringLiteral("ALOS:"))
                    << new QLabel(QStringLiteral("LOSS FACTOR= (ALOS * DLF+(1. - ALOS) * DLF ** 2)"))
                    << new QLabel(QStringLiteral("DLF=Daily load factor, ALOS = Loss Factor Constant"));
  factorsLayout->addWidget(DefaultsUsePrimaryLoadFactorCB, 0, 0, 1, 2);
  row(factorsLayout, 1, new QLabel(QStringLiteral("Universal primary circuits Daily Load Factor:")),
      DefaultsPrimaryLoadFactorEdit, kPrimaryLoadItem, "PrimaryLoadFactorModifyCB", "PrimaryLoadFactorRestoreCB",
      factors);
  row(factorsLayout, 2, new QLabel(QStringLiteral("Universal secondary circuits Daily Load Factor:")),
      DefaultsSecondaryLoadFactorEdit, kSecondaryLoadItem, "SecondaryLoadFactorModifyCB",
      "SecondaryLoadFactorRestoreCB", factors);
  factorsLayout->addWidget(DefaultsUsePrimaryLossFactorCB, 3, 0, 1, 2);
  constexpr int kAlosLabel = 0;  // the edit's own label; the formula's two lines follow
  row(factorsLayout, 4, LossFormulaLabels.at(kAlosLabel), DefaultsLossFactorEdit, kPrimaryLossItem, "PrimaryLossFactorModifyCB",
      "PrimaryLossFactorRestoreCB", factors);
  for (int line = kAlosLabel + 1; line < LossFormulaLabels.size(); ++line)
    factorsLayout->addWidget(LossFormulaLabels.at(line), 4 + line, 0, 1, 2);
  row(factorsLayout, 7, new QLabel(QStringLiteral("Secondary circuits ALOS:")), DefaultsSecondaryLossFactorEdit,
      kSecondaryLossItem, "SecondaryLossFactorModifyCB", "SecondaryLossFactorRestoreCB", factors);
  // Placed beside the two bonding groups, over three rows, so column 3 must stay free of the rows'
  // own boxes.
  specific->addWidget(factors, 0, 3, 3, 1);
  specific->setRowStretch(2, 1);
  PageControl->addTab(SpecificInstallationDataTabSheet, QStringLiteral("Specific Installation Data"));
  // A click on the button already chosen arrives here as well; ItemDiffers then finds no change
  // and ticks nothing.
  for (QRadioButton* bonding : {DefaultsSpecDataPrimarySinglePointBondedRB, DefaultsSpecDataPrimaryTwoPointBondedRB})
    connect(bonding, &QRadioButton::clicked, this, [this] { GeneralEditChange(kPrimaryBondingItem); });
  for (QRadioButton* bonding : {DefaultsSpecDataSecondarySinglePointBondedRB, DefaultsSpecDataSecondaryTwoPointBondedRB})
    connect(bonding, &QRadioButton::clicked, this, [this] { GeneralEditChange(kSecondaryBondingItem); });

  // Optimizer settings: its page is hidden whenever the dialog shows.
  OptimizerSettingsTabSheet = new QWidget;
  auto* optimiser = new QGridLayout(OptimizerSettingsTabSheet);
  auto* configuration = new QGroupBox(QStringLiteral("Determine cable positions for:"));
  auto* configurationLayout = new QVBoxLayout(configuration);
  DefaultsOptimizerSettingsConfigurationRG = new QButtonGroup(this);
  int id = 0;
  for (const char* text : {"LOWEST OVERALL ampacity within section", "HIGHEST OVERALL ampacity within section"}) {
    auto* button = new QRadioButton(QString::fromLatin1(text));
    // The ids 0 and 1 are the configuration index itself: the defaults select a button by it, and
    // Modifications returns it.
    DefaultsOptimizerSettingsConfigurationRG->addButton(button, id++);
    configurationLayout->addWidget(button);
  }
  DefaultsOptimizerSettingsUpperDuctsReservedCB =
      new QCheckBox(QStringLiteral("Upper ducts reserved for low voltage circuits"));
  row(optimiser, 0, configuration, nullptr, kOptimiserItem, "OptimizerSettingsModifyCB", "OptimizerSettingsRestoreCB",
      OptimizerSettingsTabSheet);
  row(optimiser, 1, DefaultsOptimizerSettingsUpperDuctsReservedCB, nullptr, kUpperDuctsItem,
      "OptimizerUpperDuctModifyCB", "OptimizerUpperDuctRestoreCB", OptimizerSettingsTabSheet);
  optimiser->setRowStretch(2, 1);
  PageControl->addTab(OptimizerSettingsTabSheet, QStringLiteral("Optimizer settings "));
  connect(DefaultsOptimizerSettingsConfigurationRG, &QButtonGroup::idClicked, this,
          [this] { GeneralEditChange(kOptimiserItem); });
  connect(DefaultsOptimizerSettingsUpperDuctsReservedCB, &QCheckBox::clicked, this, [this] {
    // With only two states, each click either leaves the default or returns to it, so the Modify
    // box turns over with it: one click ticks it, a second clears it. GeneralEditChange leaves
    // this item's tick alone for that reason.
    ModifyBoxes[kUpperDuctsItem]->setChecked(!ModifyBoxes[kUpperDuctsItem]->isChecked());
    GeneralEditChange(kUpperDuctsItem);
  });

  // The sections and the buttons.
  ModifySelectedInWindowCB = new QCheckBox(QStringLiteral("Modify selected sections within the SDW"), this);
  layout->addWidget(ModifySelectedInWindowCB);
  layout->addWidget(new QLabel(QStringLiteral("List of sections to be modified:"), this));
  SectionsListCB = new QComboBox(this);
  layout->addWidget(SectionsListCB);
  auto* buttons = new QHBoxLayout;
  ApplyButton = new QPushButton(QStringLiteral("&Apply"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  ApplyButton->setEnabled(false);
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  connect(RestoreImportDefaultsCB, &QCheckBox::clicked, this, [this] { RestoreImportDefaultsCBClick(); });
  connect(RestoreAllCB, &QCheckBox::clicked, this, [this] { RestoreAllCBClick(); });
  connect(ShowActualDefaultsButton, &QPushButton::clicked, this, [this] { ShowActualDefaultsButtonClick(); });
  connect(ModifySelectedInWindowCB, &QCheckBox::clicked, this, [this] { ModifySelectedInWindowCBClick(); });
  connect(DefaultsUsePrimaryLoadFactorCB, &QCheckBox::clicked, this, [this] { DefaultsUsePrimaryLoadFactorCBClick(); });
  connect(DefaultsUsePrimaryLossFactorCB, &QCheckBox::clicked, this, [this] { DefaultsUsePrimaryLossFactorCBClick(); });
  // The activated signal also comes when the current line is chosen again, so the person can
  // reopen the question for a user-supplied value.
  connect(DefaultsDuctbankDataDuctbankCB, &QComboBox::activated, this,
          [this] { DefaultsDuctbankDataDuctbankCBChange(); });
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Only stores the two lists. The combo box takes them up at the next show or the next click on the
// window box.
void TModifySelectedForm::SetSectionLists(const QStringList& selectedLines, const QStringList& taggedSections) {
  selectedLines_ = selectedLines;
  taggedLines_ = taggedSections;
}

bool TModifySelectedForm::IsRestoreMode() const { return RestoreImportDefaultsCB->isChecked(); }

void TModifySelectedForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored. Running FormShow then would wipe what the person has typed.
  if (!event->spontaneous()) FormShow();
}

// Starts each showing from the import defaults, in the units now in force.
void TModifySelectedForm::FormShow() {
  const bool metric = core::IsMetricUnits();
  DefaultsDuctbankDataXCentreLabel->setText(metric ? QStringLiteral("X of horizontal centre of ductbank, meter")
                                                   : DefaultsDuctbankDataXCentreLabel->toolTip());
  DefaultsDuctbankDataYDepthLabel2->setText(metric ? QStringLiteral(" edge of ductbank, meter")
                                                   : DefaultsDuctbankDataYDepthLabel2->toolTip());
  ModifySelectedInWindowCB->setEnabled(selectedLineCount_ > 0);
  // Must come before the list is filled, since this box decides which of the two lists is used.
  if (selectedLineCount_ <= 0) ModifySelectedInWindowCB->setChecked(false);
  FillSectionsList();
  ShowImportDefaults(false, -1);
  PageControl->setCurrentWidget(GeneralDataTabSheet);
  DefaultsGeneralDataAmbientEdit->setFocus();
  PageControl->setTabVisible(PageControl->indexOf(OptimizerSettingsTabSheet), false);
}

// The combo box is for reading only: the ApplyTo methods take their sections from the tags, not
// from the line chosen here.
void TModifySelectedForm::FillSectionsList() {
  SectionsListCB->clear();
  SectionsListCB->addItems(ModifySelectedInWindowCB->isChecked() ? selectedLines_ : taggedLines_);
  if (SectionsListCB->count() > 0) SectionsListCB->setCurrentIndex(0);
}

void TModifySelectedForm::ModifySelectedInWindowCBClick() {
  FillSectionsList();
  setWindowTitle(ModifySelectedInWindowCB->isChecked() ? kFormHint + QStringLiteral(" in the window") : kFormHint);
}

// Answers null for an item that is no typed number: the duct construction, the two bondings and
// the two optimizer settings. Callers use the null to tell the two kinds apart, so a new numeric
// item must be added here to be watched, shown and compared.
QLineEdit* TModifySelectedForm::ItemEdit(int item) const {
  switch (item) {
    case kAmbientItem: return DefaultsGeneralDataAmbientEdit;
    case kNativeSoilItem: return DefaultsGeneralDataNativeSoilEdit;
    case kXCentreItem: return DefaultsDuctbankDataXCentreEdit;
    case kDepthItem: return DefaultsDuctbankDataYDepthEdit;
    case kDuctbankResistivityItem: return DefaultsDuctbankDataThermalEdit;
    case kPrimaryLoadItem: return DefaultsPrimaryLoadFactorEdit;
    case kSecondaryLoadItem: return DefaultsSecondaryLoadFactorEdit;
    case kPrimaryLossItem: return DefaultsLossFactorEdit;
    case kSecondaryLossItem: return DefaultsSecondaryLossFactorEdit;
    default: return nullptr;
  }
}

// Copies the whole state of the form so that the person can look at the defaults and come back.
// Items without an entry add an empty text, which keeps a text's position equal to its item
// number.
TModifySelectedForm::Snapshot TModifySelectedForm::TakeSnapshot() const {
  Snapshot snapshot;
  for (int item = 0; item < kModifyItemCount; ++item)
    snapshot.Texts << (ItemEdit(item) ? ItemEdit(item)->text() : QString());
  snapshot.DuctIndex = DefaultsDuctbankDataDuctbankCB->currentIndex();
  snapshot.DuctCode = userDuctCode_;
  snapshot.Rhd = userRhd_;
  snapshot.PrimaryLoadFromTable = DefaultsUsePrimaryLoadFactorCB->isChecked();
  snapshot.PrimaryLossFromTable = DefaultsUsePrimaryLossFactorCB->isChecked();
  snapshot.PrimaryTwoPoint = DefaultsSpecDataPrimaryTwoPointBondedRB->isChecked();
  snapshot.SecondaryTwoPoint = DefaultsSpecDataSecondaryTwoPointBondedRB->isChecked();
  snapshot.Optimiser = DefaultsOptimizerSettingsConfigurationRG->checkedId();
  snapshot.UpperDucts = DefaultsOptimizerSettingsUpperDuctsReservedCB->isChecked();
  for (int item = 0; item < kModifyItemCount; ++item) snapshot.Ticked[item] = ModifyBoxes[item]->isChecked();
  return snapshot;
}

// Puts a snapshot back by code. The handlers hang on signals that only the person's actions send,
// so none of them runs here, and the enabled state of the two factor entries and of the formula
// labels has to be set by hand.
void TModifySelectedForm::PutSnapshot(const Snapshot& snapshot) {
  for (int item = 0; item < kModifyItemCount; ++item)
    if (QLineEdit* edit = ItemEdit(item)) edit->setText(snapshot.Texts.value(item));
  DefaultsDuctbankDataDuctbankCB->setCurrentIndex(snapshot.DuctIndex);
  userDuctCode_ = snapshot.DuctCode;
  userRhd_ = snapshot.Rhd;
  DefaultsUsePrimaryLoadFactorCB->setChecked(snapshot.PrimaryLoadFromTable);
  DefaultsPrimaryLoadFactorEdit->setEnabled(!snapshot.PrimaryLoadFromTable);
  DefaultsUsePrimaryLossFactorCB->setChecked(snapshot.PrimaryLossFromTable);
  DefaultsLossFactorEdit->setEnabled(!snapshot.PrimaryLossFromTable);
  for (QLabel* label : LossFormulaLabels) label->setEnabled(!snapshot.PrimaryLossFromTable);
  (snapshot.PrimaryTwoPoint ? DefaultsSpecDataPrimaryTwoPointBondedRB : DefaultsSpecDataPrimarySinglePointBondedRB)
      ->setChecked(true);
  (snapshot.SecondaryTwoPoint ? DefaultsSpecDataSecondaryTwoPointBondedRB
                              : DefaultsSpecDataSecondarySinglePointBondedRB)
      ->setChecked(true);
  // The id is -1 when no button was chosen; no button is found for it and the present choice
  // stays.
  if (QAbstractButton* button = DefaultsOptimizerSettingsConfigurationRG->button(snapshot.Optimiser))
    button->setChecked(true);
  DefaultsOptimizerSettingsUpperDuctsReservedCB->setChecked(snapshot.UpperDucts);
  for (int item = 0; item < kModifyItemCount; ++item) SetChecked(ModifyBoxes[item], snapshot.Ticked[item]);
}

// Shows the defaults of one item, or of all when `item` is negative. From the button it also
// switches to and fro: with the ambient entry at 25 and ticked, the first press keeps a snapshot
// and shows the defaults with all Modify boxes clear, and the second brings back 25 and its tick.
void TModifySelectedForm::ShowImportDefaults(bool fromButton, int item) {
  const bool restoreMode = IsRestoreMode();
  if (!restoreMode && fromButton && ShowActualDefaultsButton->text() == kBackToChangesText) {
    PutSnapshot(snapshot_);
    // Works out the state of Apply anew from the ticks just put back.
    GeneralEditChange();
    ShowActualDefaultsButton->setText(kShowDefaultsText);
    return;
  }
  // Without a tick there is nothing to come back to, so no snapshot is taken and the button keeps
  // its text.
  if (!restoreMode && fromButton && ShowActualDefaultsButton->text() == kShowDefaultsText && AnyModifyChecked()) {
    snapshot_ = TakeSnapshot();
    ShowActualDefaultsButton->setText(kBackToChangesText);
  }
  if (restoreMode && item < 0) {
    SetChecked(RestoreAllCB, false);
    ApplyButton->setEnabled(false);
  }
  // The list is padded afterwards with empty values up to its full size, so that a short or
  // missing answer still has a value at each position the page reads.
  if (services_.LoadDefaults) services_.LoadDefaults(caseId_, defaults_);
  while (defaults_.size() < network_default::Size) defaults_.append(QVariant());
  // While this is set GeneralEditChange returns at once, so filling the controls can't tick a box
  // or bring up a message.
  loading_ = true;
  if (item >= 0) {
    ShowItemDefault(item);
  } else {
    for (int each = 0; each < kModifyItemCount; ++each) ShowItemDefault(each);
  }
  loading_ = false;
  // In modify mode the boxes have just been cleared, so there is nothing to apply. In restore mode
  // the state follows the Restore boxes and GeneralRestoreClick sets it.
  if (!restoreMode) ApplyButton->setEnabled(false);
}

// Puts one default into its control and records it for ItemDiffers: a number in the entry's hint,
// a choice in shownDefaults_. The last step clears the item's Modify box, because the control now
// equals the default.
void TModifySelectedForm::ShowItemDefault(int item) {
  const TNetworkDefaultsPageValues page =
      ReadNetworkDefaultsPage(defaults_, core::MeterToFootFactor(), DefaultsDuctbankDataDuctbankCB->currentIndex());
  // Hint and entry get the same rounded text, so rounding can't look like a change: a default of
  // 0.8333 at two decimals is "0.83" in both.
  const auto show = [](QLineEdit* edit, double value, int decimals) {
    const QString text = Shown(value, decimals);
    edit->setProperty(kHint, text);
    edit->setText(text);
  };
  // An import that left a resistivity or the depth out (0) would offer a
  // value no section can take: a new installation's value is shown instead,
  // and goes to the sections only when its box is ticked.
  const bool modify = !IsRestoreMode();
  // In modify mode a native soil value of 0 is shown as 1.000. In restore mode it stays 0.000,
  // since there the import's own value is what the person asks to see.
  const auto usable = [modify](double value, double fallback) { return modify && value <= 0.0 ? fallback : value; };
  switch (item) {
    case kAmbientItem: show(DefaultsGeneralDataAmbientEdit, page.Ambient, 1); break;
    case kNativeSoilItem:
      show(DefaultsGeneralDataNativeSoilEdit, usable(page.NativeSoil, kNewInstallationResistivity), 3);
      break;
    case kXCentreItem: show(DefaultsDuctbankDataXCentreEdit, page.XCentre, 3); break;
    case kDepthItem:
      show(DefaultsDuctbankDataYDepthEdit, usable(page.Depth, kNewInstallationDepthMetres * core::MeterToFootFactor()), 3);
      break;
    case kDuctbankResistivityItem:
      show(DefaultsDuctbankDataThermalEdit, usable(page.DuctbankResistivity, kNewInstallationResistivity), 3);
      break;
    case kDuctConstructionItem:
      shownDefaults_.DuctIndex = page.DuctConstructionIndex;
      // The raw code and the Rhd are kept beside the list position, because the position alone
      // doesn't tell which user-supplied code or value was meant.
      shownDefaults_.DuctCode = core::ItemAsInteger(defaults_.value(network_default::DuctConstruction));
      shownDefaults_.Rhd = core::ItemAsFloat(defaults_.value(network_default::Rhd));
      userDuctCode_ = shownDefaults_.DuctCode;
      userRhd_ = shownDefaults_.Rhd;
      DefaultsDuctbankDataDuctbankCB->setCurrentIndex(page.DuctConstructionIndex);
      break;
    case kPrimaryLoadItem:
      shownDefaults_.PrimaryLoadFromTable = page.PrimaryLoadFromTable;
      DefaultsUsePrimaryLoadFactorCB->setChecked(page.PrimaryLoadFromTable);
      // The number is still shown when it comes from the table, but it can't be edited until the
      // box is cleared.
      DefaultsPrimaryLoadFactorEdit->setEnabled(!page.PrimaryLoadFromTable);
      show(DefaultsPrimaryLoadFactorEdit, page.PrimaryLoad, 2);
      break;
    case kSecondaryLoadItem: show(DefaultsSecondaryLoadFactorEdit, page.SecondaryLoad, 2); break;
    case kPrimaryLossItem:
      shownDefaults_.PrimaryLossFromTable = page.PrimaryLossFromTable;
      DefaultsUsePrimaryLossFactorCB->setChecked(page.PrimaryLossFromTable);
      DefaultsLossFactorEdit->setEnabled(!page.PrimaryLossFromTable);
      for (QLabel* label : LossFormulaLabels) label->setEnabled(!page.PrimaryLossFromTable);
      show(DefaultsLossFactorEdit, page.PrimaryAlos, 2);
      break;
    case kSecondaryLossItem: show(DefaultsSecondaryLossFactorEdit, page.SecondaryAlos, 2); break;
    case kPrimaryBondingItem:
      shownDefaults_.PrimaryTwoPoint = page.PrimaryTwoPointBonded;
      (page.PrimaryTwoPointBonded ? DefaultsSpecDataPrimaryTwoPointBondedRB : DefaultsSpecDataPrimarySinglePointBondedRB)
          ->setChecked(true);
      break;
    case kSecondaryBondingItem:
      shownDefaults_.SecondaryTwoPoint = page.SecondaryTwoPointBonded;
      (page.SecondaryTwoPointBonded ? DefaultsSpecDataSecondaryTwoPointBondedRB
                                    : DefaultsSpecDataSecondarySinglePointBondedRB)
          ->setChecked(true);
      break;
    case kOptimiserItem:
      shownDefaults_.Optimiser = page.OptimiserConfigurationIndex;
      if (QAbstractButton* button = DefaultsOptimizerSettingsConfigurationRG->button(page.OptimiserConfigurationIndex))
        button->setChecked(true);
      break;
    case kUpperDuctsItem:
      shownDefaults_.UpperDucts = page.UpperDuctsReserved;
      DefaultsOptimizerSettingsUpperDuctsReservedCB->setChecked(page.UpperDuctsReserved);
      break;
    default: break;
  }
  SetChecked(ModifyBoxes[item], false);
}

// Tells whether a control departs from the default last shown. GeneralEditChange ticks the Modify
// box by this answer.
bool TModifySelectedForm::ItemDiffers(int item) const {
  if (QLineEdit* edit = ItemEdit(item)) {
    double value = 0.0;
    double shown = 0.0;
    const bool fromTableDiffers =
        (item == kPrimaryLoadItem && DefaultsUsePrimaryLoadFactorCB->isChecked() != shownDefaults_.PrimaryLoadFromTable) ||
        (item == kPrimaryLossItem && DefaultsUsePrimaryLossFactorCB->isChecked() != shownDefaults_.PrimaryLossFromTable);
    // A switch between table and typed value is a change of its own, even when the number stays
    // the same.
    if (fromTableDiffers) return true;
    // Compares numbers and not texts, so "0.8" equals a default of "0.80". An empty entry, a "-"
    // or an unreadable text is no difference.
    return EntryValue(edit->text(), value) && EntryValue(edit->property(kHint).toString(), shown) && value != shown;
  }
  switch (item) {
    case kDuctConstructionItem:
      // The Rhd counts only for a negative, user-supplied code; for a construction of the list a
      // differing value is ignored.
      return DefaultsDuctbankDataDuctbankCB->currentIndex() != shownDefaults_.DuctIndex ||
             DuctConstructionCode() != shownDefaults_.DuctCode ||
             (DuctConstructionCode() < 0 && userRhd_ != shownDefaults_.Rhd);
    case kPrimaryBondingItem: return DefaultsSpecDataPrimaryTwoPointBondedRB->isChecked() != shownDefaults_.PrimaryTwoPoint;
    case kSecondaryBondingItem:
      return DefaultsSpecDataSecondaryTwoPointBondedRB->isChecked() != shownDefaults_.SecondaryTwoPoint;
    case kOptimiserItem: return DefaultsOptimizerSettingsConfigurationRG->checkedId() != shownDefaults_.Optimiser;
    // The upper-ducts item ends here too: its click handler keeps its box.
    default: return false;
  }
}

// Called after an edit with the item concerned, or without one just to bring Apply and the
// button's text up to date.
void TModifySelectedForm::GeneralEditChange(int changedItem) {
  if (loading_) return;
  const bool restoreMode = IsRestoreMode();
  // Only the item the person changed may be ticked: a box cleared by hand
  // stays clear through edits elsewhere, and Apply writes what is ticked.
  if (changedItem >= 0 && changedItem != kUpperDuctsItem) {
    double value = 0.0;
    const QLineEdit* edit = ItemEdit(changedItem);
    const QString text = edit ? edit->text().trimmed() : QString();
    // A text that was given but is no number brings message 1030 and ticks nothing. Otherwise a
    // difference ticks the box, but returning to the default does not clear it: with a default of
    // 20.0, typing 20.5 and then 20.0 again leaves the tick.
    if (edit && core::IsTypedValueGiven(text) && !EntryValue(text, value))
      platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1030);
    else if (ItemDiffers(changedItem))
      SetChecked(ModifyBoxes[changedItem], true);
  }
  // In restore mode edits don't count, so only the Restore boxes can enable Apply.
  if (restoreMode) {
    ApplyButton->setEnabled(AnyRestoreChecked());
    return;
  }
  ApplyButton->setEnabled(AnyModifyChecked());
  // An edit made while the defaults are shown gives up the way back. The next press of the button
  // takes a new snapshot, if a box is ticked, and the old one is lost.
  if (ShowActualDefaultsButton->text() == kBackToChangesText) ShowActualDefaultsButton->setText(kShowDefaultsText);
}

// Covers boxes ticked or cleared by hand, and the return from restore mode.
void TModifySelectedForm::GeneralModifyClick() {
  if (!IsRestoreMode()) ApplyButton->setEnabled(AnyModifyChecked());
}

bool TModifySelectedForm::AnyModifyChecked() const {
  for (QCheckBox* box : ModifyBoxes)
    if (box->isChecked()) return true;
  return false;
}

bool TModifySelectedForm::AnyRestoreChecked() const {
  for (QCheckBox* box : RestoreBoxes)
    if (box->isChecked()) return true;
  return false;
}

// The box is ticked without asking ItemDiffers, so a second click, which brings the default back,
// leaves the item marked for writing.
void TModifySelectedForm::DefaultsUsePrimaryLoadFactorCBClick() {
  DefaultsPrimaryLoadFactorEdit->setEnabled(!DefaultsUsePrimaryLoadFactorCB->isChecked());
  SetChecked(ModifyBoxes[kPrimaryLoadItem], true);
  GeneralEditChange(kPrimaryLoadItem);
  if (!IsRestoreMode()) ApplyButton->setEnabled(true);
}

void TModifySelectedForm::DefaultsUsePrimaryLossFactorCBClick() {
  const bool fromTable = DefaultsUsePrimaryLossFactorCB->isChecked();
  // The constant and its formula matter only for a typed value, so the labels are greyed together
  // with the entry.
  DefaultsLossFactorEdit->setEnabled(!fromTable);
  for (QLabel* label : LossFormulaLabels) label->setEnabled(!fromTable);
  SetChecked(ModifyBoxes[kPrimaryLossItem], true);
  GeneralEditChange(kPrimaryLossItem);
  if (!IsRestoreMode()) ApplyButton->setEnabled(true);
}

// Joins the list position with the code last supplied by the person. ItemDiffers and Modifications
// both use it, so the value compared is the value written. A negative result means user-supplied.
int TModifySelectedForm::DuctConstructionCode() const {
  return DuctConstructionCodeOfIndex(DefaultsDuctbankDataDuctbankCB->currentIndex(), userDuctCode_);
}

void TModifySelectedForm::DefaultsDuctbankDataDuctbankCBChange() {
  if (DefaultsDuctbankDataDuctbankCB->currentIndex() == kUserSuppliedRhdIndex && services_.AskUserSuppliedRhd) {
    // The question works on copies, so if it is cancelled the earlier code and Rhd remain.
    int code = userDuctCode_;
    double rhd = userRhd_;
    if (services_.AskUserSuppliedRhd(code, rhd)) {
      // A code of the list (not user-supplied) becomes the first negative one.
      userDuctCode_ = UserSuppliedDuctConstructionCode(code, userDuctCode_ < 0 ? userDuctCode_ : -1);
      userRhd_ = rhd;
    }
  }
  // Runs after the question, so that the comparison sees the new code and value.
  GeneralEditChange(kDuctConstructionItem);
}

// Swaps the two sets of boxes. The Modify boxes keep their ticks while hidden, so leaving restore
// mode brings the pending changes back, except for items restored meanwhile, whose Modify boxes
// ShowItemDefault has cleared.
void TModifySelectedForm::RestoreImportDefaultsCBClick() {
  const bool restoreMode = IsRestoreMode();
  if (restoreMode) {
    ShowActualDefaultsButton->setText(kShowDefaultsText);
    ApplyButton->setEnabled(false);
    RestoreAllCB->show();
    for (int item = 0; item < kModifyItemCount; ++item) {
      // Cleared without signals, so that no default is loaded over the person's entries when the
      // mode is entered.
      SetChecked(RestoreBoxes[item], false);
      ModifyBoxes[item]->hide();
      RestoreBoxes[item]->show();
    }
    return;
  }
  SetChecked(RestoreAllCB, false);
  RestoreAllCB->hide();
  GeneralEditChange();
  for (int item = 0; item < kModifyItemCount; ++item) {
    RestoreBoxes[item]->hide();
    ModifyBoxes[item]->show();
  }
  // Sets Apply by the Modify boxes that are visible again.
  GeneralModifyClick();
}

// Ticking loads and shows the import default of this item alone. Clearing the box does not bring
// back the value that stood there before.
void TModifySelectedForm::GeneralRestoreClick(int item) {
  if (!IsRestoreMode()) return;
  if (RestoreBoxes[item]->isChecked()) ShowImportDefaults(false, item);
  ApplyButton->setEnabled(AnyRestoreChecked());
}

void TModifySelectedForm::RestoreAllCBClick() {
  const bool all = RestoreAllCB->isChecked();
  // The signals are left on here on purpose of the wiring in ItemBoxes: each box that changes
  // shows its default through GeneralRestoreClick and sets Apply.
  for (QCheckBox* box : RestoreBoxes) box->setChecked(all);
}

// Checks and closes; no section is touched here. On a refusal the dialog stays open with the entry
// at fault focused.
void TModifySelectedForm::ApplyButtonClick() {
  SetLengthUnitText();
  // Only what goes to the sections is checked: an entry whose modify box is
  // clear is written nowhere, and restore mode writes no entry.
  const std::pair<const QLineEdit*, int> items[] = {
      {DefaultsGeneralDataAmbientEdit, kAmbientItem},          {DefaultsGeneralDataNativeSoilEdit, kNativeSoilItem},
      {DefaultsPrimaryLoadFactorEdit, kPrimaryLoadItem},       {DefaultsSecondaryLoadFactorEdit, kSecondaryLoadItem},
      {DefaultsDuctbankDataXCentreEdit, kXCentreItem},         {DefaultsDuctbankDataYDepthEdit, kDepthItem},
      {DefaultsDuctbankDataThermalEdit, kDuctbankResistivityItem}, {DefaultsLossFactorEdit, kPrimaryLossItem},
      {DefaultsSecondaryLossFactorEdit, kSecondaryLossItem}};
  // Passed on as the filter of entries to check. In restore mode it refuses all of them, so the
  // check passes without reading a number.
  const auto written = [this, &items](const QLineEdit& edit) {
    if (IsRestoreMode()) return false;
    for (const auto& [entry, item] : items)
      if (entry == &edit) return ModifyBoxes[item]->isChecked();
    return false;
  };
  // The braces fill DefaultsEntries by position. Several neighbours share a type, so a swapped
  // pair would still compile and check the wrong entry; keep the order of the struct. The form
  // passes itself as the range checker.
  if (!CheckDefaultsEntries(*this, {PageControl, GeneralDataTabSheet, SpecificInstallationDataTabSheet,
                                     DuctbankDataTabSheet, DefaultsGeneralDataAmbientEdit,
                                     DefaultsGeneralDataNativeSoilEdit, DefaultsUsePrimaryLoadFactorCB,
                                     DefaultsPrimaryLoadFactorEdit, DefaultsSecondaryLoadFactorEdit,
                                     DefaultsDuctbankDataXCentreEdit, DefaultsDuctbankDataYDepthEdit,
                                     DefaultsDuctbankDataThermalEdit, DefaultsUsePrimaryLossFactorCB,
                                     DefaultsLossFactorEdit, DefaultsSecondaryLossFactorEdit, written}))
    return;
  accept();
}

// Reads the controls into one plain record, which is then used for all sections. The numbers of
// unticked items are copied as well, perhaps as 0, so a reader has to go by Checked.
TSectionModifications TModifySelectedForm::Modifications() const {
  TSectionModifications changes;
  changes.RestoreMode = IsRestoreMode();
  // The mode chooses which set of boxes counts; the Checked flags then mean "restore" or "modify"
  // accordingly.
  for (int item = 0; item < kModifyItemCount; ++item)
    changes.Checked[item] = (changes.RestoreMode ? RestoreBoxes : ModifyBoxes)[item]->isChecked();
  changes.Ambient = NumberOf(DefaultsGeneralDataAmbientEdit);
  changes.NativeSoil = NumberOf(DefaultsGeneralDataNativeSoilEdit);
  changes.XCentre = NumberOf(DefaultsDuctbankDataXCentreEdit);
  changes.Depth = NumberOf(DefaultsDuctbankDataYDepthEdit);
  changes.DuctbankResistivity = NumberOf(DefaultsDuctbankDataThermalEdit);
  changes.DuctConstructionCode = DuctConstructionCode();
  changes.Rhd = userRhd_;
  changes.PrimaryLoadFromTable = DefaultsUsePrimaryLoadFactorCB->isChecked();
  changes.PrimaryLoad = NumberOf(DefaultsPrimaryLoadFactorEdit);
  // Both sides are numbers: 0.75 against a shown 0.80 differs, while "0.8" does not.
  changes.PrimaryLoadDiffers =
      changes.PrimaryLoad != DefaultsPrimaryLoadFactorEdit->property(kHint).toString().toDouble();
  changes.SecondaryLoad = NumberOf(DefaultsSecondaryLoadFactorEdit);
  changes.SecondaryLoadDiffers =
      changes.SecondaryLoad != DefaultsSecondaryLoadFactorEdit->property(kHint).toString().toDouble();
  changes.PrimaryLossFromTable = DefaultsUsePrimaryLossFactorCB->isChecked();
  changes.PrimaryAlos = NumberOf(DefaultsLossFactorEdit);
  changes.SecondaryAlos = NumberOf(DefaultsSecondaryLossFactorEdit);
  changes.PrimaryTwoPoint = DefaultsSpecDataPrimaryTwoPointBondedRB->isChecked();
  changes.SecondaryTwoPoint = DefaultsSpecDataSecondaryTwoPointBondedRB->isChecked();
  // No chosen button gives -1, which is turned into the first configuration.
  changes.OptimiserIndex = std::max(0, DefaultsOptimizerSettingsConfigurationRG->checkedId());
  changes.UpperDucts = DefaultsOptimizerSettingsUpperDuctsReservedCB->isChecked();
  return changes;
}

// Takes every tagged section, in the order of the tags. A section is known by its study and its
// execution number together.
void TModifySelectedForm::ApplyToTaggedSections(const TParvoSectionTagList& tags, TParvoSectionInfoList& sections,
                                                QLabel& label, QProgressBar& bar) {
  QList<QPair<QString, int>> keys;
  for (int index = 0; index < tags.Count(); ++index) {
    const TParvoSectionTag* tag = tags.GetItem(index);
    if (tag->GetTagged()) keys.append({tag->GetIdStudy(), tag->GetExecuNo()});
  }
  ApplyToSections(keys, sections, label, bar);
}

void TModifySelectedForm::ApplyToListedTaggedSections(const QListWidget& listBox, const TParvoSectionTagList& tags,
                                                      QLabel& label, QProgressBar& bar,
                                                      TParvoSectionInfoList& sections) {
  QList<QPair<QString, int>> keys;
  // Line n of the list box is taken to be link n of the sections, so both must be in the same
  // order. The smaller count is the limit: 10 lines and 8 links give 8 rounds.
  const int lines = std::min(listBox.count(), sections.LinkCount());
  for (int line = 0; line < lines; ++line) {
    const TParvoSectionDataLinkToTable* link = sections.GetListLink(line);
    const TParvoSectionTag* tag = tags.Find(link->GetIdStudy(), link->GetExecuNo());
    // A link without a tag is skipped like an untagged one.
    if (tag && tag->GetTagged()) keys.append({link->GetIdStudy(), link->GetExecuNo()});
  }
  ApplyToSections(keys, sections, label, bar);
}

// Applies one set of changes to the given sections, with progress in the label and bar. A refused
// section doesn't stop the others.
void TModifySelectedForm::ApplyToSections(const QList<QPair<QString, int>>& keys, TParvoSectionInfoList& sections,
                                          QLabel& label, QProgressBar& bar) {
  const TSectionModifications changes = Modifications();
  // Nothing ticked in modify mode ends the run before an engine is asked for. Restore mode is let
  // through here and relies on Apply being enabled by at least one Restore box.
  if (!changes.RestoreMode && !changes.AnyChecked()) return;
  tables::TDBBaseEngine* engine = services_.Engine ? services_.Engine() : nullptr;
  if (!engine) return;
  // defaults_ holds what ShowImportDefaults loaded last, so the dialog must have been shown before
  // this runs.
  TSectionModifier modifier(*engine, changes, defaults_, services_.CurrentUserId ? services_.CurrentUserId() : QString(),
                            core::FootToMeterFactor());
  modifier.Notice = [](const QString& text) {
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, text);
  };
  // At least 1, because Qt shows a bar with both limits at 0 as a busy indicator. The value is not
  // reset here: the bar moves on from where the caller left it.
  bar.setMaximum(std::max(1, static_cast<int>(keys.size())));
  QStringList refused;
  int processed = 0;
  for (const auto& [idStudy, execuNo] : keys) {
    TParvoSectionInfo* section = sections.Find(idStudy, execuNo);
    // A key without a loaded section is passed over and does not move the bar.
    if (!section) continue;
    label.setText(QStringLiteral("Apply modifications for section \"") + section->GetTitle() + u'"');
    ++processed;
    if (modifier.ApplyToSection(idStudy, execuNo, section->GetTitle())) {
      // Only a section that took the changes is marked as modified and has its status reset; a
      // refused one keeps both.
      section->SetModified(true);
      if (services_.ResetSectionStatus) services_.ResetSectionStatus(*section);
    } else {
      // Titles are collected so that one message at the end names them all, and the loop isn't
      // held up by a dialog for each.
      refused << section->GetTitle();
    }
    bar.setValue(std::min(bar.maximum(), bar.value() + 1));
    label.clear();
  }
  // One commit serves the whole run, and it is made before the message below, so that the
  // transaction doesn't stay open while the person reads it.
  if (processed > 0)
    if (platform::sql::OracleSession* session = tables::OracleMainSession(); session && session->Connected())
      session->Commit();
  if (!refused.isEmpty())
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, SectionsNotModifiedMessage(refused));
}

}  // namespace velcor::network
