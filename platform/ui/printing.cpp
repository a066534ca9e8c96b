#include "platform/ui/printing.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QWidget>

namespace platform::ui {
namespace {

std::function<bool(PrintDialogKind, QPrinter&)>& PrintDialogAnswerer() {
  static std::function<bool(PrintDialogKind, QPrinter&)> answerer;
  return answerer;
}

}  // namespace

QPrinter& SharedPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

bool RunPrintDialog(QWidget* parent, QPrinter& printer) {
  if (PrintDialogAnswerer()) return PrintDialogAnswerer()(PrintDialogKind::Print, printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool RunPageSetupDialog(QWidget* parent, QPrinter& printer) {
  if (PrintDialogAnswerer()) return PrintDialogAnswerer()(PrintDialogKind::PageSetup, printer);
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogAnswerer(std::function<bool(PrintDialogKind, QPrinter&)> answerer) {
  PrintDialogAnswerer() = std::move(answerer);
}

PrinterCanvas::PrinterCanvas(QPrinter& printer) : printer_(printer) {}

PrinterCanvas::~PrinterCanvas() {
  EndDoc();
}

bool PrinterCanvas::BeginDoc() {
  if (painter_) return false;
  painter_ = new QPainter;
  if (!painter_->begin(&printer_)) {
    delete painter_;
    painter_ = nullptr;
    return false;
  }
  MoveTo(0, 0);
  return true;
}

bool PrinterCanvas::NewPage() {
  if (!painter_) return false;
  MoveTo(0, 0);
  return printer_.newPage();
}

bool PrinterCanvas::EndDoc() {
  if (!painter_) return false;
  const bool ended = painter_->end();
  delete painter_;
  painter_ = nullptr;
  return ended;
}

int PrinterCanvas::PageWidth() const {
  return printer_.width();
}

int PrinterCanvas::PageHeight() const {
  return printer_.height();
}

QPainter* PrinterCanvas::BeginPaint() {
  return painter_;
}

void PrinterCanvas::EndPaint(QPainter*) {}

QPaintDevice* PrinterCanvas::MetricsDevice() const {
  return &printer_;
}

bool PrintWidgetScaledToPage(QWidget* widget, QPrinter& printer) {
  if (!widget || widget->size().isEmpty()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QSize scaled = widget->size().scaled(QSize(printer.width(), printer.height()), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Rendered straight onto a printer, Qt paints widgets into one raster of the page;
  // recorded as a picture first, their painting is played on the page as drawn.
  QPicture picture;
  widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  // Playing a picture already scales it from its resolution to the printer's.
  const double factor = double(scaled.width()) / widget->width() * picture.logicalDpiX() / printer.logicalDpiX();
  painter.scale(factor, factor);
  painter.drawPicture(0, 0, picture);
  return painter.end();
}

bool PrintImageScaledToPage(const QImage& image, QPrinter& printer) {
  if (image.isNull()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QSize page(printer.width(), printer.height());
  const QSize scaled = image.size().scaled(page, Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(QPoint(0, 0), scaled), image);
  return painter.end();
}

}  // namespace platform::ui
