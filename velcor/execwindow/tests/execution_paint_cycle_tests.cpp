// The execution window's paint cycle on a real window (offscreen): the
// layout of the drawing area, the first paint that opens the execution, the
// painter and the own drawing, the deferred messages and the batch solve,
// paint suspension, the reference circuit, the modified state and the
// companion windows around a maximise.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/drawing_recorder.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using platform::ui::DrawKind;
using testing::RecordingFeatures;
using testing::TestNeighbours;

// Each test opens a real window through Show, changes the form or the neighbours, and forces a
// paint with Repaint. The area is declared after the neighbours, tables, features and messages, so
// it is destroyed before them and takes any window still open with it.
class PaintCycle : public ::testing::Test {
 protected:
  PaintCycle() : tables(1) {
    // Set before a window exists, so that the execution opens on these tables.
    neighbours.memoryTables = &tables;
    area.resize(1000, 700);
    area.show();
  }

  // A new execution's window in the MDI area, shown and painted once;
  // `ribbon` makes its first paint end after opening.
  TExecutionForm* Show(int ribbon = 0) {
    // The area takes over the form through its sub-window, so the returned pointer is for use only
    // while that window is open. A second call makes `frame` point to the newer window.
    auto* form = new TExecutionForm(&area, NewArguments());
    // The height has to be set before show(), because the first paint already runs in SettleEvents
    // below.
    if (ribbon) form->Notebook1->setFixedHeight(ribbon);
    frame = area.addSubWindow(form);
    frame->resize(800, 500);
    form->show();
    testing::SettleEvents();
    return form;
  }
  static TExecutionFormArguments NewArguments() {
    TExecutionFormArguments arguments;
    arguments.StudyId = "S1";
    arguments.ExecutionNumber = 1;
    arguments.IsNew = true;
    return arguments;
  }
  // Leaves `pixels` of drawing height by growing the ribbon.
  static void LeaveDrawingHeight(TExecutionForm& form, int pixels) {
    // Solves the layout for the ribbon height: 32 pixels go below the drawing while the axes are
    // on, and 26 between ribbon and drawing. With an area of 400, a bottom panel of 30 and 50
    // pixels wanted, the ribbon gets 400 - 32 - 30 - 26 - 50 = 262; the drawing then runs from 288
    // to 338.
    const int rest = form.DrawingArea->height() - 32 - form.BottomPanel->height() - 26 - pixels;
    form.Notebook1->setFixedHeight(rest);
  }
  // Counts recorded rectangles, not paints. One paint may draw several, so compare the result only
  // with 0.
  static int Paints(const platform::ui::DrawingRecorder& recorder) {
    return static_cast<int>(recorder.OfKind(DrawKind::Rectangle).size());
  }

  TestNeighbours neighbours;
  execution::testing::FakeExecutionTables tables;
  RecordingFeatures features;
  platform::ui::MessageAnswerer messages;
  QMdiArea area;
  QMdiSubWindow* frame = nullptr;
};

TEST_F(PaintCycle, DrawingAreaFollowsTheFrameWidthWithAxesAndTheClientWithout) {
  TExecutionForm* form = Show();
  // One pixel and a gap of 25 under the ribbon are the 26 that LeaveDrawingHeight subtracts; keep
  // the two in step.
  EXPECT_EQ(form->DrawTop, form->Notebook1->height() + 1 + 25);
  EXPECT_EQ(form->DrawWidth, frame->width() - 40);
  EXPECT_EQ(form->GetDrawBottom(), form->DrawingArea->height() - 32 - form->BottomPanel->height());
  // QRect::bottom() is the last row inside the rectangle, so a panel that touches the lower edge
  // ends at height - 1.
  EXPECT_EQ(form->BottomPanel->geometry().bottom(), form->DrawingArea->height() - 1);

  form->AxisItem->setChecked(false);
  // The new layout is worked out in the paint, so the sizes below are only up to date after it.
  form->DrawingArea->Repaint();
  EXPECT_EQ(form->DrawWidth, form->DrawingArea->width());
  // Without axes the 32 pixels under the drawing are given back to it.
  EXPECT_EQ(form->GetDrawBottom(), form->DrawingArea->height() - form->BottomPanel->height());
  // right() is the last column inside the button, so right() + 1 is its edge, and 5 pixels remain
  // to the panel's end.
  EXPECT_EQ(form->ResetButton->geometry().right() + 1 + 5, form->BottomPanel->width());
}

