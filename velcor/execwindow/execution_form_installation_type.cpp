// The installation-type commands: the seven type buttons and menu items
// open the general data dialog of a type and, on OK, the record takes it.
// Changes that cannot keep the installed cables start again from a default
// record; the buttons always end showing the record's type.

#include <optional>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_values.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::execwindow {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// The flag item of each type 1 to 7.
constexpr TextItem kTypeFlags[] = {general::InDuctbank,    general::InBackfill,    general::DirectlyBuried,
                                   general::InBuriedDucts, general::InBuriedPipes, general::InAir,
                                   general::MultipleDuctbanks};
// Item 24 written with each type.
constexpr bool kSwitchFlag[] = {true, true, false, true, false, false, false};
// The dialog titles of types 1 to 7.
constexpr int kDialogTitles[] = {1034, 1035, 1036, 1037, 1038, 1039, 1395};
constexpr int kFirstDesign = 0;

// The seven type flags as the record holds them.
QStringList TypeFlagsOf(const QVariantList& generalData) {
  // Values are trimmed and upper-cased, so a flag stored as " y" compares equal to "Y".
  // SwitchInstallationType takes this list before and after the dialog and moves the labels only
  // when the two differ.
  QStringList flags;
  for (const TextItem item : kTypeFlags) flags << Read(generalData, item).trimmed().toUpper();
  return flags;
}

// Shown by SwitchInstallationType when type 7, or a layer of it, is asked for and the engine is
// not Access; the switch then counts as not accepted.
const QString kXBaseMultipleLayerWarning = QStringLiteral(
    "WARNING! You're still using XBASE database files as database format. This option work only with Microsoft "
    "Database Access databases. Please close the application, restart it and make the database conversion before "
    "going further...");

}  // namespace

// Types count from 1, so type 3 reads buttons[2]. The caller must pass 1 to 7, as there is no
// range check.
QToolButton* TExecutionForm::TypeButton(int type) const {
  QToolButton* const buttons[] = {DuctbankSpeedButton,    BackfillSpeedButton,    DirectlyBuriedSpeedButton,
                                  BuriedDuctsSpeedButton, BuriedPipesSpeedButton, CabInAirSpeedButton,
                                  MultipleDuctbanksSpeedButton};
  return buttons[type - 1];
}

QAction* TExecutionForm::TypeItem(int type) const {
  QAction* const items[] = {Ductbank, Backfill, DirectlyBuried, BuriedDucts, BuriedPipes, Cablesinair,
                            MultipleDuctbanksItem};
  return items[type - 1];
}

// Toolbar path into SwitchInstallationType. The buttons change first and the record only follows
// on OK, so every refusal must end in RestoreSpeedButtonStatus.
void TExecutionForm::GroupSpeedButtonClick(QToolButton* sender) {
  if (!sender) return;
  // A click on the down button leaves it down; the group keeps one down.
  if (!sender->isChecked()) sender->setChecked(true);
  // The button group is not exclusive, so the other six are released by hand.
  for (int type = 1; type <= 7; ++type)
    if (TypeButton(type) != sender) TypeButton(type)->setChecked(false);
  // Reads the record and not the buttons: it still keeps the old type although the new button is
  // already down.
  SaveSpeedButtonStatus();
  // Type 6 is what remains when neither the multiple button nor one of the buttons 1 to 5 is down.
  int type = 6;
  if (MultipleDuctbanksSpeedButton->isChecked()) {
    type = 7;
  } else {
    for (int t = 1; t <= 5; ++t) {
      if (TypeButton(t)->isChecked()) {
        type = t;
        break;
      }
    }
  }
  if (MultipleDuctbanksSpeedButton->isChecked()) {
    ViewDimensionsItem->setChecked(false);
    if (Painter) Painter->SetShowDimensions(false);
  }
  SetPainterTypeFlags();
  if (!SwitchInstallationType(type, sender)) RestoreSpeedButtonStatus();
}

