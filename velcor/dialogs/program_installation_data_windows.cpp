/*
 * Connects the installation data window and the cable library dialog to the rest of the program
 * through three objects. The first answers requests about the windows beside an execution window,
 * handling the installation data window itself and passing other kinds on to the companions it
 * wraps. The second serves what the installation data window needs from outside, and the third
 * gives the cable library dialog its records, settings and drawing queries. Both library readers
 * work on the current engine's cable table and share its current record. A wiring object installs
 * all three and, when it goes, puts the wrapped companions back.
 */
#include "velcor/dialogs/program_installation_data_windows.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/record_neighbours.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/ui/execution_window_commands.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/curve_chooser.h"
#include "velcor/dialogs/multiple_installation_data_form.h"
#include "velcor/drawing/graphic_cable_legend_details.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/dialogs/program_placement_selectors.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/tables/table_kind.h"
#include "velcor/core/fixed_width.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/side_window_placement.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/record_location.h"

namespace velcor::dialogs {

using execwindow::CompanionWindow;

bool InstallationDataCompanions::IsCompanionShown(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::InstallationData) return others_.IsCompanionShown(form, window);
  // Existing may give null, which means the window was never made and so is not shown. Asking must
  // not make one, so Of is not used here.
  const TInstallationDataForm* data = TInstallationDataForm::Existing(form);
  return data && data->isVisible();
}

// The window is placed beside the form before it is shown. A visible layer window changes two
// steps: its view may be switched first, and this window is raised over it afterwards.
void InstallationDataCompanions::ShowCompanion(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::InstallationData) return others_.ShowCompanion(form, window);
  TInstallationDataForm& data = TInstallationDataForm::Of(form);
  form.PlaceSideWindow(data, CompanionWindow::InstallationData);
  TMultipleInstallationDataForm* layers = TMultipleInstallationDataForm::Existing(form);
  // Taken once before anything is shown, as the state is used both for the view change and for the
  // raise at the end.
  const bool layersShown = layers && layers->isVisible();
  if (layersShown && form.Painter && form.Painter->GetLayerPropertyLabels()) {
    // Property labels belong to the layer window's view; the cable list needs the layers' places.
    layers->SetView(TMultipleInstallationDataForm::View::Location);
    layers->LocationRadio->setFocus();
  }
  data.ShowWindow();
  if (layersShown) data.raise();
  form.PermuteCablesButton->setEnabled(true);
  if (others_.IsCompanionShown(form, CompanionWindow::TransientResults)) form.ShowTransientResultsWindow();
}

void InstallationDataCompanions::HideCompanion(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::InstallationData) return others_.HideCompanion(form, window);
  // Only hides the window, so its state is there when it is shown again.
  if (TInstallationDataForm* data = TInstallationDataForm::Existing(form)) data->hide();
}

void InstallationDataCompanions::SetCableLineSelected(execwindow::TExecutionForm& form, int row, bool selected) {
  if (TInstallationDataForm* data = TInstallationDataForm::Existing(form)) data->SetLineSelected(row, selected);
}

// An empty optional means there is no window, while an empty list means a window without cable
// rows. Three rows with the second selected give false, true, false.
std::optional<QList<bool>> InstallationDataCompanions::CableLineSelection(execwindow::TExecutionForm& form) {
  const TInstallationDataForm* data = TInstallationDataForm::Existing(form);
  if (!data) return std::nullopt;
  QList<bool> selection;
  for (int row = 0; row < data->ListBox->count(); ++row) selection.append(data->ListBox->item(row)->isSelected());
  return selection;
}

// While cables are permuted the window is narrowed from 358 to 245 pixels and its list and buttons
// are locked; the height is kept. A hidden or missing window is left alone.
void InstallationDataCompanions::SetInstallationDataPermuting(execwindow::TExecutionForm& form, bool permuting) {
  TInstallationDataForm* data = TInstallationDataForm::Existing(form);
  if (!data || !data->isVisible()) return;
  constexpr int kPermutingWidth = 245;
  constexpr int kNormalWidth = 358;
  data->resize(permuting ? kPermutingWidth : kNormalWidth, data->height());
  data->ListBox->setEnabled(!permuting);
  // Switches every button alike, so when permuting ends some may be enabled that should not be.
  // UpdateButtons below then sets them by the window's state and must come after this loop.
  for (QPushButton* button : data->findChildren<QPushButton*>()) button->setEnabled(!permuting);
  if (permuting) {
    form.DeselectAllCables(false);
  } else {
    data->UpdateButtons();
  }
}

