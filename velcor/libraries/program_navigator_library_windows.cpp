/*
 * Lets the navigator open the library's dialogs and editors without knowing their classes. Each
 * request is turned into setter calls on a window, a modal run, and a result read back from its
 * widgets. The small dialogs are built anew for each question and parented to the main window,
 * while the cable and duct-bank editors are the shared global windows, which must exist before
 * they are asked for. The filter calls work directly on the main window's panel, with its list's
 * signals blocked while the list is changed by code.
 */
#include "velcor/libraries/program_navigator_library_windows.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/libraries/cable_filter_form.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/ductbank_form.h"
#include "velcor/libraries/new_cable_form.h"
#include "velcor/libraries/new_ductbank_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"

namespace velcor::libraries {

// The object registers itself, so it has to live as long as the navigator may use the service; the
// destructor withdraws it.
ProgramNavigatorLibraryWindows::ProgramNavigatorLibraryWindows(core::TVelcorForm& mainWindow)
    : mainWindow_(mainWindow) {
  navigator::NavigatorLibraryWindowsService().Wire(this);
}

ProgramNavigatorLibraryWindows::~ProgramNavigatorLibraryWindows() {
  navigator::NavigatorLibraryWindowsService().Wire(nullptr);
}

// On Cancel the three output strings are left untouched. On OK the key and title come back
// trimmed, the comments exactly as typed.
bool ProgramNavigatorLibraryWindows::AskNewCable(bool useTemplate, const QString& templateTitle,
                                                 const QString& templateComments, QString& key, QString& title,
                                                 QString& comments) {
  TNewCableForm dialog(&mainWindow_);
  dialog.SetNewMode();
  if (useTemplate) {
    dialog.SetCableTitle(templateTitle);
    dialog.SetComments(templateComments);
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  key = dialog.GetCableId().trimmed();
  title = dialog.GetCableTitle().trimmed();
  comments = dialog.GetComments();
  return true;
}

bool ProgramNavigatorLibraryWindows::AskAppendedCableId(const QString& caption, bool titleEditable,
                                                        const QString& title, const QString& comments, QString& key,
                                                        QString& newTitle, QString& newComments) {
  TNewCableForm dialog(&mainWindow_);
  dialog.SetNewMode();
  dialog.setWindowTitle(caption);
  dialog.SetCableTitle(title);
  dialog.SetComments(comments);
  // Title and comments are locked or opened together. Locked fields are still read after OK, so
  // the caller gets the values it passed in, with the title trimmed.
  dialog.CableTitleEdit->setEnabled(titleEditable);
  dialog.CommentsMemo->setEnabled(titleEditable);
  if (dialog.exec() != QDialog::Accepted) return false;
  key = dialog.GetCableId().trimmed();
  newTitle = dialog.GetCableTitle().trimmed();
  newComments = dialog.GetComments();
  return true;
}

// A new cable starts from the request's record, an existing one from the library in view or edit
// mode. The outcome is read after the modal run from the window's own widgets, which outlive it,
// so it shows where the user ended, whichever way the window was closed.
navigator::CableEditorOutcome ProgramNavigatorLibraryWindows::ShowCableEditor(
    const navigator::CableEditorRequest& request) {
  TCableForm& window = *CableForm;
  if (request.newCable) {
    if (request.templateMode) window.SetTemplateMode();
    window.SetCableRecord(request.record);
    window.SetNewCableMode();
  } else {
    window.SetAccessMode(request.viewOnly, QString());
    window.SetEditCableMode();
  }
  window.SetFormHint(request.hintText);
  window.SetStartCable(request.startItem);
  window.resize(675, 620);
  window.exec();
  navigator::CableEditorOutcome outcome;
  // The engine is looked up after the run, so tableOpen describes the state the window leaves
  // behind.
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->CurrentEngine : nullptr;
  outcome.tableOpen = engine && engine->Cables && engine->Cables->Active();
  // With no row selected the index is -1 and itemText gives an empty key.
  outcome.endedKey = window.CabIndexCB->itemText(window.CablesCB->currentIndex());
  outcome.cableAdded = window.WasCableAdded();
  // If none of these entries is checked, the outcome keeps its default view.
  if (window.ViewAllCables->isChecked()) outcome.view = navigator::kAllCablesView;
  else if (window.ViewAllPipeType->isChecked()) outcome.view = navigator::kPipeTypeView;
  else if (window.ViewAllOnePhases->isChecked()) outcome.view = navigator::kSingleCoreView;
  else if (window.ViewAllThreePhases->isChecked()) outcome.view = navigator::kThreeCoreView;
  outcome.sortById = window.SortByCableIdMenuItem->isChecked();
  outcome.sortByTitle = window.SortByCableTitleMenuItem->isChecked();
  return outcome;
}

namespace {

// The main window's filter panel as the filter editor sees it.
class MainWindowFilterPanel : public CableFilterPanel {
 public:
  explicit MainWindowFilterPanel(core::TVelcorForm& mainWindow) : mainWindow_(mainWindow) {}
  // Asks whether the panel itself was hidden, so it still counts as shown while the main window
  // around it is not visible.
  bool IsShown() override { return !mainWindow_.CableFilterPanel1->isHidden(); }
  QStringList Names() override {
    QStringList names;
    for (int i = 0; i < mainWindow_.CableFilterSelectionCB->count(); ++i)
      names << mainWindow_.CableFilterSelectionCB->itemText(i);
    return names;
  }
  int SelectedIndex() override { return mainWindow_.CableFilterSelectionCB->currentIndex(); }
  // Goes through the main window's own close handler instead of just hiding the panel, so whatever
  // that handler does happens here too.
  void Close() override { mainWindow_.CableFilterCloseButtonClick(); }
  void RemoveName(int index) override {
    // Removing an item can change the current index; the blocker keeps that from reaching the main
    // window as if the user had picked a filter.
    const QSignalBlocker quiet(mainWindow_.CableFilterSelectionCB);
    mainWindow_.CableFilterSelectionCB->removeItem(index);
  }

 private:
  core::TVelcorForm& mainWindow_;
};

}  // namespace

bool ProgramNavigatorLibraryWindows::EditCableFilter(const QString& text, const QString& condition,
                                                     const QString& units, navigator::CableFilterChoice& choice) {
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->CurrentEngine : nullptr;
  // Only the engine is required here; the tables are handed to the dialog as they are, and any of
  // them may be null.
  if (!engine) throw std::logic_error("No database engine is open for the cable filters");
  CableFilterTables tables;
  tables.filters = engine->CableFilter;
  tables.cables = engine->Cables;
  tables.pipeSizes = engine->PipeDef;
  tables.lpofSizes = engine->LpofDef;
  tables.extrudedSizes = engine->ExtrudedDef;
  // Declared before the dialog, which holds its address, so that it is destroyed after it.
  MainWindowFilterPanel panel(mainWindow_);
  TCableFilterForm dialog(tables, &panel, &mainWindow_);
  dialog.SetCurrentFilter(text, condition, units);
  // On Cancel the caller's choice keeps its former contents.
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.filterText = dialog.GetFilterText();
  choice.condition = dialog.GetFilterCondition();
  // An empty memo yields a list with one empty string, not an empty list.
  choice.memoLines = dialog.FilterMemo->toPlainText().split(u'\n');
  return true;
}

// Shows the panel and replaces its list. A selected value of -1 leaves no filter chosen, and the
// memo keeps its text unless clearMemo is set.
void ProgramNavigatorLibraryWindows::ShowCableFilterPanel(const QStringList& names, int selected, bool clearMemo) {
  mainWindow_.CableFilterPanel1->show();
  if (clearMemo) mainWindow_.CableFilterMemo->clear();
  // Filling the list applies nothing; only the user's choice does.
  const QSignalBlocker quiet(mainWindow_.CableFilterSelectionCB);
  mainWindow_.CableFilterSelectionCB->clear();
  mainWindow_.CableFilterSelectionCB->addItems(names);
  mainWindow_.CableFilterSelectionCB->setCurrentIndex(selected);
}

void ProgramNavigatorLibraryWindows::SetCableFilterMemo(const QStringList& lines) {
  // The counterpart of the split in EditCableFilter: the lines "a" and "b" become one text with a
  // line break between them.
  mainWindow_.CableFilterMemo->setPlainText(lines.join(u'\n'));
}

void ProgramNavigatorLibraryWindows::HideCableFilterPanel() { mainWindow_.CableFilterPanel1->hide(); }

// Only asks for the name; opening the editor on it is a separate ShowDuctbankEditor call. The name
// is trimmed, and left untouched on Cancel.
bool ProgramNavigatorLibraryWindows::AskNewDuctbank(QString& name) {
  TNewDuctbankForm dialog(&mainWindow_);
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.GetDuctbankName().trimmed();
  return true;
}

// Returns the name selected when the window closes, which may differ from the start item. A new
// duct bank is always opened for editing, so viewOnly counts only for an existing one.
QString ProgramNavigatorLibraryWindows::ShowDuctbankEditor(const navigator::DuctbankEditorRequest& request) {
  TDuctbankForm& window = *DuctbankForm;
  if (request.newDuctbank) {
    if (request.templateMode) window.SetTemplateMode();
    window.SetAccessMode(false, QString());
    // The record is handed over before the switch to new mode, the same order as in
    // CreateLibraryDuctbank.
    window.SetDuctbankRecord(request.record);
    window.SetNewDuctbankMode();
  } else {
    window.SetAccessMode(request.viewOnly, QString());
    window.SetEditDuctbankMode();
  }
  window.SetTemplateName(request.hintText);
  window.SetStartDuctbank(request.startItem);
  window.exec();
  return window.SelectedName();
}

}  // namespace velcor::libraries
