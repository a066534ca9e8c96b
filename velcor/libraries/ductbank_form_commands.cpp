// The duct-bank design window's commands: print and clipboard, the unit
// switch and the menu states.
#include <QApplication>
#include <QPainter>

#include "platform/ui/clipboard.h"
#include "platform/ui/printing.h"
#include "velcor/core/units.h"
#include "velcor/libraries/ductbank_form.h"
#include "velcor/libraries/ductbank_form_neighbours.h"
#include "velcor/libraries/library_access.h"

namespace velcor::libraries {
void TDuctbankForm::Print1Click() {
  if (!platform::ui::RunPrintDialog(this)) return;
  WaitCursor wait;
  const QList<QWidget*> bar = {ListLabel, PrintSpeedButton, SaveDuctbankSpeedButton, UnitSpeedButton, DuctbanksCB};
  for (QWidget* w : bar) w->hide();
  DuctbankHeaderLabel->setParent(ToolBar);
  DuctbankHeaderLabel->move(6, 10);
  DuctbankHeaderLabel->show();
  DuctbankTitleLabel->setParent(ToolBar);
  DuctbankTitleLabel->setText(DuctbanksCB->currentText());
  DuctbankTitleLabel->adjustSize();
  DuctbankTitleLabel->move(DuctbankHeaderLabel->x() + DuctbankHeaderLabel->sizeHint().width() + 5, 10);
  DuctbankTitleLabel->show();
  platform::ui::PrintImageScaledToPage(grab().toImage());
  DuctbankHeaderLabel->hide();
  DuctbankTitleLabel->hide();
  for (QWidget* w : bar) w->show();
}

void TDuctbankForm::PrintSetup1Click() { platform::ui::RunPageSetupDialog(this); }

void TDuctbankForm::EditCopytoclipboardClick() {
  WaitCursor wait;
  // Below the tool bar, stretched into a bitmap of the client's size.
  const QImage window = grab().toImage();
  const int top = DrawingArea->y() + 1;
  QImage bitmap(width(), height(), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    QPainter painter(&bitmap);
    painter.drawImage(QRect(0, 0, width(), height()), window, QRect(1, top, width() - 1, height() - top));
  }
  platform::ui::CopyImageToClipboard(bitmap);
}

void TDuctbankForm::UnitSpeedButtonClick() {
  DuctbankNeighbours().UnitPanelClick();
  UnitSpeedButton->setText(core::IsMetricUnits() ? QStringLiteral("M") : QStringLiteral("I"));
  Painter.SetDefaultAxes();
  DrawingArea->Repaint();
}

void TDuctbankForm::File1Click() {
  DuctbankNeighbours().EnableHintDisplay();
  DuctbankNeighbours().ClearMessagePanel();
  if (ViewOnly) {
    Save1->setEnabled(false);
    SaveAs1->setEnabled(false);
    return;
  }
  Save1->setEnabled(SaveDuctbankSpeedButton->isEnabled());
  SaveAs1->setEnabled(EditDuctbankMode);
}

void TDuctbankForm::Edit1Click() {
  DuctbankNeighbours().EnableHintDisplay();
  DuctbankNeighbours().ClearMessagePanel();
}

}  // namespace velcor::libraries