// Carries out a command on the form's installation data window, mostly by running the handler of
// the matching button. Except for selecting layers, the commands use Of and so can rely on having
// a window.
void InstallationDataCompanions::RunInstallationDataCommand(execwindow::TExecutionForm& form,
                                                            execwindow::InstallationDataCommand command) {
  switch (command) {
    case execwindow::InstallationDataCommand::AddCables:
      TInstallationDataForm::Of(form).AddButtonClick();
      break;
    case execwindow::InstallationDataCommand::ToggleFeederAndCableIds:
      TInstallationDataForm::Of(form).FeederIdCableIdToggleButtonClick();
      break;
    case execwindow::InstallationDataCommand::EditSelectedCables:
      TInstallationDataForm::Of(form).EditButtonClick();
      break;
    case execwindow::InstallationDataCommand::AssignLoadToSelectedCables: {
      TInstallationDataForm& data = TInstallationDataForm::Of(form);
      // The loads page is brought up before the assignment is run, so the button's handler works
      // with that page showing.
      data.ShowAssignLoadsPage();
      data.AssignLoadToCableButtonClick();
      break;
    }
    case execwindow::InstallationDataCommand::SelectLayersOfSelectedCables:
      // Uses Existing, since without a window there is no selection whose layers could be
      // selected.
      if (TInstallationDataForm* data = TInstallationDataForm::Existing(form)) data->SelectLayersOfSelectedCables();
      break;
    case execwindow::InstallationDataCommand::ShowLoadsFocusingCables: {
      TInstallationDataForm& data = TInstallationDataForm::Of(form);
      data.ShowAssignLoadsPage();
      // Focus moves to the cable list only if the heat source list is visible as well; otherwise
      // it stays where it is.
      if (data.HeatSourceListBox->isVisible()) data.ListBox->setFocus();
      break;
    }
    case execwindow::InstallationDataCommand::ShowLoadsFocusingHeatSources: {
      TInstallationDataForm& data = TInstallationDataForm::Of(form);
      data.ShowAssignLoadsPage();
      data.HeatSourceListBox->setFocus();
      break;
    }
    case execwindow::InstallationDataCommand::ShowLoadFactors: {
      TInstallationDataForm& data = TInstallationDataForm::Of(form);
      // The button toggles, so it is pressed only when the load factor column is off. Repeating
      // the command therefore leaves the column on.
      if (!data.LoadFactorColumn) data.CondTempLoadFactorToggleButtonClick();
      break;
    }
  }
}

void InstallationDataCompanions::ChooseLibraryDuctbank(execwindow::TExecutionForm& form, bool fromWindow) {
  TInstallationDataForm::Of(form).DuctbankButtonClick(fromWindow);
}

bool InstallationDataCompanions::SetUpNewInstallation(execwindow::TExecutionForm& form, bool fromWindow) {
  return TInstallationDataForm::Of(form).SetUpButtonClick(fromWindow);
}

// Brings an existing window up to date and never makes one. Each reason redoes only the parts it
// affects; for instance, Results renews the headings without refilling the list.
void InstallationDataCompanions::RefreshInstallationData(execwindow::TExecutionForm& form,
                                                         execwindow::InstallationDataRefresh what) {
  TInstallationDataForm* data = TInstallationDataForm::Existing(form);
  if (!data) return;
  switch (what) {
    case execwindow::InstallationDataRefresh::LoadingMode:
      data->UpdateColumnHeadings();
      data->FillCableList(true);
      break;
    case execwindow::InstallationDataRefresh::TransientSwitch:
      // Outside the installation view the toggle is used to return to it; if that view is already
      // up, only the buttons need renewing.
      if (!data->InstallationView) data->InstallationToggleButtonClick();
      else data->UpdateButtons();
      break;
    case execwindow::InstallationDataRefresh::HeatSources:
      data->FillHeatSourceList();
      break;
    case execwindow::InstallationDataRefresh::HeatSourceOff:
      data->FillHeatSourceList();
      // Focus is moved only in a visible window, after the heat source list has been refilled.
      if (data->isVisible()) data->ListBox->setFocus();
      break;
    case execwindow::InstallationDataRefresh::LoadAssignments:
      data->UpdateAssignLoadsHeadings();
      data->FillCableList(true);
      break;
    case execwindow::InstallationDataRefresh::TransientData:
      data->UpdateButtons();
      break;
    case execwindow::InstallationDataRefresh::CableList:
      data->FillCableList(true);
      break;
    case execwindow::InstallationDataRefresh::Results:
      data->UpdateColumnHeadings();
      break;
  }
}

