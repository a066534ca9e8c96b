/*
 * Puts the placement dialog over a real execution window while the library and the window's other
 * services are answered from memory. A test sets its rows, opens the dialog on a page, acts
 * through Choose, Type or the buttons, then reads the rows back from the window's cable table.
 * That table in GeneralData is the shared state: the dialog and the fake neighbours both write to
 * it. FakeLibrary wires itself as the neighbours service while it lives, and its fields can be
 * changed in the middle of a test to steer the next answer.
 */
#pragma once
// An execution window with its installation data window, a cable library of
// a few cables behind the placement dialog's neighbours, and one placement
// dialog primed as the installation data window primes it.

#include <gtest/gtest.h>

#include <utility>

#include "velcor/core/records/cable_record.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/cable_library_neighbours.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"
#include "velcor/execution/tests/fake_execution_tables.h"

namespace velcor::dialogs::testing {

inline QVariantList LibraryCable(const QString& id, int cores = 1, int install = 4, double overall = 0.05) {
  QVariantList record = core::NewCableRecord();
  record[design::IdCab] = id;
  record[design::CabTitle] = QStringLiteral("Title of ") + id;
  record[design::NumbCon] = cores;
  record[design::Install] = install;
  record[design::OverDiam] = overall;
  return record;
}

// The legend worded by the codes themselves.
struct CodeDetailTexts : drawing::CableDetailSource {
  QString DetailText(const QString& code, bool) const override { return code; }
};

// The fake constructed last answers the dialog. Destroying one leaves the service unwired, even if
// another fake had been wired before it.
struct FakeLibrary : CableLibraryNeighbours {
  FakeLibrary() { CableLibraryNeighboursService().Wire(this); }
  ~FakeLibrary() override { CableLibraryNeighboursService().Wire(nullptr); }
  QList<QVariantList> LibraryCables() override { return cables; }
  // Only the wanted id is trimmed, so the ids in cables must be held without padding. On a miss
  // the record is left as the caller passed it.
  bool LocateLibraryCable(const QString& id, QVariantList& record) override {
    for (const QVariantList& c : cables)
      if (c.at(design::IdCab).toString() == id.trimmed()) {
        record = c;
        return true;
      }
    return false;
  }
  // Reading the flag also clears it, so one change by others is reported to one call only.
  bool LibraryChangedByOthers() override { return std::exchange(changedByOthers, false); }
  bool IsSharedDatabaseMode() override { return false; }
  double DuctFillFraction() override { return fill; }
  bool ChangeDuctFillPercentage(execwindow::TExecutionForm&) override { return false; }
  int MainClientWidth() override { return 1000; }
  bool IsInstallationDataOnLeft(execwindow::TExecutionForm&) override { return onLeft; }
  void ShowPanelMessage(const QString& text) override { panel = text; }
  bool AreAllCablesInside(execwindow::TExecutionForm&) override { return inside; }
  // The table is one flat list with kCableFieldCount values for each cable, so a row number
  // becomes the offset of its first field.
  double CableDepthInDuct(execwindow::TExecutionForm& window, const QVariantList& table, int row) override {
    return window.GetCableDepthInDuct(table, row * kCableFieldCount);
  }
  int FindBeaconCable(execwindow::TExecutionForm& window) override {
    const QVariantList table = execution::CableTableOf(window.GeneralData);
    for (int row = 0; row < window.CableCount(); ++row)
      if (table.at(row * kCableFieldCount + cable::Beacon).toInt() == 1) return row;
    return -1;
  }
  // Walks back to the group's phase A row and marks three rows from there: for row 4 with its A at
  // row 3, rows 3, 4 and 5. The group must be whole and in order, since the marks are written
  // without a bounds check.
  void SelectTrefoilDuctGroup(execwindow::TExecutionForm& window, int row) override {
    QVariantList table = execution::CableTableOf(window.GeneralData);
    while (row > 0 && table.at(row * kCableFieldCount + cable::PhaseId).toString() != "A") --row;
    for (int r = row; r < row + 3; ++r) table[r * kCableFieldCount + cable::Selected] = 1;
    // The marks were made in a local copy and reach the window only through this assignment.
    window.GeneralData[general::CableTable] = table;
  }
  const drawing::CableDetailSource* CableDetailTexts() override { return &detailTexts; }
  CodeDetailTexts detailTexts;
  QList<QVariantList> cables{LibraryCable("NEW"), LibraryCable("OLD"), LibraryCable("THREE", 3)};
  bool changedByOthers = false;
  double fill = 1.0;
  bool inside = true;
  bool onLeft = false;
  QString panel;
};

class PlacementDialog : public InstallationWindow {
 protected:
  // The first paint opens the execution; the tests set their rows after it.
  PlacementDialog() {
    neighbours.memoryTables = &tables;
    window->FormPaint();
  }
  void SetRows(const std::vector<CableRow>& rows) { window->GeneralData[general::CableTable] = CableTable(rows); }
  // The dialog shown for the selected rows on one page.
  void Open(TCableLibraryForm::Page page, const QString& commonId, int count, const QString& layout = "s") {
    dialog.SetExecutionWindow(window.get());
    // Layout 3 stands for three-core cables; the other layouts open in single-core mode.
    if (layout == "3") dialog.SetThreeCoreMode();
    else dialog.SetSingleCoreMode();
    dialog.SetNormalSelection();
    dialog.SetLayout(layout);
    dialog.SetCommonCableId(commonId);
    dialog.SetCableCount(count);
    dialog.SetThreePhaseCircuit(true);
    dialog.SetPhaseId("A");
    dialog.ShowTrefoilDuctControls(false);
    dialog.SetPage(page);
    // As the installation data window primes it: the position of the last selected cable.
    if (page == TCableLibraryForm::OneCablePage) {
      // Each selected row overwrites the position, so the last one counts. With no selected row
      // the dialog keeps its earlier position.
      for (int row = 0; row < window->CableCount(); ++row)
        if (At(row, cable::Selected).toInt() == 1) dialog.SetPosition(At(row, cable::XL).toDouble(), At(row, cable::YL).toDouble());
    }
    dialog.FormShow();
  }
  // LibraryIds runs parallel to the rows of the list. An id that is not offered gives -1, which
  // leaves no row chosen, and a test that needs the id must check for it first.
  void Choose(const QString& id) { dialog.CableListBox->setCurrentRow(dialog.LibraryIds.indexOf(id)); }
  void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    // setText does not send textEdited, so the signal is sent by hand to make the edit react as it
    // does to a user's typing.
    emit edit->textEdited(text);
  }
  QStringList Ids() const {
    QStringList ids;
    for (int row = 0; row < window->CableCount(); ++row) ids.append(At(row, cable::IdCab).toString());
    return ids;
  }

  execution::testing::FakeExecutionTables tables{1};
  // Declared before the dialog, so that it is wired when the dialog is built and still wired when
  // the dialog is destroyed.
  FakeLibrary library;
  TCableLibraryForm dialog;
};

// A library cable the study tables also hold, so that the execution can take its design.
inline void AddToStudyLibrary(execution::testing::FakeExecutionTables& tables, const QVariantList& record) {
  // The study tables are keyed by ids padded to ten characters, so NEW is stored with seven
  // trailing blanks.
  const QString padded = record.at(design::IdCab).toString().leftJustified(10);
  tables.library[padded] = execution::testing::FakeRow();
  tables.libraryRecords[padded] = record;
}

}  // namespace velcor::dialogs::testing
