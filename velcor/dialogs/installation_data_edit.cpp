// The installation data window's edit of the selected cables through the
// cable library placement dialog: what refuses the edit, how the selection
// primes the dialog, and the windows' arrangement while it is open.
#include <QMdiSubWindow>

#include "platform/ui/message_service.h"
#include "platform/ui/window_rules.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/cable_library_neighbours.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

// The result is false on purpose: PreparePlacementForEdit can show its message and give up in one
// return statement. EditSelectedCables returns nothing, so it ignores the value and leaves with a
// return of its own.
bool Refuse(MessageKind kind, const QString& text) {
  platform::ui::ShowMessageText(kind, MessageButtons::Ok, text);
  return false;
}

// The execution window as the main window places it: its MDI frame when it has one.
QWidget& FrameOf(execwindow::TExecutionForm& window) {
  // The cast yields null both for a window without a parent and for a parent of another type; in
  // either case the window itself is what gets moved and resized.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget())) return *frame;
  return window;
}

// The horizontal distance between two selected cables of a group that lie at the same depth.
double TrefoilDuctSpacing(const QVariantList& table) {
  // Returns at the first pair whose YL values are exactly equal. With cables selected at (1.2,
  // 2.7), (1.0, 3.0) and (1.4, 3.0), the first and second differ in depth, the first and third
  // too, and the last pair gives |1.0 - 1.4| = 0.4. Fewer than two selected cables, or no two at
  // one depth, give 0.
  QList<int> selected;
  for (const int offset : execution::CableOffsets(table))
    if (core::ItemAsInteger(table.value(offset + cable::Selected)) != 0) selected.append(offset);
  for (int i = 0; i < selected.size(); ++i)
    for (int j = i + 1; j < selected.size(); ++j)
      if (core::ItemAsFloat(table.value(selected[i] + cable::YL)) == core::ItemAsFloat(table.value(selected[j] + cable::YL)))
        return std::abs(core::ItemAsFloat(table.value(selected[i] + cable::XL)) -
                        core::ItemAsFloat(table.value(selected[j] + cable::XL)));
  return 0.0;
}

}  // namespace