// Copies the button states, so the buttons must be set before this is called.
void TExecutionForm::SetPainterTypeFlags() {
  if (!Painter) return;
  Painter->SetMultipleDuctbanks(MultipleDuctbanksSpeedButton->isChecked());
  Painter->SetDuctbank(DuctbankSpeedButton->isChecked());
  Painter->SetBackfill(BackfillSpeedButton->isChecked());
  Painter->SetDirectlyBuried(DirectlyBuriedSpeedButton->isChecked());
  Painter->SetBuriedDucts(BuriedDuctsSpeedButton->isChecked());
  Painter->SetBuriedPipes(BuriedPipesSpeedButton->isChecked());
  Painter->SetCablesInAir(CabInAirSpeedButton->isChecked());
}

// setChecked does not emit buttonClicked, so pressing a button here does not start another switch.
// Buttons other than the given one are released.
void TExecutionForm::PressTypeButton(QToolButton* button) {
  for (int type = 1; type <= 7; ++type) TypeButton(type)->setChecked(TypeButton(type) == button);
}

// Index 0 holds the multiple-layer flag and index n the flag of type n. A directly buried record
// has "Y" in item 16, which is 13 + 3, and sets SpeedButtonStatus[3].
void TExecutionForm::SaveSpeedButtonStatus() {
  // Order: multiple layers (item 13), then types 1 to 6 (items 14 to 19).
  for (int i = 0; i < 7; ++i)
    SpeedButtonStatus[i] = core::VariantFlagIs(GeneralData.value(general::MultipleDuctbanks + i), QLatin1Char('Y'));
}

// Brings back the buttons and then the painter flags that follow them; the menu checks are left
// alone.
void TExecutionForm::RestoreSpeedButtonStatus() {
  MultipleDuctbanksSpeedButton->setChecked(SpeedButtonStatus.front());  // the multiple-layer button
  for (int type = 1; type <= 6; ++type) TypeButton(type)->setChecked(SpeedButtonStatus[type]);
  SetPainterTypeFlags();
}

// Common entry of buttons and menu items. Returns true only when the type was accepted; on false
// the toolbar caller restores its buttons. IsNew is handed to SwitchToDuctbank as it stood here,
// because a fresh start sets it to true on the way.
bool TExecutionForm::SwitchInstallationType(int type, QToolButton* button, bool quickEdit) {
  const bool savedNew = IsNew;
  const QStringList typeBefore = TypeFlagsOf(GeneralData);
  QuickEditRequested = quickEdit;
  const int requested = type;
  // With the multiple button down, types 1 and 2 mean a layer of the multiple installation. The
  // Ductbank menu item then gives requested = 1 and type = 7, and EnterDuctbankMode edits the
  // layer. A toolbar click has already released the multiple button, so it does not come through
  // here and leaves the multiple installation instead.
  if (MultipleDuctbanksSpeedButton->isChecked() && (type == 1 || type == 2)) {
    type = 7;
    button = MultipleDuctbanksSpeedButton;
  }
  bool accepted = false;
  switch (type) {
    case 1: accepted = SwitchToDuctbank(savedNew); break;
    case 2: accepted = EnterBackfillMode(); break;
    case 3: accepted = EnterDirectlyBuriedMode(); break;
    case 4: accepted = EnterBuriedDuctsMode(); break;
    case 5: accepted = EnterBuriedPipesMode(); break;
    case 6: accepted = EnterCablesInAirMode(); break;
    default:
      if (core::CurrentEngineKind() != core::EngineKind::Access) {
        platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, kXBaseMultipleLayerWarning);
        break;
      }
      // The layer is entered directly through EnterDuctbankMode, passing by SwitchToDuctbank with
      // its questions and library choice.
      if (requested == 1 || requested == 2) {
        accepted = requested == 1 ? EnterDuctbankMode() : EnterBackfillMode();
        if (accepted) ExecutionWindowCompanionsService()->RefreshLayerList(*this);
      } else {
        accepted = EnterMultipleDuctbanksMode();
      }
  }
  // The request holds for one switch only; EnterInstallationMode has read it by now.
  QuickEditRequested = false;
  if (!accepted) return false;
  // The cables now stand where the new type puts them: labels placed beside
  // them as they stood before would lie anywhere, over the cables too.
  if (TypeFlagsOf(GeneralData) != typeBefore) SendLabelsToDefaultPlaces();
  // After a menu command the button of the new type is still up; after a toolbar click it is
  // already down.
  if (!button->isChecked()) PressTypeButton(button);
  UpdateCommandsAfterSwitch(type);
  // Looks at the first cable of the table. A circuit of 0 there brings up the installation data
  // window so that the cables can be entered.
  if (core::ItemAsInteger(execution::CableTableOf(GeneralData).value(cable::Circuit)) == 0) {
    ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
    companions.ShowCompanion(*this, CompanionWindow::InstallationData);
    if (type == 7 && IsNew) companions.ShowCompanion(*this, CompanionWindow::MultipleInstallation);
    if (companions.SetUpNewInstallation(*this, false)) DrawingArea->Invalidate();
  }
  return true;
}

