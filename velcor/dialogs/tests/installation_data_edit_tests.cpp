// The installation data window's edit of the selected cables through the
// placement dialog: refusals, the trefoil-duct group and the windows' places.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "velcor/dialogs/tests/cable_library_fixture.h"

namespace velcor::dialogs {
namespace {

class EditCommand : public testing::PlacementDialog {
 protected:
  // One selected layer of `type`; a standard duct bank gets `freeDucts` free ducts of two.
  void OneLayer(int type, int freeDucts = 2) {
    // The layer is a plain list addressed by item index, so it is first filled to its full length
    // and then given the items the tests need.
    QVariantList layer;
    for (int i = 0; i < kLayerItemCount; ++i) layer.append(QVariant());
    layer[layer::Number] = 1;
    layer[layer::Name] = "LAYER1";
    layer[layer::Type] = type;
    layer[layer::Mark] = 1;
    QVariantList ducts;
    // The first `freeDucts` ducts are marked 0 for free and the rest as holding a cable; with 1,
    // duct 0 is free and duct 1 taken. The explicit QVariant keeps each duct as one element, where
    // appending the bare list would add its four values one by one.
    for (int d = 0; d < 2; ++d) ducts.append(QVariant(QVariantList{0.0, 1.0, 0.0, d < freeDucts ? 0 : duct::Holding}));
    layer[layer::DuctPositions] = ducts;
    window->GeneralData[general::LayerTable] = QVariantList{QVariant(layer)};
    window->SetLayerCount(1);
    window->MultipleDuctbanksSpeedButton->setChecked(true);
  }
};

// Four trefoil duct cables are one more than a group of three can hold, and the other two cases
// mix layouts. Each refusal must come before anything is written, so the whole table is compared.
TEST_F(EditCommand, RefusalsLeaveTheTableAsItWas) {
  const struct {
    const char* what;
    std::vector<testing::CableRow> rows;
    int focused;
    const char* message;
  } cases[] = {
      {"four trefoil duct cables",
       {{.phase = "A", .selected = 1, .layout = "d"}, {.phase = "B", .selected = 1, .layout = "d"},
        {.phase = "C", .selected = 1, .layout = "d"}, {.circuit = 2, .phase = "A", .selected = 1, .layout = "d"}},
       0, "Too many cables selected"},
      {"trefoil ducts with a single cable",
       {{.phase = "A", .selected = 1, .layout = "s"}, {.circuit = 2, .selected = 1, .layout = "d"}},
       0, "Cannot installed a cable for different cable layout at the same time!"},
      {"a single cable with a three-core cable",
       {{.selected = 1, .layout = "s"}, {.circuit = 2, .selected = 1, .layout = "3"}},
       0, "The same cable cannot be used for different layouts!"},
  };
  for (const auto& c : cases) {
    TInstallationDataForm& form = Show(c.rows);
    // NoUpdate moves the current row only. A plain call would also change the selection, and with
    // it the set of cables to be edited.
    form.ListBox->setCurrentRow(c.focused, QItemSelectionModel::NoUpdate);
    const QVariantList before = Table();
    messages.Clear();
    form.EditSelectedCables(dialog);
    // Other messages may come first; the refusal has to be the last one.
    ASSERT_GE(messages.Count(), 1u) << c.what;
    EXPECT_TRUE(messages.Last().text.contains(c.message)) << c.what << ": " << messages.Last().text.toStdString();
    EXPECT_EQ(Table(), before) << c.what;
  }
}

// Three cables are selected, but the first already lies in the layer, so only two still need a
// duct: one free duct is too few and two are enough. Pipe-type cables are refused for a standard
// duct bank only, and a backfill lets the dialog open.
TEST_F(EditCommand, LayerRefusals) {
  const struct {
    const char* what;
    int type;
    int freeDucts;
    QString layout;
    const char* message;  // none: the dialog opens
  } cases[] = {
      {"a pipe-type cable into a standard duct bank", layer::StandardDuctbank, 2, "p", "Cannot install pipe type cable"},
      {"a pipe-type cable into a backfill", layer::Backfill, 2, "p", nullptr},
      {"two cables to place for one free duct", layer::StandardDuctbank, 1, "s", "exceed the number of free holes"},
      {"two cables to place for two free ducts", layer::StandardDuctbank, 2, "s", nullptr},
  };
  library.cables.append(testing::LibraryCable("PIPE", 3, 1));
  for (const auto& c : cases) {
    TInstallationDataForm& form = Show({{.selected = 1, .layout = c.layout}, {.circuit = 2, .selected = 1, .layout = c.layout},
                                        {.circuit = 3, .selected = 1, .layout = c.layout}});
    // Works on a copy, which has to be written back to the form's data before the edit.
    QVariantList table = Table();
    table[cable::LayerIndex] = 0;  // the first cable lies in the layer already
    window->GeneralData[general::CableTable] = table;
    OneLayer(c.type, c.freeDucts);
    form.ListBox->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    messages.Clear();
    bool opened = false;
    // The handler is set only where the dialog should open. It cancels at once, since the edit
    // returns only after the modal dialog has closed.
    if (!c.message) {
      testing::WhenModalShows<TCableLibraryForm>([&opened](TCableLibraryForm& d) {
        opened = true;
        d.CancelButtonClick();
      });
    }
    form.EditSelectedCables(dialog);
    if (c.message) {
      ASSERT_GE(messages.Count(), 1u) << c.what;
      EXPECT_TRUE(messages.Last().text.contains(c.message)) << c.what << ": " << messages.Last().text.toStdString();
    } else {
      EXPECT_TRUE(opened) << c.what;
    }
  }
}

// Only phase B is selected at first. The edit widens the selection to the three trefoil duct
// cables of its circuit and leaves the single cable of circuit 2 out, and this selection remains
// although the dialog is cancelled.
TEST_F(EditCommand, OneTrefoilDuctCableSelectsItsGroupAndTheWindowGetsItsPlaceBack) {
  QMdiArea area;
  area.resize(1200, 800);
  std::unique_ptr<execwindow::TExecutionForm> own = std::move(window);
  QMdiSubWindow* frame = area.addSubWindow(own.get());
  window = std::move(own);
  frame->setGeometry(10, 20, 900, 600);
  // Different from the 1 expected while the dialog is open, so that both the change and its
  // reversal can be seen.
  window->ZoomTag = 3;
  TInstallationDataForm& form = Show({{.phase = "A", .layout = "d"}, {.phase = "B", .selected = 1, .layout = "d"},
                                      {.phase = "C", .layout = "d"}, {.circuit = 2, .layout = "s"}});
  form.ListBox->setCurrentRow(1, QItemSelectionModel::NoUpdate);
  int zoomWhileOpen = 0;
  QRect geometryWhileOpen;
  int dialogFrameWidth = 0;
  testing::WhenModalShows<TCableLibraryForm>([&](TCableLibraryForm& d) {
    // Taken while the dialog is open, because zoom and geometry are put back by the time the edit
    // returns.
    zoomWhileOpen = window->ZoomTag;
    geometryWhileOpen = frame->geometry();
    dialogFrameWidth = d.frameGeometry().width();
    d.CancelButtonClick();
  });
  form.EditSelectedCables(dialog);
  EXPECT_EQ(zoomWhileOpen, 1) << "zoomed out while the dialog is open";
  // Beside the dialog's frame, borders included.
  EXPECT_EQ(geometryWhileOpen.width(), 1000 - dialogFrameWidth);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(At(row, cable::Selected).toInt(), 1) << row;
  EXPECT_EQ(At(3, cable::Selected).toInt(), 0);
  EXPECT_EQ(frame->geometry(), QRect(10, 20, 900, 600));
  EXPECT_EQ(window->ZoomTag, 3);
  // The area is local and deletes the widgets it contains, while `window` owns the form too.
  // Taking the form out first leaves it with one owner.
  area.removeSubWindow(window.get());
}

}  // namespace
}  // namespace velcor::dialogs
