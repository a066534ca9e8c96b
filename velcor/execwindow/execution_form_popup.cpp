// The drawing's pop-up menu: the cable commands, and the label commands
// that align the selected result labels or put every label back in its
// default place (they mark the execution modified and keep its results).
#include <QMenu>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

// Runs once the menu already holds its zoom entries, since constFirst needs at least one action to
// insert before. The cable commands land above that action and the Labels submenu is added at the
// end. PopupMenuPopup decides what is enabled.
void TExecutionForm::CreatePopupCommands() {
  QAction* first = DrawingPopup->actions().constFirst();
  // The action is taken by reference so the member pointer itself is filled. Inserting each item
  // before the same anchor leaves them in call order, with the separator last, directly above the
  // old first entry.
  const auto item = [this, first](QAction*& action, const char* name, const QString& text) {
    action = new QAction(text, DrawingPopup);
    action->setObjectName(QString::fromLatin1(name));
    DrawingPopup->insertAction(first, action);
  };
  item(PopupAssignLoadToCable, "PopupAssignLoadToCable", QStringLiteral("Assign &Load to Cable"));
  item(PopupInstallationdata, "PopupInstallationdata", QStringLiteral("Edit Cable &Installation data..."));
  item(PopupSpecificInstallationdata, "PopupSpecificInstallationdata",
       QStringLiteral("Edit Cable &Specific Installation data..."));
  DrawingPopup->insertSeparator(first);
  connect(PopupAssignLoadToCable, &QAction::triggered, this, &TExecutionForm::PopupAssignLoadToCableClick);
  connect(PopupInstallationdata, &QAction::triggered, this, &TExecutionForm::PopupInstallationdataClick);
  connect(PopupSpecificInstallationdata, &QAction::triggered, this,
          &TExecutionForm::PopupSpecificInstallationdataClick);

  DrawingPopup->addSeparator();
  PopupLabels = DrawingPopup->addMenu(QStringLiteral("Labels"));
  PopupLabels->setObjectName(QStringLiteral("PopupLabels"));
  const char* names[] = {"AlignmentOnLeftMenuItem", "AlignmentOnRightMenuItem", "ALignmentOnTopMenuItem",
                         "AlignmentAtBottomMenuItem"};
  const QString texts[] = {QStringLiteral("Alignment on left"), QStringLiteral("Alignment on right"),
                           QStringLiteral("Alignment on top"), QStringLiteral("Alignment at bottom")};
  // The index is both the position in the two arrays and the mode given to AlignSelectedLabels,
  // which treats 0 and 1 as horizontal and 2 and 3 as vertical. Reordering the arrays would
  // therefore change what the entries do.
  for (int mode = 0; mode < 4; ++mode) {
    QAction* align = PopupLabels->addAction(texts[mode]);
    align->setObjectName(QString::fromLatin1(names[mode]));
    connect(align, &QAction::triggered, this, [this, mode] { AlignSelectedLabels(mode); });
    PopupAlignments.append(align);
  }
  PopupLabels->addSeparator();
  LabelResetToDefaultPosMenuItem = PopupLabels->addAction(QStringLiteral("Reset to default positions"));
  LabelResetToDefaultPosMenuItem->setObjectName(QStringLiteral("LabelResetToDefaultPosMenuItem"));
  connect(LabelResetToDefaultPosMenuItem, &QAction::triggered, this,
          &TExecutionForm::LabelResetToDefaultPosMenuItemClick);
  // Enabled states are worked out at each opening, because they depend on the selection and on
  // what lies under the pointer at that moment.
  connect(DrawingPopup, &QMenu::aboutToShow, this, &TExecutionForm::PopupMenuPopup);
}

void TExecutionForm::PopupMenuPopup() {
  // The pixels saved under a drag feedback go back first.
  if (!DragBackground.isNull() && FeedbackX != -1) {
    // The same offset must apply here as when the pixels were saved: feedback at 100, 80 is
    // restored with its corner at 70, 60. Dropping the image afterwards keeps a later opening from
    // pasting it again.
    DrawingArea->GetCanvas().CopyIn(FeedbackX - 30, FeedbackY - 20, DragBackground);
    DragBackground = QImage();
  }
  QAction* zoomIn = PopupZoomBy.constFirst()->parent() ? qobject_cast<QMenu*>(PopupZoomBy.constFirst()->parent())->menuAction()
                                                       : nullptr;
  const QList<QAction*> cableItems = {PopupAssignLoadToCable, PopupInstallationdata, PopupSpecificInstallationdata,
                                      PopupZoomOut, zoomIn, PopupLabels->menuAction()};
  // The alignment and reset entries need no handling here, because disabling the Labels submenu
  // entry already puts them out of reach.
  if (CableCount() == 0 || IsPermuteMode()) {
    for (QAction* a : cableItems)
      if (a) a->setEnabled(false);
    return;
  }
  PopupAssignLoadToCable->setEnabled(TransientAnalysis->isChecked() &&
                                     Read(GeneralData, general::TransientOption) > 0);
  // Either a selection or a cable under the pointer is enough, since PopupInstallationdataClick
  // can select the pointed cable itself.
  const bool cable = SelectedCableCount() > 0 || CableUnderPointer > 0;
  PopupInstallationdata->setEnabled(cable);
  PopupSpecificInstallationdata->setEnabled(cable);
  PopupZoomOut->setEnabled(true);
  if (zoomIn) zoomIn->setEnabled(true);
  PopupLabels->menuAction()->setEnabled(SB_Kest->isEnabled());
  bool labelChosen = false;
  // Alignment takes the label under the pointer as its model, so that label must exist and be
  // chosen itself. LabelUnderPointer counts from 1: label 3 belongs to the record starting at 2 *
  // kCableFieldCount.
  if (LabelUnderPointer > 0) {
    const QVariantList label = execution::CableFieldAt(execution::CableTableOf(GeneralData),
                                                       (LabelUnderPointer - 1) * kCableFieldCount, cable::Label)
                                   .toList();
    labelChosen = core::ItemAsInteger(label.value(label::Chosen)) == 1;
  }
  for (QAction* align : PopupAlignments) align->setEnabled(labelChosen);
  LabelResetToDefaultPosMenuItem->setEnabled(true);
}