// Looks the cable up in the library and reads its transient or steady-state temperature. Gives
// false, with value untouched, if no engine or cable table is open or the cable is not found.
bool ProgramInstallationDataNeighbours::LibraryConductorTemperature(const QString& cableId, bool transient,
                                                                    double& value) {
  if (!data_.CurrentEngine || !data_.CurrentEngine->Cables) return false;
  // The id is brought to the key width before the search. A successful search leaves the table on
  // the cable's record, which is what the getters below read.
  if (!location_.LocateCable(core::LeftJustify(cableId, core::KeyWidth))) return false;
  const tables::TDBBaseTableCables& library = *data_.CurrentEngine->Cables;
  value = transient ? library.GetTrTemp() : library.GetSsTemp();
  return true;
}

// Needs the main window and throws without it. With three windows open, the other two lose their
// side windows and this one is restored with false; when it is the only one, it is restored with
// true.
void ProgramInstallationDataNeighbours::ArrangeExecutionWindowsAfterClose(execwindow::TExecutionForm& form) {
  if (!core::VelcorForm) throw std::logic_error("No main window arranges the execution windows");
  const QList<QWidget*> windows = core::VelcorForm->ChildExecutionWindows();
  if (windows.size() > 1) {
    // The other windows stay where and as they are; this one gets back the
    // room the side window took.
    for (QWidget* window : windows)
      if (auto* other = qobject_cast<execwindow::TExecutionForm*>(window); other && other != &form)
        execwindow::HideSideWindows(*other);
    // This form is skipped in the loop and handled here, so its side windows are hidden just
    // before its place is restored.
    execwindow::HideSideWindows(form);
    execwindow::RestorePlaceBeforeSideWindow(form, false);
    return;
  }
  execwindow::RestorePlaceBeforeSideWindow(form, true);
}

// Prepares the shared library dialog for placing cables in air. The window is bound first because
// the dialog may last have served another one, and the position is preset after the view has been
// reset.
void ProgramInstallationDataNeighbours::PrepareInAirPlacement(execwindow::TExecutionForm& form, bool oneCable) {
  TCableLibraryForm& dialog = CableLibraryForm();
  dialog.SetExecutionWindow(&form);
  dialog.SetPage(oneCable ? TCableLibraryForm::OneCablePage : TCableLibraryForm::ManyCablesPage);
  dialog.ResetInAirViewWindow();
  dialog.PresetInAirPosition();
}

core::WiredService<CurveChooser>& CurveChooserService() {
  // A local static is made at the first call and then shared by all callers, so it does not depend
  // on the order in which other globals are initialised.
  static core::WiredService<CurveChooser> service("navigator curve chooser");
  return service;
}

void ProgramInstallationDataNeighbours::ShowLoadChooser(execwindow::TExecutionForm& form, bool forHeatSource) {
  CurveChooserService()->ChooseCurve(form, forHeatSource);
}

bool ProgramInstallationDataNeighbours::ChooseLibraryDuctbank(execwindow::TExecutionForm& form, bool userClick) {
  return ChooseLibraryDuctbankFor(form, userClick);
}

void ProgramInstallationDataNeighbours::EditSelectedCables(execwindow::TExecutionForm& form) {
  // The window does the editing but borrows the shared cable library dialog for it.
  TInstallationDataForm::Of(form).EditSelectedCables(CableLibraryForm());
}

// Reads the whole library into separate records, in cable id order for both kinds of table. The
// result is empty if no table is open or the query fails. The table's current record is moved to
// the end, so code that relies on its position must locate its cable again.
QList<QVariantList> ProgramCableLibraryNeighbours::LibraryCables() {
  QList<QVariantList> records;
  if (!data_.CurrentEngine || !data_.CurrentEngine->Cables) return records;
  tables::TDBBaseTableCables& library = *data_.CurrentEngine->Cables;
  data_.CheckTableChangedByOthers(library, true);
  // An XBase table is put in order by its cable key index and rewound; the other kinds get the
  // same order from the query.
  if (library.GetKind() == tables::XBaseKind) {
    library.SetOrder(location_.GetCableKeyOrder());
    library.First();
  } else {
    library.SetSQL(QStringLiteral("Select * from CABLES ORDER BY IDCAB"));
    if (!library.ExecSQL()) return records;
  }
  while (!library.Eof()) {
    // A new record for each cable, so no field can carry over from the one before.
    QVariantList record = core::NewCableRecord();
    core::CopyCableToVariant(library, record);
    records.append(record);
    library.MoveBy(1);
  }
  return records;
}

bool ProgramCableLibraryNeighbours::LocateLibraryCable(const QString& id, QVariantList& record) {
  if (!data_.CurrentEngine || !data_.CurrentEngine->Cables) return false;
  // The id is trimmed before it is justified, so blanks typed around it do not spoil the match.
  // Only after a hit is record replaced; on a miss it keeps its contents.
  if (!location_.LocateCable(core::LeftJustify(id.trimmed(), core::KeyWidth))) return false;
  record = core::NewCableRecord();
  core::CopyCableToVariant(*data_.CurrentEngine->Cables, record);
  return true;
}

