// The cable design window's menu commands: view filters and Resynchronize,
// the title and components, print and clipboard, and the menu states.
#include <QApplication>
#include <QPainter>

#include "platform/ui/clipboard.h"
#include "platform/ui/message_service.h"
#include "platform/ui/printing.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/library_access.h"
#include "velcor/libraries/new_cable_form.h"

namespace velcor::libraries {
// The four views act like radio buttons. Unsaved edits are settled first, then the record lock is
// released, the check moves to the clicked item and the list is loaded for the new kind.
void TCableForm::ViewFilterClick(QAction* item, int kind) {
  const QList<QAction*> views = {ViewAllCables, ViewAllPipeType, ViewAllOnePhases, ViewAllThreePhases};
  // A checkable action toggles before this runs: the check it had is the opposite.
  const bool wasChecked = !item->isChecked();
  // A click on the view already in force would switch it off, so its check is put back and nothing
  // reloads.
  if (wasChecked) {
    item->setChecked(true);
    return;
  }
  // On Cancel only the clicked item needs unchecking: the other three have not been touched yet,
  // so the earlier view is still marked.
  if (SaveCableSpeedButton->isEnabled() && CablesCB->currentIndex() >= 0 &&
      AskSaveChanges(CablesCB->currentIndex()) == platform::ui::IdCancel) {
    item->setChecked(false);
    return;
  }
  core::UnlockRecord(CableLock);
  // This must run before ViewThroughFilter is unchecked below, or the navigator would not be told
  // of the new view.
  if (ViewThroughFilter->isChecked()) CableNeighbours().NavigatorViewClick(kind);
  for (QAction* view : views) view->setChecked(view == item);
  ViewThroughFilter->setChecked(false);
  ViewThroughFilter->setEnabled(false);
  if (!RefreshCableList()) {
    FillCableList(kind);
    SelectEntry(0);
    ReloadSelected();
  }
}

void TCableForm::SortByCableIdMenuItemClick() { SortCableList(SortByCableIdMenuItem); }
void TCableForm::SortByCableTitleMenuItemClick() { SortCableList(SortByCableTitleMenuItem); }

void TCableForm::SortCableList(QAction* chosen) {
  SortByCableIdMenuItem->setChecked(chosen == SortByCableIdMenuItem);
  SortByCableTitleMenuItem->setChecked(chosen == SortByCableTitleMenuItem);
  // The text is taken before FillCableList rebuilds the list, since an index could point at
  // another cable in the new order.
  const QString selected = CablesCB->currentText();
  FillCableList(ViewAllCables->isChecked() || IsNewWithoutTemplate() ? ViewAllKinds : CurrentViewKind());
  const int index = CablesCB->findText(selected);
  if (index < 0) return;
  // The same cable stays loaded, now at its place in the new order.
  SelectEntry(index);
  CablesCBTag = index;
}

void TCableForm::UnitSpeedButtonClick() {
  CableNeighbours().UnitPanelClick();
  UnitSpeedButton->setText(core::IsMetricUnits() ? QStringLiteral("I") : QStringLiteral("M"));
  update();
  FormPaint();
}

void TCableForm::ResynchronizeClick() {
  if (!EditCableMode) return;
  if (!RefreshCableList()) {
    ReloadSelected();
    CablesCB->update();
  }
}

void TCableForm::EditCableTitleClick() {
  TNewCableForm dialog(this);
  dialog.SetEditMode();
  dialog.SetCableId(Read(Painter.CableRecord, design::IdCab));
  // The id is shown but locked; this command changes only the title and the comments.
  dialog.IDCableEdit->setEnabled(false);
  dialog.SetCableTitle(Read(Painter.CableRecord, design::CabTitle));
  dialog.SetComments(Read(Painter.CableRecord, design::Comments));
  if (dialog.exec() != QDialog::Accepted) return;
  const QString title = dialog.GetCableTitle().trimmed();
  Write(Painter.CableRecord, design::CabTitle, title);
  FormHint = title;
  Write(Painter.CableRecord, design::Comments, dialog.GetComments());
  // CableRecord borrows the new comment just while ShowCableComment runs and then gets its old
  // contents back, so the edit itself lives only in Painter.CableRecord.
  const QVariantList shown = CableRecord;
  CableRecord[design::Comments] = Painter.CableRecord.value(design::Comments);
  ShowCableComment();
  CableRecord = shown;
  const int index = CablesCB->currentIndex();
  if (index >= 0) {
    const QSignalBlocker blocker(CablesCB);
    // An id stored as "  12" with the title "Feeder" becomes "(12) Feeder". The blocker keeps the
    // combo box from signalling this as a change of cable.
    CablesCB->setItemText(index,
                          QLatin1Char('(') + Read(Painter.CableRecord, design::IdCab).trimmed() + QStringLiteral(") ") + title);
  }
  if (IsCableModified()) SaveCableSpeedButton->setEnabled(true);
}

void TCableForm::EditCableComponentsClick() {
  OpenLayerEditor(QStringLiteral("COND"), QString());
  FormPaint();
}

// Dresses the window for printing by putting two labels in place of the controls. HidePrintHeader
// must follow and name the same five controls, or one would stay hidden.
void TCableForm::ShowPrintHeader() {
  CableHeaderLabel->setParent(this);
  CableHeaderLabel->move(6, 10);
  CableHeaderLabel->show();
  CableHeaderLabel->raise();
  CableTitleLabel->setText(core::StripItemNumber(CablesCB->currentText()));
  CableTitleLabel->adjustSize();
  // With the header at x = 6 and a width hint of 80, the title starts at 6 + 80 + 5 = 91.
  CableTitleLabel->move(CableHeaderLabel->x() + CableHeaderLabel->sizeHint().width() + 5, 10);
  CableTitleLabel->show();
  CableTitleLabel->raise();
  for (QWidget* w : QList<QWidget*>{CablesLabel, PrintSpeedButton, SaveCableSpeedButton, UnitSpeedButton, CablesCB})
    w->hide();
}

void TCableForm::HidePrintHeader() {
  CableHeaderLabel->hide();
  CableTitleLabel->hide();
  for (QWidget* w : QList<QWidget*>{CablesLabel, PrintSpeedButton, SaveCableSpeedButton, UnitSpeedButton, CablesCB})
    w->show();
}

void TCableForm::Print1Click() {
  if (!platform::ui::RunPrintDialog(this)) return;
  WaitCursor wait;
  // The ribbon's state is remembered so that a bar the user had switched off does not come back
  // after printing. The ribbon and header must change before grab() takes the window's image.
  const bool speedBar = RibbonPanel->isVisible();
  if (speedBar) RibbonPanel->hide();
  ShowPrintHeader();
  platform::ui::PrintImageScaledToPage(grab().toImage());
  HidePrintHeader();
  if (speedBar) RibbonPanel->show();
}

void TCableForm::PrintSetup1Click() { platform::ui::RunPageSetupDialog(this); }

void TCableForm::EditCopytoclipboardClick() {
  WaitCursor wait;
  // The picture area to the bottom of the window, stretched into a bitmap
  // of the client's size.
  const QImage window = grab().toImage();
  // In a window 600 high with the picture area at y = 40, the lower 560 rows are stretched over
  // all 600.
  const int top = PictureArea->y();
  QImage bitmap(width(), height(), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    // The inner block ends the painter before the bitmap goes to the clipboard.
    QPainter painter(&bitmap);
    painter.drawImage(QRect(0, 0, width(), height()), window, QRect(0, top, width(), height() - top));
  }
  platform::ui::CopyImageToClipboard(bitmap);
}

void TCableForm::ViewSpeedbarClick() {
  RibbonPanel->setVisible(ViewSpeedbar->isChecked());
  // LayoutPicture chooses scale and centre by whether the ribbon is hidden, so the picture has to
  // be drawn again.
  FormPaint();
}

void TCableForm::ViewDetailsClick() {
  if (ViewDetails->isChecked())
    Painter.ShowDetails(false);
  else
    Painter.HideDetails();
  FormPaint();
}

void TCableForm::FileMenuOpening() {
  CableNeighbours().ClearMessagePanel();
  if (ViewOnly) {
    Save1->setEnabled(false);
    SaveAs1->setEnabled(false);
    return;
  }
  Save1->setEnabled(SaveCableSpeedButton->isEnabled());
  SaveAs1->setEnabled(EditCableMode && !ExecutionMode);
}

void TCableForm::EditMenuOpening() {
  CableNeighbours().ClearMessagePanel();
  EditCableTitle->setEnabled(true);
  // Disabled in one case only: a new cable without a template whose CompleteCableButton is still
  // disabled.
  EditCableComponents->setEnabled(!(IsNewWithoutTemplate() && !CompleteCableButton->isEnabled()));
}

}  // namespace velcor::libraries