// Does what a duct bank needs before and after the shared EnterInstallationMode: the refusal for
// pipe-type cables, the fresh start when a multiple installation is left, the standard or
// non-standard question and the choice from the library.
bool TExecutionForm::SwitchToDuctbank(bool savedNew) {
  bool otherType = false;
  // Menu checks still show the type before the click. Type 7 is left out because it has its own
  // branch below.
  for (int type = 2; type <= 6; ++type) otherType = otherType || TypeItem(type)->isChecked();
  if (otherType && HasPipeTypeCable()) {
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1254);
    return false;
  }
  // Multiple item checked but duct bank button down: a toolbar click is leaving a multiple
  // installation. Clearing the flag and setting otherType makes the fresh record go through the
  // question below like any change of type.
  if (MultipleDuctbanksItem->isChecked() && DuctbankSpeedButton->isChecked()) {
    if (!StartInstallationAgain(DuctbankSpeedButton)) return false;
    GeneralData[general::InDuctbank] = kFlagNo;
    otherType = true;
  }
  // Opening the dialog again for a record that already is a duct bank skips the question and keeps
  // the earlier answer.
  if ((IsNew && !core::VariantFlagIs(GeneralData.value(general::InDuctbank), QLatin1Char('Y'))) || otherType) {
    const int answer =
        platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo, 1033);
    GeneralData[general::NonStandardDuctbank] = answer == platform::ui::IdYes ? kFlagYes : kFlagNo;
  }
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  bool selectorUsed = false;
  if (!HasDuctbank() && IsStandardDuctbank() && (IsNew || otherType)) {
    companions.ShowCompanion(*this, CompanionWindow::InstallationData);
    // Set before the selector opens and taken back below if no bank is chosen.
    GeneralData[general::InDuctbank] = kFlagYes;
    if (!otherType) {
      companions.ShowDuctbankSelector(*this, platform::ui::StringTable::Text(1097));
    } else {
      companions.ChooseLibraryDuctbank(*this, Backfill->isChecked());
    }
    // An empty id after the selector means that no bank was chosen. The early return need not
    // restore IsNew: it only changed if StartInstallationAgain ran, and then
    // PutBackInstallationBeforeSwitch restores it.
    if (core::ItemAsText(GeneralData.value(general::DuctbankId)).isEmpty()) {
      GeneralData[general::InDuctbank] = kFlagNo;
      companions.HideCompanion(*this, CompanionWindow::InstallationData);
      PutBackInstallationBeforeSwitch();
      return false;
    }
    selectorUsed = true;
  }
  const bool accepted = EnterDuctbankMode();
  // The dialog was cancelled after a bank had been picked, so the bank must not stay in the
  // record. If an installation was kept aside, the next step replaces the whole record anyway.
  if (!accepted && selectorUsed) {
    GeneralData[general::DuctbankId] = QString();
    GeneralData[general::DuctName] = QString();
    GeneralData[general::InDuctbank] = kFlagNo;
  }
  if (!accepted) PutBackInstallationBeforeSwitch();
  // The library duct bank took the cables into its ducts: listed at their new places.
  if (accepted && selectorUsed) companions.RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  BeforeSwitch.reset();
  // After a fresh start EnterInstallationMode already found IsNew true and put back true, so the
  // value from before the switch has to come from the caller.
  IsNew = savedNew;
  UpdateOptimizerButton();
  // The bank has to be chosen again here; without one the switch counts as refused although the
  // dialog ended with OK.
  if (accepted && ExecutionWindowDialogsService()->WasDifferentDuctSizesCleared()) {
    companions.ShowDuctbankSelector(*this, platform::ui::StringTable::Text(1097));
    if (core::ItemAsText(GeneralData.value(general::DuctbankId)).isEmpty()) {
      DuctbankOptimizerSpeedButton->setVisible(false);
      return false;
    }
  }
  return accepted;
}

