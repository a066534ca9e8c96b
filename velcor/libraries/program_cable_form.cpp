/*
 * Connects the single cable design window to the running program. WiredCableForm creates the
 * window and publishes its neighbours, companions, default tables and the execution command as
 * services, then withdraws them when it is destroyed. Both ways of opening the window refill the
 * same three combo boxes in step, so one row number stands for the same cable in each, and then
 * run it modally. Library tables are reached through the current engine at each call, and
 * navigator state through the global NavigatorForm, which may be null.
 */
#include "velcor/libraries/program_cable_form.h"

#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::libraries {
namespace {

// Throws instead of returning null, so callers can use the reference at once; they still have to
// test the table they want, which may be null in an open engine.
tables::TDBBaseEngine& Engine(core::TVelcorData& data) {
  if (!data.CurrentEngine) throw std::logic_error("No database engine is open for the cable library");
  return *data.CurrentEngine;
}

}  // namespace

tables::TDBBaseTableCables& ProgramCableFormNeighbours::CableLibrary() {
  if (!Engine(data_).Cables) throw std::logic_error("The engine has no cable library");
  return *Engine(data_).Cables;
}

tables::TDBBaseTableCables& ProgramCableFormNeighbours::StudyCables() {
  if (!Engine(data_).StudCab) throw std::logic_error("The engine has no study cables");
  return *Engine(data_).StudCab;
}

bool ProgramCableFormNeighbours::LocateCable(const QString& paddedId) { return mainWindow_.LocateCable(paddedId); }
int ProgramCableFormNeighbours::CableKeyOrder() { return mainWindow_.GetCableKeyOrder(); }
int ProgramCableFormNeighbours::CableTitleOrder() { return mainWindow_.GetCableTitleOrder(); }


// The window opens on the navigator's view, filter and sort.
NavigatorCableView ProgramCableFormNeighbours::NavigatorView() {
  navigator::TNavigatorForm* form = navigator::NavigatorForm;
  // Without a navigator the window opens on a default view.
  if (!form) return {};
  NavigatorCableView view;
  view.filterCondition = form->CableFilterStoredCondition;
  view.checkedView = form->CheckedCableKind();
  view.filterChecked = form->ViewCableThroughFilter->isChecked();
  view.filterEnabled = form->ViewCableThroughFilter->isEnabled();
  view.taggedOnly = form->ViewCableTaggedOnly->isChecked();
  view.sortByTitle = form->SortByCableTitleMenuItem->isChecked();
  return view;
}

void ProgramCableFormNeighbours::NavigatorViewClick(int kind) {
  navigator::TNavigatorForm* form = navigator::NavigatorForm;
  // Reading the view or renaming a node can be skipped without a navigator, but a click has
  // nothing to act on, so here it is an error.
  if (!form) throw core::ServiceNotWired("navigator cable page");
  switch (kind) {
    case ViewPipeTypeKinds: form->ViewAllPipeTypeClick(); break;
    case ViewSingleCoreKinds: form->ViewAllOnePhasesClick(); break;
    case ViewThreeCoreKinds: form->ViewAllThreePhasesClick(); break;
    default: form->ViewAllCablesClick(); break;
  }
}

// The navigator's node of the cable follows a new title.
void ProgramCableFormNeighbours::UnitPanelClick() { mainWindow_.UnitPanelClick(); }

void ProgramCableFormNeighbours::RenameCableNode(const QString& cableId, const QString& text) {
  navigator::TNavigatorForm* form = navigator::NavigatorForm;
  if (!form) return;
  QTreeWidget* tree = form->Libraries[navigator::kCablePage].tree;
  // Both keys are trimmed, so a blank-padded "C1  " matches "C1". Only top-level nodes are
  // searched, every match is renamed, and no match leaves the tree as it is.
  for (int n = 0; n < tree->topLevelItemCount(); ++n)
    if (navigator::TNavigatorForm::CableRecKey(tree->topLevelItem(n)).trimmed() == cableId.trimmed())
      tree->topLevelItem(n)->setText(0, text);
}