TEST_F(PaintCycle, DeferredMessagesAndBatchSolveWaitForFiftyPixelsThenRunOnceInOrder) {
  TExecutionForm* form = Show();
  // A design the Solver refuses at once, so that its run shows as a box.
  QVariantList design = execution::testing::Design("X1");
  design[design::OverSheath] = 1;
  // The QVariant wrapper makes the design a single element of the list; its fields must not become
  // the list's own elements.
  form->CableDesigns = {QVariant(design)};
  std::size_t messagesBeforeSpecificData = 0;
  // The data dialog isn't a message box and leaves no trace in the message list. Noting how many
  // boxes came before it fixes its place in the order.
  neighbours.dialogs.onCall = [&](const QString& call) {
    if (call == "ShowSpecificData") messagesBeforeSpecificData = messages.Count();
  };
  // Queues every kind of deferred work at once, together with a rescale, so a single paint has to
  // bring out all of it in the right order.
  const auto queue = [form] {
    form->PendingMessage = "Loaded with notes";
    form->PendingMissingDataWarning = true;
    form->PendingWarnings = QStringList{"First warning", "Second warning"};
    form->BatchSolveRequested = true;
    form->RequestRescale();
  };
  queue();
  // One pixel under the limit: nothing may be shown, and the request must stay set for a later
  // paint.
  LeaveDrawingHeight(*form, 49);
  form->DrawingArea->Repaint();
  testing::SettleEvents();
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_TRUE(form->RescaleRequested);
  // Confirms that the layout really left 49 pixels, so the check above tests the limit itself and
  // not some smaller height.
  EXPECT_EQ(form->DrawHeight, 49);

  LeaveDrawingHeight(*form, 50);
  form->DrawingArea->Repaint();
  testing::SettleEvents();
  EXPECT_FALSE(form->RescaleRequested);
  // Five boxes: the loading note, the missing-data warning, the two queued warnings and the
  // Solver's refusal. ASSERT ends the test here on a wrong count, before the list is indexed.
  ASSERT_EQ(messages.Count(), 5u);
  EXPECT_EQ(messages.Messages()[0].text, "Loaded with notes");
  EXPECT_EQ(messages.Messages()[0].kind, platform::ui::MessageKind::Information);
  EXPECT_EQ(messages.Messages()[1].number, 1311);
  // Two boxes were up when the dialog opened, so it follows the missing-data warning and comes
  // before "First warning".
  EXPECT_EQ(messagesBeforeSpecificData, 2u);
  EXPECT_EQ(messages.Messages()[2].text, "First warning");
  EXPECT_EQ(messages.Messages()[3].text, "Second warning");
  EXPECT_TRUE(messages.Messages()[4].text.startsWith("Invalid data detected!"));  // the solve

  // A further paint at the same height must add nothing, which shows that the queue was emptied
  // and the solve request dropped.
  form->DrawingArea->Repaint();
  testing::SettleEvents();
  EXPECT_EQ(messages.Count(), 5u);
}

TEST_F(PaintCycle, SelectorsTakeTheDrawingFromThePainterWhileVisible) {
  TExecutionForm* form = Show();
  // Attached after Show, so the drawing of the first paint isn't recorded.
  platform::ui::DrawingRecorder recorder(form->DrawingArea->GetCanvas());
  // The own drawing frames the client area; the painter does not.
  const auto ownFrame = [&] {
    // Only a rectangle from column 0 to width - 2 counts as the frame; smaller ones, which the
    // painter draws too, are passed over.
    for (const auto& op : recorder.OfKind(DrawKind::Rectangle))
      if (op.Left() == 0 && op.Right() == form->DrawingArea->width() - 2) return true;
    return false;
  };
  neighbours.companions.backfillSelectorVisible = true;
  form->DrawingArea->Repaint();
  EXPECT_TRUE(ownFrame());

  // Without this the frame recorded in the first half would still be found below.
  recorder.Clear();
  neighbours.companions.backfillSelectorVisible = false;
  form->DrawingArea->Repaint();
  // Proves that the painter drew something; on an empty recording the missing frame would mean
  // nothing.
  EXPECT_GT(Paints(recorder), 0);
  EXPECT_FALSE(ownFrame());
  EXPECT_FALSE(form->NotYetOpened);
}