void TExecutionForm::UpdateOptimizerButton() {
  DuctbankOptimizerSpeedButton->setVisible(DuctbankSpeedButton->isChecked() && IsStandardDuctbank() &&
                                           core::ItemAsInteger(GeneralData.value(general::ModeCalc)) !=
                                               kTemperatureMode);
}

// Asks first and changes nothing unless the answer is Yes. Then it keeps the present installation
// in BeforeSwitch, opens a new one and carries over only the ambient and soil values. A caller
// whose dialog is cancelled must call PutBackInstallationBeforeSwitch.
bool TExecutionForm::StartInstallationAgain(QToolButton* typeButton) {
  if (platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo, 1427) !=
      platform::ui::IdYes)
    return false;
  // Single precision, as the two values are kept meanwhile.
  const float ambient = static_cast<float>(core::ItemAsFloat(GeneralData.value(general::Ambient)));
  // The passage through float shows in the stored value: 0.9 comes back as about 0.89999998.
  const float soil = static_cast<float>(core::ItemAsFloat(GeneralData.value(general::Rhos)));
  // Must come before IsNew is set and OpenExecution runs, otherwise the new state would be kept
  // instead of the old. InstallationData is moved out, not copied.
  BeforeSwitch.reset(new InstallationBeforeSwitch{*this, std::move(InstallationData), Modified, IsNew});
  ExecutionWindowDialogsService()->ClearSolutionTransientChoice();
  IsNew = true;
  OpenExecution();
  PressTypeButton(typeButton);
  SetPainterTypeFlags();
  Write(GeneralData, general::Ambient, static_cast<double>(ambient));
  Write(GeneralData, general::Rhos, static_cast<double>(soil));
  DrawingArea->Invalidate();
  return true;
}

// Does nothing when no installation is kept, so callers need not check whether a fresh start took
// place.
void TExecutionForm::PutBackInstallationBeforeSwitch() {
  if (!BeforeSwitch) return;
  // Only the record part of the form is assigned. The widgets are brought into line afterwards:
  // buttons and menu checks from the record, then the painter flags from the buttons.
  static_cast<execution::TExecutionRecord&>(*this) = BeforeSwitch->record;
  InstallationData = std::move(BeforeSwitch->data);
  Modified = BeforeSwitch->modified;
  IsNew = BeforeSwitch->newExecution;
  BeforeSwitch.reset();
  SetInstallationTypeButtonsFromRecord();
  SetInstallationTypeMenuChecks();
  SetPainterTypeFlags();
  UpdateModeMenus();
  RequestRescale();
  DrawingArea->Invalidate();
}

bool TExecutionForm::EnterMultipleDuctbanksMode() { return EnterInstallationMode(7); }
bool TExecutionForm::EnterDuctbankMode() { return EnterInstallationMode(1); }
bool TExecutionForm::EnterBackfillMode() { return EnterInstallationMode(2); }
bool TExecutionForm::EnterDirectlyBuriedMode() { return EnterInstallationMode(3); }
bool TExecutionForm::EnterBuriedDuctsMode() { return EnterInstallationMode(4); }
bool TExecutionForm::EnterBuriedPipesMode() { return EnterInstallationMode(5); }
bool TExecutionForm::EnterCablesInAirMode() { return EnterInstallationMode(6); }

