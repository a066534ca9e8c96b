#pragma once
// Printing through QPrinter: the program's one printer with its settings,
// the print and page set-up dialogs, a canvas over the printed pages and a
// window's image scaled to a page.

#include <functional>

#include <QImage>
#include <QPrinter>

#include "platform/ui/paint_surface.h"

class QWidget;

namespace platform::ui {

// The printer every print uses; the dialogs change its settings for the run.
QPrinter& SharedPrinter();

enum class PrintDialogKind { Print, PageSetup };

// Run a dialog on `printer`; true when the user confirmed it.
bool RunPrintDialog(QWidget* parent, QPrinter& printer = SharedPrinter());
bool RunPageSetupDialog(QWidget* parent, QPrinter& printer = SharedPrinter());

// Tests answer the dialogs instead of the user (an empty function restores
// the real dialogs); the answerer may change the printer, as a user would.
void SetPrintDialogAnswerer(std::function<bool(PrintDialogKind, QPrinter&)> answerer);

// A document being printed: draw on the page with the canvas operations,
// NewPage between pages. Sizes are in printer pixels.
class PrinterCanvas : public PaintSurface {
 public:
  explicit PrinterCanvas(QPrinter& printer = SharedPrinter());
  ~PrinterCanvas() override;

  bool BeginDoc();
  bool NewPage();
  bool EndDoc();
  bool Printing() const { return painter_ != nullptr; }
  int PageWidth() const;
  int PageHeight() const;

 protected:
  QPainter* BeginPaint() override;
  void EndPaint(QPainter* painter) override;
  QPaintDevice* MetricsDevice() const override;

 private:
  QPrinter& printer_;
  QPainter* painter_ = nullptr;
};

// Prints `image` as one page, scaled to fit the page and undistorted, from
// the page's top-left corner.
bool PrintImageScaledToPage(const QImage& image, QPrinter& printer = SharedPrinter());
// Prints `widget` with its children as one page, scaled to fit the page and
// undistorted, from the page's top-left corner. The widgets paint on the
// printer itself, so their texts and lines stay vectors; what they paint as
// an image stays an image.
bool PrintWidgetScaledToPage(QWidget* widget, QPrinter& printer = SharedPrinter());

}  // namespace platform::ui