TEST_F(PaintCycle, ANewExecutionShowsTheTypePictureUntilATypeIsChosen) {
  TExecutionForm* form = Show();
  platform::ui::DrawingRecorder recorder(form->DrawingArea->GetCanvas());
  form->DrawingArea->Repaint();
  // The picture is the one Draw operation of this paint, so counting that kind is enough to find
  // it.
  EXPECT_EQ(recorder.OfKind(DrawKind::Draw).size(), 1u);
  recorder.Clear();
  // No type button is pressed in this test; clearing IsNew alone takes the picture away.
  form->IsNew = false;
  form->DrawingArea->Repaint();
  EXPECT_EQ(recorder.OfKind(DrawKind::Draw).size(), 0u);
}

TEST_F(PaintCycle, ThePainterDrawsTheChosenTypeAndItsDuctCountComesBack) {
  TExecutionForm* form = Show();
  form->DuctbankSpeedButton->setChecked(true);
  // Starts from a count other than the 6 the fake painter reports, so the final check can pass
  // only if the form takes the number back after the paint.
  form->DuctCount = 2;
  features.ductsAfterPaint = 6;
  form->DrawingArea->Repaint();
  EXPECT_TRUE(features.calls.contains("DrawDuctbank"));
  EXPECT_EQ(form->DuctCount, 6);
}

TEST_F(PaintCycle, AfterAPaintTheDataCommandsFollowTheInstallationType) {
  TExecutionForm* form = Show();
  struct Case {
    const char* type;
    QToolButton* button;
    bool typeChosen;
    bool layerWindow;
  } cases[] = {
      {"none", nullptr, false, false},
      {"backfill", form->BackfillSpeedButton, true, false},
      {"multiple", form->MultipleDuctbanksSpeedButton, true, true},
  };
  for (const Case& c : cases) {
    // Sets both buttons in every round, so the choice of the round before doesn't linger. With a
    // null button neither matches and no type is chosen.
    for (QToolButton* b : {form->BackfillSpeedButton, form->MultipleDuctbanksSpeedButton}) b->setChecked(b == c.button);
    form->DrawingArea->Repaint();
    for (QWidget* w : std::initializer_list<QWidget*>{form->PermuteCablesButton, form->InstallationSpeedButton,
                                                      form->CableDesignSpeedButton, form->ZoomSpeedButton})
      EXPECT_EQ(w->isEnabled(), c.typeChosen) << c.type << " " << w->objectName().toStdString();
    EXPECT_EQ(form->EditInstallationdata->isEnabled(), c.typeChosen) << c.type;
    EXPECT_EQ(form->MultipleInstallationSpeedButton->isEnabled(), c.layerWindow) << c.type;
    EXPECT_EQ(form->EditMultipleDuctbankBackfillInstallationdata->isEnabled(), c.layerWindow) << c.type;
    EXPECT_FALSE(form->BeaconCableButton->isEnabled()) << c.type;  // no cable selected
  }
  // One selected cable may become the beacon.
  QVariantList row = CableRow(1, "ABC", "X3", 0.0, 1.0, 100.0, -1.0, 1.0, "3");
  // The loop ran without a selected cable and found the beacon button disabled in all three cases;
  // this mark is what enables it below.
  row[cable::Selected] = 1;
  form->GeneralData[general::CableTable] = testing::CableTableOfRows({row});
  form->BackfillSpeedButton->setChecked(true);
  form->MultipleDuctbanksSpeedButton->setChecked(false);
  form->DrawingArea->Repaint();
  EXPECT_TRUE(form->BeaconCableButton->isEnabled());
}