// Shared by all types: starts afresh if the installation cannot be kept, shows the general data
// dialog and, on OK, writes the type into the record and the menu checks. The menu checks stand
// for the old type until then, while the buttons may already show the new one.
bool TExecutionForm::EnterInstallationMode(int type) {
  const bool savedNew = IsNew;
  // Must be worked out from the multiple button, since type alone does not tell a layer from a
  // single duct bank or backfill.
  const bool layerEdit = (type == 1 || type == 2) && MultipleDuctbanksSpeedButton->isChecked();
  bool switched = false;
  // The duct bank's own deleting switch belongs to the dispatcher.
  if (type != 1) {
    bool leaving = false;
    if (type == 7) {
      for (int t = 1; t <= 6; ++t) leaving = leaving || TypeItem(t)->isChecked();
    } else {
      // Old type in the menu, new type on the button: a toolbar click is leaving a multiple
      // installation.
      leaving = MultipleDuctbanksItem->isChecked() && TypeButton(type)->isChecked();
    }
    if (leaving) {
      if (!StartInstallationAgain(TypeButton(type))) return false;
      switched = true;
    }
  }
  if (type == 7) {
    CheckSteadyStateMode();
    if (IsNew) Write(GeneralData, general::AutoRefCircuitFlag, 1);
  }
  GeneralDataRequest request;
  request.InstallationType = type;
  request.LayerEdit = layerEdit;
  // A field set in ClickFocusField wins; otherwise a layer starts at field 4 and the other cases
  // at field 1.
  request.FocusField = ClickFocusField > 0 ? ClickFocusField : layerEdit ? 4 : 1;
  request.QuickEdit = QuickEditRequested;
  const bool quickEdit = QuickEditRequested;
  const bool wasInAir = Cablesinair->isChecked();
  const bool ok = ExecutionWindowDialogsService()->ShowGeneralData(*this, request);
  bool answer = ok;
  if (!ok) {
    // Without a fresh start a cancel has nothing to put back here. For type 1 SwitchToDuctbank
    // does it.
    if (switched) {
      if (Painter) SetPainterTypeFlags();
      PutBackInstallationBeforeSwitch();
    }
  } else {
    // OK makes the change final: the kept installation is dropped, and a later put-back finds
    // nothing.
    BeforeSwitch.reset();
    const int flagType = layerEdit ? 7 : type;
    // Exactly one of the seven flags ends as yes. A duct bank layer gives flagType 7, so the
    // multiple flag is set and the single duct bank flag is not.
    for (int t = 1; t <= 7; ++t) GeneralData[kTypeFlags[t - 1]] = t == flagType ? kFlagYes : kFlagNo;
    // The || binds before the ?:. Type 3 gives no, types 1, 2 and 4 give yes, and a layer is
    // always yes.
    GeneralData[general::InstallationSwitchFlag] = kSwitchFlag[type - 1] || layerEdit ? kFlagYes : kFlagNo;
    if (type != 1) {
      GeneralData[general::DuctbankId] = QString();
      GeneralData[general::DuctName] = QString();
    }
    // Every single type passes the items of the five other single types.
    QList<QAction*> others;
    for (int t = 1; t <= 6; ++t)
      if (t != type) others.append(TypeItem(t));
    if (type <= 6 && !layerEdit) {
      // An existing execution with SectionId 0 that was not in air before gets its installation
      // set up anew.
      if (type == 6 && CabInAirSpeedButton->isChecked() && !IsNew && SectionId == 0 && !wasInAir) {
        ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
        companions.ShowCompanion(*this, CompanionWindow::InstallationData);
        companions.SetUpNewInstallation(*this, true);
      }
      // Must run before the checks are moved, because it looks for the old type among them.
      PromptSpecificDataRevision(others);
      for (int t = 1; t <= 7; ++t) TypeItem(t)->setChecked(t == type);
    } else if (type == 1) {
      // A duct-bank layer: only the single types' checks go.
      for (int t = 2; t <= 6; ++t) TypeItem(t)->setChecked(false);
    } else if (type == 7) {
      if (switched) {
        // The record now says type 7. Saving again means that a refusal in the setup below
        // restores the multiple button and not the type just left.
        SaveSpeedButtonStatus();
        for (int t = 1; t <= 6; ++t) TypeButton(t)->setEnabled(false);
      }
      for (int t = 1; t <= 7; ++t) TypeItem(t)->setChecked(t == 7);
      if (IsNew && !quickEdit) answer = ExecutionWindowCompanionsService()->ShowMultipleDuctbankSetup(*this);
    }
    RequestRescale();
    DrawingArea->Invalidate();
  }
  UpdateHeatSourceCommands();
  // savedNew was read before StartInstallationAgain, so this also undoes the true set there.
  IsNew = savedNew;
  return answer;
}