void ProgramCableDesignWindow::EditCableDesignData(execwindow::TExecutionForm& form, const QString& cableId,
                                                  int cableOffset) {
  QStringList ids;
  form.GetCableIds(ids);
  // Has to come before the loop, which reads SpecificData.
  form.AddSpecificData(ids, true, false);
  TCableForm& window = *CableForm;
  window.SetExecutionMode(&form, cableOffset);
  window.CablesCB->clear();
  window.CabIndexCB->clear();
  window.CablesRecnoCB->clear();
  int selected = 0;
  for (int i = 0; i < form.SpecificData.size(); ++i) {
    const QString id = Read(form.SpecificData.at(i).toList(), specific::IdCab);
    const int designIndex = form.FindCableDesign(id);
    // Entries without a design get no row, so row numbers and SpecificData indexes can drift
    // apart. With three entries and no design for entry 1, entry 2 lands on row 1, and CabIndexCB
    // holds "0" and "2" to lead back to the entries.
    if (designIndex < 0) continue;
    const QString title = Read(form.CableDesigns.at(designIndex).toList(), design::CabTitle);
    // The count before the item is added is the row it is about to get. If no id equals cableId
    // exactly, row 0 stays selected.
    if (id == cableId) selected = window.CablesCB->count();
    window.CablesCB->addItem(QLatin1Char('(') + id.trimmed() + QStringLiteral(") ") + title);
    window.CabIndexCB->addItem(QString::number(i));
    // These rows do not come from a library record; the placeholder keeps this list as long as the
    // other two.
    window.CablesRecnoCB->addItem(QStringLiteral("0"));
  }
  window.CablesCB->setCurrentIndex(window.CablesCB->count() > 0 ? selected : -1);
  window.setWindowTitle(QStringLiteral("Cable Design data: %1 cable(s) type").arg(form.CableDesigns.size()));
  window.SetEditCableMode();
  window.resize(675, 530);
  window.exec();
  if (window.WasChangedForExecution()) form.SetModified();
}

void ProgramLibraryCableEditor::EditLibraryCable(const QString& title) {
  if (!CableForm) throw core::ServiceNotWired("cable window");
  tables::TDBBaseTableCables& library = CableFormNeighboursService()->CableLibrary();
  // Works on the library's current row, so the caller must have moved to the wanted cable first.
  const QString id = library.GetIdCab().trimmed();
  TCableForm& window = *CableForm;
  window.CablesCB->clear();
  window.CabIndexCB->clear();
  window.CablesRecnoCB->clear();
  window.CablesCB->addItem(QLatin1Char('(') + id + QStringLiteral(") ") + title);
  // CabIndexCB holds the cable id here, whereas EditCableDesignData stores an index into
  // SpecificData.
  window.CabIndexCB->addItem(id);
  window.CablesRecnoCB->addItem(QString::number(library.RecNo()));
  window.CablesCB->setCurrentIndex(0);
  window.setWindowTitle(title);
  window.SetEditCableMode();
  window.resize(675, 530);
  window.exec();
}

// The window is constructed before the services are wired, so its constructor must not count on
// them. The global pointer is set last, when everything behind it is ready.
WiredCableForm::WiredCableForm(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : neighbours_(data, mainWindow), companions_(data), form_(new TCableForm(&mainWindow)) {
  CableFormNeighboursService().Wire(&neighbours_);
  execwindow::CableDesignWindowService().Wire(&designWindow_);
  CableDesignCompanionsService().Wire(&companions_);
  DefaultDimensionTablesService().Wire(&defaultTables_);
  CableForm = form_;
}

// Services are withdrawn in the reverse of the order they were wired, before the members they
// point to are destroyed. If the main window has already freed the form, the QPointer is null and
// the delete does nothing.
WiredCableForm::~WiredCableForm() {
  DefaultDimensionTablesService().Wire(nullptr);
  CableDesignCompanionsService().Wire(nullptr);
  execwindow::CableDesignWindowService().Wire(nullptr);
  CableFormNeighboursService().Wire(nullptr);
  delete form_;
  CableForm = nullptr;
}

}  // namespace velcor::libraries