TEST_F(PaintCycle, SensitivityDataFollowsTheTemperatureModeOutsideTheNetworkEdition) {
  // The first two cases differ only in the temperature choice, and the first and third only in the
  // engine, so each condition is seen to disable the command by itself.
  const struct {
    int steadyStateChoice;
    core::EngineKind backend;
    bool enabled;
    bool painter;
  } cases[] = {
      {2, core::EngineKind::XBase, true, true},
      {0, core::EngineKind::XBase, false, true},
      {2, core::EngineKind::Oracle, false, false},
  };
  for (const auto& c : cases) {
    // Both settings come before Show, so each window is created and first painted under its own
    // case.
    core::SetCurrentEngineKind(c.backend);
    neighbours.steadyStateChoice = c.steadyStateChoice;
    // Opened by a paint too small to draw: a paint that draws a new
    // execution without a type disables every data command.
    TExecutionForm* form = Show(2000);
    EXPECT_EQ(form->EditSensitivitydata->isEnabled(), c.enabled) << c.steadyStateChoice;
    EXPECT_EQ(form->SensitivitySpeedButton->isEnabled(), c.enabled) << c.steadyStateChoice;
    EXPECT_EQ(form->Painter != nullptr, c.painter);
    EXPECT_FALSE(form->NotYetOpened);
    // Closes this case's window before the next Show, which gives `frame` a new value.
    frame->close();
    testing::SettleEvents();
  }
  // The engine kind is global and would carry over into later tests. The loop uses only EXPECT,
  // which doesn't leave the test, so this line is reached after a failed check too.
  core::SetCurrentEngineKind(core::EngineKind::XBase);
}

TEST_F(PaintCycle, SuspendedPaintDrawsNothingAndResumingDoesNotRepaint) {
  TExecutionForm* form = Show();
  platform::ui::DrawingRecorder recorder(form->DrawingArea->GetCanvas());
  form->DisablePaint();
  // Suspension isn't counted: after two calls to DisablePaint a single EnablePaint must turn
  // painting on again.
  form->DisablePaint();
  form->DrawingArea->Repaint();
  form->EnablePaint();
  testing::SettleEvents();
  EXPECT_TRUE(form->IsPaintEnabled());
  // Neither the Repaint made while suspended nor EnablePaint itself may draw. A caller that wants
  // the picture renewed has to ask for it, as the next line does.
  EXPECT_EQ(Paints(recorder), 0);
  form->DrawingArea->Repaint();
  EXPECT_GT(Paints(recorder), 0);
}

TEST_F(PaintCycle, MaximiseAndRestoreBringBackTheCompanionsThatWereShown) {
  TExecutionForm* form = Show();
  form->DirectlyBuriedSpeedButton->setChecked(true);
  form->SB_Kest->setEnabled(true);  // the report shown can be asked for again
  // Two companions, so that the check after the restore covers their order as well as their
  // presence.
  neighbours.companions.shown = {CompanionWindow::InstallationData, CompanionWindow::TransientResults};
  frame->showMaximized();
  testing::SettleEvents();
  EXPECT_TRUE(neighbours.companions.shown.isEmpty());
  frame->showNormal();
  testing::SettleEvents();
  EXPECT_EQ(neighbours.companions.shown,
            (QList<CompanionWindow>{CompanionWindow::InstallationData, CompanionWindow::TransientResults}));
  // Activating the window after the restore must not open the same companions a second time.
  form->FormActivate();
  EXPECT_EQ(neighbours.companions.shown.size(), 2);
}

// The window's record and state, without showing it.
class WindowState : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, so the neighbours and features
  // exist before the form opens. Moving `form` above them would break that.
  WindowState() : form(testing::OpenNewExecution()) {}
  TestNeighbours neighbours;
  RecordingFeatures features;
  std::unique_ptr<TExecutionForm> form;
};

// Lays the rows end to end and closes the table with a row whose first field is 0. Field f of row
// r is then at r * kCableFieldCount + f, which the test below uses to read the result.
QVariantList Cables(const QList<QVariantList>& rows) {
  QVariantList table;
  for (const QVariantList& row : rows) table += row;
  QVariantList end(kCableFieldCount);
  end[0] = 0;
  return table + end;
}