void TInstallationDataForm::EditSelectedCables(TCableLibraryForm& dialog) {
  const int focused = FocusedRow();
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  // The letter comes from the focused line, which need not be the only selected one. Without a
  // focused line it stays empty, matches none of the letters tested below, and the edit takes the
  // path of ordinary cables.
  const QString layout =
      focused >= 0 ? core::ItemAsText(table.value(focused * kCableFieldCount + cable::Layout)) : QString();
  const bool multiple = Window.IsMultipleDuctbankButtonDown();
  if (multiple) {
    // These three tests see the layers as they are marked before the selection is carried over to
    // them, so they come ahead of SelectLayersOfSelectedCables. Once they pass, exactly one layer
    // is marked.
    if (Window.GetLayerCount() == 0 || Window.NamedLayerCount() == 0) {
      Refuse(MessageKind::Warning, QStringLiteral("Warning! Cannot continue the installation of cable(s) if no "
                                                  "ductbank/backfill has been created and installed first."));
      return;
    }
    if (Window.MarkedLayerCount() == 0) {
      Refuse(MessageKind::Warning, QStringLiteral("Warning! Cannot continue the installation of cable(s) if no "
                                                  "ductbank/backfill selected."));
      return;
    }
    if (Window.MarkedLayerCount() > 1) {
      Refuse(MessageKind::Warning,
             QStringLiteral("Warning! Cannot continue the installation of cable(s) if many ductbanks/backfills are "
                            "selected at the same time. Select only one ductbank/backfill please..."));
      return;
    }
  }
  // Selected cables that already lie in a layer replace the marks with their own layers; cables
  // with layer index -1 leave the marks alone. The layer examined below is the first one marked
  // after this step, so moving the call would check a different layer.
  SelectLayersOfSelectedCables();
  const bool pipeLayout = layout == QLatin1String("c") || layout == QLatin1String("p");
  if (multiple) {
    const QVariantList layers = execution::LayerTableOf(Window.GeneralData);
    const int layer = Window.FirstMarkedLayerIndex();
    const QString name = core::ItemAsText(execution::LayerItemAt(layers, layer, layer::Name));
    const int type = core::ItemAsInteger(execution::LayerItemAt(layers, layer, layer::Type));
    if (name == QLatin1String("<none>")) {
      Refuse(MessageKind::Warning, QStringLiteral("Warning! Cannot continue the installation of cable(s) if the "
                                                  "current ductbank/backfill selected is not installed."));
      return;
    }
    // Cables already in the layer occupy their ducts and need no new one. With 5 cables selected,
    // 2 of them in this layer, 3 remain to be placed: 2 free ducts refuse the edit, 3 let it go
    // on.
    const int toPlace = Window.SelectedCableCount() - Window.LayerSelectedCableCount(layer);
    if (type == layer::StandardDuctbank && !name.trimmed().isEmpty() && Window.FreeDuctCountOfLayer(layer) < toPlace) {
      Refuse(MessageKind::Warning,
             QStringLiteral("Warning! Cannot continue the installation because number of cables to installed\nexceed "
                            "the number of free holes for the current standard ductbank selected."));
      return;
    }
    if (pipeLayout && type != layer::Backfill) {
      Refuse(MessageKind::Warning, QStringLiteral("Error! Cannot install pipe type cable into ductbank. Pipe type "
                                                  "cable can be install into backfill only."));
      return;
    }
    // Only the standard ductbank refuses trefoil ducts; the pipe letters "c" and "p" are refused
    // by every layer type except backfill.
    if (layout == QLatin1String("d") && type == layer::StandardDuctbank) {
      Refuse(MessageKind::Warning,
             QStringLiteral("Error! Cannot install cables having ducts in trefoil into ductbank.\nCables having ducts "
                            "in trefoil can be install only into backfill or non-standard ductbank."));
      return;
    }
  }
  if (layout != QLatin1String("d")) {
    OpenPlacementDialogForEdit(dialog, pipeLayout, layout);
    return;
  }
  // Up to three selected cables go on, as a trefoil group has three ducts. From four on, the
  // selection would reach beyond one group, and it is refused before anything is written to the
  // record.
  if (Window.SelectedCableCount() >= 4) {
    Refuse(MessageKind::Warning,
           QStringLiteral("Error! Too many cables selected for editing. Select one or a group of cables "
                          "corresponding\nto the same ducts in trefoil configuration to edit please..."));
    return;
  }
  // The loop stops at the first selected cable whose own letter is "d", because its condition also
  // tests `first`. If the selection holds no such cable, `first` stays -1 and no group is
  // selected.
  int first = -1;
  const QList<int> offsets = execution::CableOffsets(table);
  for (int row = 0; row < offsets.size() && first < 0; ++row)
    if (core::ItemAsInteger(table.value(offsets[row] + cable::Selected)) != 0 &&
        execution::CableLayoutAt(table, offsets[row]) == QLatin1String("d"))
      first = row;
  if (first >= 0) CableLibraryNeighboursService()->SelectTrefoilDuctGroup(Window, first);
  // The table is read again instead of using `table`, which was copied before the group was
  // selected and would still hold the earlier selection.
  Write(Window.GeneralData, general::DistX, TrefoilDuctSpacing(execution::CableTableOf(Window.GeneralData)));
  FillCableList(false);
  OpenPlacementDialogForEdit(dialog, pipeLayout, layout);
}