// Warns and opens the specific data when cables exist, the first design has an id other than "?",
// one of the other single types was checked and CheckCableIdentifiers returns 1.
void TExecutionForm::PromptSpecificDataRevision(const QList<QAction*>& previousTypes) {
  if (CableCount() < 1) return;
  const QString firstId = core::ItemAsText(SpecificData.value(kFirstDesign).toList().value(specific::IdCab));
  if (firstId == QLatin1String("?")) return;
  const bool changedType =
      std::any_of(previousTypes.begin(), previousTypes.end(), [](QAction* item) { return item->isChecked(); });
  if (!changedType || CheckCableIdentifiers(false) != 1) return;
  platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1244);
  SpecificSpeedButtonClick();
}

// Reads the buttons, menu items and record as they stand after the switch, so it must run after
// PressTypeButton.
void TExecutionForm::UpdateCommandsAfterSwitch(int type) {
  Q_UNUSED(type);
  // The layer window (F4 and its ribbon button) belongs to multiple installations.
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  MultipleInstallationSpeedButton->setEnabled(multiple);
  EditMultipleDuctbankBackfillInstallationdata->setEnabled(multiple);
  for (QToolButton* button : {InstallationSpeedButton, SpecificSpeedButton, CableDesignSpeedButton})
    button->setEnabled(true);
  for (QAction* item : {EditInstallationdata, EditSpecificInstallationdata, EditCableDesigndata})
    if (item) item->setEnabled(true);
  const bool transient = IsTransientSupported() && TransientAnalysis->isChecked();
  EditTransientdata->setEnabled(transient);
  TransientSpeedButton->setEnabled(transient);
  ExecutionWindowCompanionsService()->RefreshToolbar();
  const bool sensitivity = core::ItemAsInteger(GeneralData.value(general::ModeCalc)) == kTemperatureMode &&
                           core::CurrentEngineKind() != core::EngineKind::Oracle;
  EditSensitivitydata->setEnabled(sensitivity);
  SensitivitySpeedButton->setEnabled(sensitivity);
  ResultSpeedButton->setEnabled(true);
  ZoomSpeedButton->setEnabled(true);
}

void TExecutionForm::ConnectInstallationTypeCommands() {
  InstallationTypeGroup = new QButtonGroup(this);
  // Not exclusive, because an exclusive Qt group would not let the code release the button that is
  // down.
  InstallationTypeGroup->setExclusive(false);
  for (int type = 1; type <= 7; ++type) {
    InstallationTypeGroup->addButton(TypeButton(type));
    QToolButton* button = TypeButton(type);
    ConnectCheckedCommand(TypeItem(type), [this, type, button] { SwitchInstallationType(type, button); });
  }
  connect(InstallationTypeGroup, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* button) { GroupSpeedButtonClick(qobject_cast<QToolButton*>(button)); });
}

void TExecutionForm::ConnectCheckedCommand(QAction* item, std::function<void()> handler) {
  // The handlers set the checks themselves: the toggle of the click is undone first.
  connect(item, &QAction::triggered, this, [item, handler = std::move(handler)] {
    // The switch reads these checks as the old type. With the toggle left in, choosing cables in
    // air would make wasInAir true at once, and the setup for a first change to air would be
    // skipped.
    item->setChecked(!item->isChecked());
    handler();
  });
}

}  // namespace velcor::execwindow