TEST_F(WindowState, ReferenceCircuitMovesToTheChosenCircuitAndKeepsTheWhatIfMark) {
  // In RefFrac 1.0 marks the reference, -1.0 a circuit that isn't, and 9.0 the what-if mark, which
  // must survive the move.
  form->GeneralData[general::CableTable] = Cables({CableRow(1, "A", "X1", 0, 1, 100, 1.0),
                                                   CableRow(2, "A", "X1", 1, 1, 100, -1.0),
                                                   CableRow(3, "A", "X1", 2, 1, 100, 9.0)});
  // The argument is zero-based: 1 picks the second row, whose circuit number is 2.
  form->SetReferenceCircuit(1);
  const QVariantList cables = form->GeneralData[general::CableTable].toList();
  EXPECT_EQ(cables[cable::RefFrac].toDouble(), -1.0);
  EXPECT_EQ(cables[kCableFieldCount + cable::RefFrac].toDouble(), 1.0);
  EXPECT_EQ(cables[2 * kCableFieldCount + cable::RefFrac].toDouble(), 9.0);
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(features.calls.contains("DrawCables"));

  form->Modified = false;
  // Choosing the circuit that is already the reference changes nothing, so the execution must stay
  // unmodified.
  form->SetReferenceCircuit(1);
  EXPECT_FALSE(form->IsModified());
}

TEST_F(WindowState, AChangeOfDataForgetsTheResultsAndALabelCommandKeepsThem) {
  // Puts the form in the state after a run, with each button and mark set opposite to what
  // SetModified should leave. A state that is merely left alone therefore can't pass for one that
  // was changed.
  const auto afterRun = [this](int parameterSet) {
    form->Modified = false;
    for (QToolButton* b : {form->SB_Kest, form->SB_Lorn, form->ExcelReportButton}) b->setEnabled(true);
    form->ResultSpeedButton->setEnabled(false);
    form->ResetButton->setEnabled(false);
    form->StatusSpeedButton->setEnabled(false);
    form->ViewLabelGridItem->setChecked(true);
    form->ParameterSetIndex = parameterSet;
    form->RunResults = {1.0};
  };
  afterRun(3);
  form->SetModified();
  EXPECT_TRUE(form->IsModified());
  for (QToolButton* b : {form->SB_Kest, form->SB_Lorn, form->ExcelReportButton})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(form->ViewLabelGridItem->isChecked());
  EXPECT_TRUE(form->ResultSpeedButton->isEnabled());
  EXPECT_TRUE(form->ResetButton->isEnabled());
  EXPECT_TRUE(form->StatusSpeedButton->isEnabled());
  // The chosen set 3 falls back to 0, while the -1 tried next has to stay -1.
  EXPECT_EQ(form->ParameterSetIndex, 0);
  EXPECT_TRUE(form->RunResults.isEmpty());

  afterRun(-1);
  form->SetModified();
  EXPECT_EQ(form->ParameterSetIndex, -1);

  afterRun(3);
  // Marks the execution as modified like SetModified, but the reports, the label grid and the run
  // results stay.
  form->SetModifiedKeepingResults();
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(form->SB_Kest->isEnabled());
  EXPECT_TRUE(form->ViewLabelGridItem->isChecked());
  EXPECT_EQ(form->RunResults.size(), 1);

  afterRun(3);
  // In view mode the reset is still offered but the status button stays off. The flag isn't
  // cleared again, so a case added after this block would also run in view mode.
  form->ViewMode = true;
  form->SetModified();
  EXPECT_TRUE(form->ResetButton->isEnabled());
  EXPECT_FALSE(form->StatusSpeedButton->isEnabled());
}

TEST_F(WindowState, AChangeOfDataClosesTheTransientResults) {
  neighbours.companions.shown = {CompanionWindow::TransientResults, CompanionWindow::InstallationData};
  form->SetModified();
  // Only the window with the outdated results closes; the installation data stays open.
  EXPECT_EQ(neighbours.companions.shown, QList<CompanionWindow>{CompanionWindow::InstallationData});
}

}  // namespace
}  // namespace velcor::execwindow