// Edits the cable under the pointer if there is one, otherwise the current selection. The command
// works on selected cables, so the pointed cable is made the sole selection for its duration and
// the earlier marks are put back afterwards. With marks 1, 0, 1 and cable 2 pointed at, the
// command sees 0, 1, 0 and the table ends at 1, 0, 1.
void TExecutionForm::PopupInstallationdataClick() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  companions.ShowCompanion(*this, CompanionWindow::InstallationData);
  QList<int> marks;
  const int pointed = CableUnderPointer;
  if (pointed > 0) {
    const QVariantList cables = execution::CableTableOf(GeneralData);
    for (const int offset : execution::CableOffsets(cables))
      marks.append(core::ItemAsInteger(execution::CableFieldAt(cables, offset, cable::Selected)));
    DeselectAllCables(false);
    SelectCable(pointed - 1);
  }
  companions.RunInstallationDataCommand(*this, InstallationDataCommand::EditSelectedCables);
  if (pointed > 0) {
    // The table is read afresh because the command may have changed it; writing back a copy taken
    // earlier would lose those edits. The loop stops at the shorter of the two lists, in case the
    // number of cables differs.
    QVariantList cables = execution::CableTableOf(GeneralData);
    const QList<int> offsets = execution::CableOffsets(cables);
    for (int i = 0; i < offsets.size() && i < marks.size(); ++i)
      Write(cables, cable::At(offsets.at(i), cable::Selected), marks.at(i));
    GeneralData[general::CableTable] = cables;
    companions.RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  }
}

void TExecutionForm::PopupSpecificInstallationdataClick() { SpecificSpeedButtonClick(PopupSpecificInstallationdata); }

// Works on the selection as it stands; a cable under the pointer does not replace it here.
void TExecutionForm::PopupAssignLoadToCableClick() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  companions.ShowCompanion(*this, CompanionWindow::InstallationData);
  companions.RunInstallationDataCommand(*this, InstallationDataCommand::AssignLoadToSelectedCables);
}

// Copies one coordinate and its alignment value from the label under the pointer to the other
// chosen labels. The mode picks just the axis: 0 and 1 copy X and AlignHor, 2 and 3 copy Y and
// AlignVer.
void TExecutionForm::AlignSelectedLabels(int mode) {
  if (LabelUnderPointer <= 0) return;
  QVariantList cables = execution::CableTableOf(GeneralData);
  const int reference = (LabelUnderPointer - 1) * kCableFieldCount;
  const QVariantList model = Read(cables, cable::At(reference, cable::Label));
  const bool horizontal = mode <= 1;
  const RealItem place = horizontal ? label::X : label::Y;
  const IntegerItem alignment = horizontal ? label::AlignHor : label::AlignVer;
  bool changed = false;
  for (const int offset : execution::CableOffsets(cables)) {
    if (offset == reference) continue;
    QVariantList other = Read(cables, cable::At(offset, cable::Label));
    if (core::ItemAsInteger(other.value(label::Chosen)) != 1) continue;
    // A label list may be shorter than the full layout, and indexing past its end is invalid, so
    // it is padded before the two assignments.
    if (other.size() < kCableLabelSize) other.resize(kCableLabelSize);
    other[place] = model.value(place);
    other[alignment] = model.value(alignment);
    // The label was edited as a copy, so it has to go back into the table, and the table in turn
    // into GeneralData after the loop.
    Write(cables, cable::At(offset, cable::Label), other);
    changed = true;
  }
  SetModifiedKeepingResults();
  if (!changed) return;
  GeneralData[general::CableTable] = cables;
  DrawingArea->Invalidate();
}

void TExecutionForm::LabelResetToDefaultPosMenuItemClick() {
  if (platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Confirmation, platform::ui::MessageButtons::YesNo,
                                        1450) != platform::ui::IdYes)
    return;
  SendLabelsToDefaultPlaces();
  if (Painter) Painter->SetAllLabels(true);
  SetModifiedKeepingResults();
  DrawingArea->Invalidate();
}

// Changes just the table passed in; the caller must store it in GeneralData. Besides the position,
// it clears the drawn lengths, alignments and line connections, so nothing from the earlier
// placement remains.
void TExecutionForm::SendLabelToDefaultPlace(QVariantList& table, int offset) {
  QVariantList label = Read(table, cable::At(offset, cable::Label));
  if (label.size() < kCableLabelSize) label.resize(kCableLabelSize);
  Write(label, label::X, -1.0);
  Write(label, label::Y, -1.0);
  Write(label, label::DrawnX, kLabelLengthNotSet);
  Write(label, label::DrawnY, kLabelLengthNotSet);
  for (const IntegerItem item : {label::AlignHor, label::AlignVer, label::ConnectedLine, label::UsedConnection})
    Write(label, item, 0);
  Write(table, cable::At(offset, cable::Label), label);
}

// Covers every cable, whether or not its label is chosen, and stores the table once at the end.
void TExecutionForm::SendLabelsToDefaultPlaces() {
  QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int offset : execution::CableOffsets(cables)) SendLabelToDefaultPlace(cables, offset);
  GeneralData[general::CableTable] = cables;
}

}  // namespace velcor::execwindow