// Returns true only when the dialog was accepted. The zoom is put back on both ways out, and the
// frame's place and width after the dialog closes.
bool TInstallationDataForm::OpenPlacementDialogForEdit(TCableLibraryForm& dialog, bool pipeType,
                                                       const QString& layout) {
  // The tag is saved before the click, whose handler may change it. A value of 1 means that
  // nothing is switched here, so restoreZoom has nothing to undo either.
  const int zoom = Window.ZoomTag;
  if (zoom != 1) Window.ZoomSpeedButtonClick(Window.ZoomSpeedButton);
  const auto restoreZoom = [this, zoom] {
    if (zoom == 1) return;
    Window.ZoomTag = zoom;
    Window.ZoomSpeedButtonClick(nullptr);
  };
  dialog.SetExecutionWindow(&Window);
  // On refusal no window has been moved yet, so the zoom is all there is to restore.
  if (!PreparePlacementForEdit(dialog, layout)) {
    restoreZoom();
    return false;
  }
  switch (GetSelectionMode()) {
    case SelectionMode::X: dialog.SetXSelection(); break;
    case SelectionMode::Y: dialog.SetYSelection(); break;
    default: dialog.SetNormalSelection(); break;
  }
  QWidget& frame = FrameOf(Window);
  // Only the left edge and the width are changed for the dialog, so only these are kept; the
  // vertical place and height are read afresh when the frame is put back.
  const int left = frame.x();
  const int width = frame.width();
  CableLibraryNeighbours& outside = *CableLibraryNeighboursService();
  const int client = outside.MainClientWidth();
  // In this window's place, at its own width whatever state an earlier
  // showing left (maximised, widened by hand): the drawing beside it shows
  // the cables move.
  const int dialogWidth = platform::ui::SideWindowFrameWidth(dialog, client);
  const QRect here = frameGeometry();
  const bool onLeft = outside.IsInstallationDataOnLeft(Window);
  // QRect::right() is the last pixel inside, hence the + 1. For a window at x = 1000 and 358 wide,
  // right() is 1357; a dialog 400 wide starts at 1357 + 1 - 400 = 958, and both end at the same
  // pixel.
  const int dialogLeft = onLeft ? here.left() : here.right() + 1 - dialogWidth;
  platform::ui::PlaceWindowFrameOnceFramed(dialog, QRect(dialogLeft, here.top(), dialogWidth, here.height()));
  // The drawing gets the rest of the client width. With a client of 1600 and a dialog of 400, a
  // dialog on the left puts the frame at x = 399 with width 1180; on the right the frame keeps its
  // x and becomes 1200 wide.
  if (onLeft)
    frame.setGeometry(dialogWidth - 1, frame.y(), client - dialogWidth - 20, frame.height());
  else
    frame.setGeometry(frame.x(), frame.y(), client - dialogWidth, frame.height());
  if (pipeType) dialog.MarkPipeTypeEdit();
  else dialog.UnmarkPipeTypeEdit();
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // After a cancelled dialog the lines stay as they are. After an accepted one they are built
  // anew, since cables may have changed in number, layout and selection.
  if (accepted) {
    Window.CheckSteadyStateMode();
    RefreshLayoutSymbols = true;
    FillCableList(true);
  }
  outside.ShowPanelMessage(QString());
  frame.setGeometry(left, frame.y(), width, frame.height());
  restoreZoom();
  ListBox->setFocus();
  return accepted;
}