bool ProgramCableLibraryNeighbours::LibraryChangedByOthers() {
  return data_.CurrentEngine && data_.CurrentEngine->Cables &&
         data_.CheckTableChangedByOthers(*data_.CurrentEngine->Cables, false);
}

bool ProgramCableLibraryNeighbours::IsSharedDatabaseMode() { return core::RecordNeighboursService()->SharedDatabaseMode(); }

double ProgramCableLibraryNeighbours::DuctFillFraction() {
  // Without a main window the fraction is 1.0, meaning no reduction.
  return core::VelcorForm ? core::VelcorForm->GetDuctFillFraction() : 1.0;
}

bool ProgramCableLibraryNeighbours::ChangeDuctFillPercentage(execwindow::TExecutionForm& window) {
  // Goes through the wired service, so this dialog and the execution window share one way of
  // changing the setting.
  return execwindow::ExecutionWindowDialogsService()->ChangeDuctFillPercentage(window);
}

int ProgramCableLibraryNeighbours::MainClientWidth() {
  // The 800 pixels serve as a width when there is no main window to measure.
  return core::VelcorForm ? core::VelcorForm->MDIClient->width() : 800;
}

bool ProgramCableLibraryNeighbours::IsInstallationDataOnLeft(execwindow::TExecutionForm& window) {
  return core::VelcorForm && core::VelcorForm->Services().WindowCommands->IsInstallationDataOnLeft(&window);
}

void ProgramCableLibraryNeighbours::ShowPanelMessage(const QString& text) {
  if (core::VelcorForm) core::VelcorForm->MsgPanel->setText(text);
}

bool ProgramCableLibraryNeighbours::AreAllCablesInside(execwindow::TExecutionForm& window) {
  // With no painter there is no drawing to check against, and the cables count as inside.
  return !window.Painter || window.Painter->AreAllCablesInside();
}

double ProgramCableLibraryNeighbours::CableDepthInDuct(execwindow::TExecutionForm& window, const QVariantList& table,
                                                       int row) {
  // The cable table is one flat list with kCableFieldCount items per cable, so row 2 starts at
  // item 2 * kCableFieldCount. The form expects that offset and not the row.
  return window.GetCableDepthInDuct(table, row * kCableFieldCount);
}

int ProgramCableLibraryNeighbours::FindBeaconCable(execwindow::TExecutionForm& window) {
  const int offset = window.FindBeaconCable();
  // Turns the form's item offset back into a row. The negative case needs its own test because
  // integer division truncates towards zero: -1 divided by the field count would give 0, the first
  // cable.
  return offset < 0 ? -1 : offset / kCableFieldCount;
}

// The row argument is ignored; the form itself determines which group is selected.
void ProgramCableLibraryNeighbours::SelectTrefoilDuctGroup(execwindow::TExecutionForm& window, int) {
  window.SelectDuctTrefoilGroup();
}

// Gives null when there is no detail table or it is not open. The returned object belongs to
// details_, so callers must not delete it or keep it past a change of table.
const drawing::CableDetailSource* ProgramCableLibraryNeighbours::CableDetailTexts() {
  tables::TDBBaseTableCableDetails* table = data_.CurrentEngine ? data_.CurrentEngine->CableDetails : nullptr;
  if (!table || !table->Active()) return nullptr;
  // The wrapper is kept between calls and rebuilt only when the engine offers a different table,
  // since it is bound to the table it was made for.
  if (table != detailsTable_) {
    details_ = std::make_unique<drawing::TableCableDetailTexts>(*table);
    detailsTable_ = table;
  }
  return details_.get();
}

// Wraps the companions given as others and takes their place in the service. The others, the data
// and the location are used by reference and must outlive this object.
WiredInstallationDataWindows::WiredInstallationDataWindows(execwindow::ExecutionWindowCompanions& others,
                                                           core::TVelcorData& data, tables::TRecordLocation& location)
    : others_(others), companions_(others), neighbours_(data, location), library_(data, location) {
  execwindow::ExecutionWindowCompanionsService().Wire(&companions_);
  InstallationDataNeighboursService().Wire(&neighbours_);
  CableLibraryNeighboursService().Wire(&library_);
}

// Unwires in the reverse order of the constructor. The companions service gets the wrapped object
// back instead of null, so requests for the other side windows are still answered.
WiredInstallationDataWindows::~WiredInstallationDataWindows() {
  CableLibraryNeighboursService().Wire(nullptr);
  InstallationDataNeighboursService().Wire(nullptr);
  execwindow::ExecutionWindowCompanionsService().Wire(&others_);
}

}  // namespace velcor::dialogs
