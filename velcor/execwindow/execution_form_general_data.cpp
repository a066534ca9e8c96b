// The installation-type commands of the Installation menu and the type
// speed buttons: each opens the general data dialog for its type. The
// current type (or, for a layer, the selected layer) is edited; a change
// between the single types 2 to 6 takes the new type on OK. Changes that
// need the duct-bank library or delete the installation (to a duct bank,
// into or out of multiple layers) are refused here and leave the record as
// it was.

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_values.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::execwindow {
namespace {

// The flag item of each type 1 to 7.
constexpr TextItem kTypeFlags[] = {general::InDuctbank,    general::InBackfill,    general::DirectlyBuried,
                                   general::InBuriedDucts, general::InBuriedPipes, general::InAir,
                                   general::MultipleDuctbanks};
// Item 24 written with each type.
constexpr bool kSwitchFlag[] = {true, true, false, true, false, false, false};

}  // namespace

bool TExecutionForm::EditGeneralData(int type) {
  const auto flag = [this](TextItem item) { return core::VariantFlagIs(GeneralData.value(item), QLatin1Char('Y')); };
  int current = 0;
  for (int t = 1; t <= 7; ++t)
    if (flag(kTypeFlags[t - 1])) current = t;
  const bool layerEdit = current == 7 && (type == 1 || type == 2);
  const bool sameType = type == current || layerEdit;
  const bool singleTypeChange = type >= 2 && type <= 6 && current != 7;
  bool accepted = false;
  if (sameType || singleTypeChange) {
    GeneralDataRequest request;
    request.InstallationType = type;
    request.LayerEdit = layerEdit;
    request.FocusField = layerEdit ? 4 : 1;
    accepted = ExecutionWindowDialogsService()->ShowGeneralData(*this, request);
  }
  if (accepted && !sameType) {
    for (int t = 1; t <= 7; ++t) GeneralData[kTypeFlags[t - 1]] = t == type ? kFlagYes : kFlagNo;
    GeneralData[general::InstallationSwitchFlag] = kSwitchFlag[type - 1] ? kFlagYes : kFlagNo;
    GeneralData[general::DuctbankId] = QString();
    GeneralData[general::DuctName] = QString();
    RequestRescale();
  }
  // Buttons and menu checks show the record's type.
  SetInstallationTypeButtonsFromRecord();
  SetInstallationTypeMenuChecks();
  if (accepted) DrawingArea->Invalidate();
  return accepted;
}

void TExecutionForm::ConnectInstallationTypeCommands() {
  const QList<std::pair<QAction*, QToolButton*>> commands{
      {Ductbank, DuctbankSpeedButton},           {Backfill, BackfillSpeedButton},
      {DirectlyBuried, DirectlyBuriedSpeedButton}, {BuriedDucts, BuriedDuctsSpeedButton},
      {BuriedPipes, BuriedPipesSpeedButton},     {Cablesinair, CabInAirSpeedButton},
      {MultipleDuctbanksItem, MultipleDuctbanksSpeedButton}};
  for (int i = 0; i < commands.size(); ++i) {
    const int type = i + 1;
    connect(commands[i].first, &QAction::triggered, this, [this, type] { EditGeneralData(type); });
    connect(commands[i].second, &QToolButton::clicked, this, [this, type] { EditGeneralData(type); });
  }
}

}  // namespace velcor::execwindow