// Counts the selected cables by layout letter, refuses mixtures, then fills the dialog from the
// last selected cable. The refusals come before the first dialog setter, so a false result leaves
// the dialog's fields untouched.
bool TInstallationDataForm::PreparePlacementForEdit(TCableLibraryForm& dialog, const QString& layout) {
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  QStringList ids, feeders;
  int threeCore = 0, trefoil = 0, other = 0, trefoilDucts = 0;
  bool singleOrPipe = false, threePhase = false;
  int last = -1;
  for (const int offset : execution::CableOffsets(table)) {
    if (core::ItemAsInteger(table.value(offset + cable::Selected)) == 0) continue;
    ids.append(core::ItemAsText(table.value(offset + cable::IdCab)));
    feeders.append(core::ItemAsText(table.value(offset + cable::FeederId)));
    const QString letter = execution::CableLayoutAt(table, offset);
    if (letter == QLatin1String("3")) {
      ++threeCore;
    } else if (letter == QLatin1String("t")) {
      ++trefoil;
    } else {
      // `other` takes every letter except "3" and "t", trefoil ducts included; `trefoilDucts` is
      // therefore a part of `other` and is left out of the sum below.
      ++other;
      if (letter == QLatin1String("d")) ++trefoilDucts;
      else singleOrPipe = true;
      if (!threePhase)
        threePhase = Window.IsPlainThreePhaseCircuit(core::ItemAsInteger(table.value(offset + cable::Circuit)));
    }
    last = offset;
  }
  // Besides an empty selection this covers the calls to first() further down, which need at least
  // one entry in each list.
  if (last < 0) return false;
  const int selected = threeCore + trefoil + other;
  if (selected > 3 && layout == QLatin1String("d") && trefoilDucts == selected)
    return Refuse(MessageKind::Error,
                  QStringLiteral("Cannot installed more than one ducts in trefoil configuration at the same time!"));
  if (trefoilDucts > 0 && (singleOrPipe || threeCore > 0 || trefoil > 0))
    return Refuse(MessageKind::Error,
                  QStringLiteral("Cannot installed a cable for different cable layout at the same time!"));
  // Past this test exactly one of the three counters is above zero, which is what makes the sum
  // `other + trefoil` and the test for `several` below valid.
  if ((other > 0 && (threeCore > 0 || trefoil > 0)) || (threeCore > 0 && trefoil > 0))
    return Refuse(MessageKind::Error, QStringLiteral("The same cable cannot be used for different layouts!"));

  // A value goes to the dialog only when all selected cables share it. For ids A, A, B the first
  // occurs 2 times among 3, so the common id is left empty.
  const QString commonId = ids.count(ids.first()) == ids.size() ? ids.first() : QString();
  const QString commonFeeder = feeders.count(feeders.first()) == feeders.size() ? feeders.first() : QString();
  dialog.SetCommonCableId(commonId);
  dialog.SetThreePhaseCircuit(threePhase);
  if (threeCore > 0) {
    dialog.SetThreeCoreMode();
    dialog.SetCableCount(threeCore);
  } else {
    dialog.SetSingleCoreMode();
    dialog.SetCableCount(other + trefoil);
  }
  const auto item = [&table, last](int field) { return table.value(last + field); };
  // Two counters are zero, so the comparisons with 1 really test the third. Three single cables
  // give `other` = 3 and the page for many; one cable gives 1 and the page for one. Three trefoil
  // ducts also use the page for one, because they are placed together by their centre.
  const bool several = other != 1 && threeCore != 1 && trefoil != 1 && layout != QLatin1String("d");
  if (several) {
    dialog.SetPage(TCableLibraryForm::ManyCablesPage);
    switch (GetSelectionMode()) {
      case SelectionMode::X: dialog.SetPosition(core::ItemAsFloat(item(cable::XL)), 0); break;
      case SelectionMode::Y: dialog.SetPosition(0, core::ItemAsFloat(item(cable::YL))); break;
      default: dialog.SetPosition(0, 0); break;
    }
    dialog.SetFeederId(commonFeeder);
    dialog.ShowTrefoilDuctControls(false);
  } else {
    dialog.SetPage(TCableLibraryForm::OneCablePage);
    dialog.SetPhaseId(core::ItemAsText(item(cable::PhaseId)));
    // Decided by the last selected cable, whose values fill this page, and not by `layout`, which
    // belongs to the focused line.
    const bool ducts = execution::CableLayoutAt(table, last) == QLatin1String("d");
    if (ducts) {
      dialog.SetPosition(core::ItemAsFloat(item(cable::XTrefoilCentre)), core::ItemAsFloat(item(cable::YTrefoilCentre)));
      // Without an entry for the common id both diameters become 0 and the painter gets an empty
      // id. They are written to the painter and to the record alike, so that neither keeps the
      // values of an earlier edit.
      const int entry = Window.FindSpecificData(commonId);
      const QVariantList data = entry >= 0 ? Window.SpecificData.value(entry).toList() : QVariantList();
      const double inside = entry >= 0 ? Read(data, specific::DuctInsideDiameter) : 0.0;
      const double outside = entry >= 0 ? Read(data, specific::DuctOutsideDiameter) : 0.0;
      if (Window.Painter) {
        Window.Painter->SetPlacementCableId(entry >= 0 ? commonId : QString());
        Window.Painter->SetPlacementDuctInsideDiameter(inside);
        Window.Painter->SetPlacementDuctOutsideDiameter(outside);
      }
      Write(Window.GeneralData, general::DuctInsideDiameter, inside);
      Write(Window.GeneralData, general::DuctOutsideDiameter, outside);
    } else {
      dialog.SetPosition(core::ItemAsFloat(item(cable::XL)), core::ItemAsFloat(item(cable::YL)));
    }
    dialog.SetConductorTemperature(core::ItemAsFloat(item(cable::RefFrac)) == kReferenceOfWhatIfCopy,
                                   core::ItemAsFloat(item(cable::AmpTemp)));
    dialog.SetLoadFactor(core::ItemAsFloat(item(cable::LoadFactor)));
    dialog.SetFeederId(commonFeeder);
    dialog.ShowTrefoilDuctControls(ducts);
  }
  dialog.SetLayout(core::ItemAsText(item(cable::Layout)));
  dialog.SetCablesPerDuct(core::ItemAsInteger(item(cable::CablesPerPhase)));
  return true;
}

}  // namespace velcor::dialogs
