// The report window's print and copy buttons: report texts page by page on
// the printer, the graph as the window's image; the clipboard takes the text
// or the picture shown.
#include <QtCore/QScopeGuard>

#include "platform/ui/clipboard.h"
#include "platform/ui/printing.h"
#include "velcor/loads/transient_form.h"

namespace velcor::loads {

void TTransientForm::PrintReportText(const QStringList& lines, bool steadyState, platform::ui::PrinterCanvas& printer) {
  if (!printer.BeginDoc()) return;
  printer.Font().name = QStringLiteral("Courier");
  printer.Font().size = 10;
  const int height = std::max(1, printer.TextHeight(QStringLiteral("X")));
  int line = 1;
  if (steadyState) {
    // The report marks each of its pages with a line "1".
    for (const QString& text : lines) {
      if (text == QLatin1String("1")) {
        printer.NewPage();
        line = 1;
        continue;
      }
      printer.TextOut(0, line * height, text);
      ++line;
    }
  } else {
    for (qsizetype next = 0; next < lines.size();) {
      // At least one line a page, however tall the font.
      do {
        printer.TextOut(0, line * height, lines.at(next++));
        ++line;
      } while (next < lines.size() && (line + 1) * height <= printer.PageHeight());
      if (next < lines.size()) {
        printer.NewPage();
        line = 1;
      }
    }
  }
  printer.EndDoc();
}

void TTransientForm::SpeedButton1Click() {
  if (!host_ || !platform::ui::RunPrintDialog(this)) return;
  ReportCreatedLabel->hide();
  const auto restore = qScopeGuard([this] { ReportCreatedLabel->show(); });
  const bool steadyState = host_->ReportModes().SteadyStateReportMode;
  if (steadyState || host_->ReportModes().TransientTextMode) {
    platform::ui::PrinterCanvas printer;
    PrintReportText(Memo1->toPlainText().split(u'\n'), steadyState, printer);
  } else {
    PrintGraph();
  }
}

void TTransientForm::PrintGraph() {
  PrintingGraph = true;
  QList<QWidget*> hidden;
  for (QWidget* w : std::initializer_list<QWidget*>{LoadCurveSpeedButton, ReportButton, SpeedButton1, SB_CopyToClip,
                                                    HeadingLabel1, HeadingLabel2, ListBox1}) {
    if (!w->isHidden()) hidden << w;
    w->hide();
  }
  Label1->setText(host_->ShowsFeederIds() ? Label3->text() : Label1->toolTip());
  QList<QWidget*> shown{Label1, Label2, ListBoxPrint};
  // The print legend takes the legend's place, with its headings above it.
  ListBoxPrint->setGeometry(ListBox1->geometry());
  const int headingHeight = Label1->sizeHint().height();
  Label1->setGeometry(ListBox1->x(), ListBox1->y() - 2 * headingHeight, ListBox1->width(), headingHeight);
  Label2->setGeometry(ListBox1->x(), ListBox1->y() - headingHeight, ListBox1->width(), headingHeight);
  for (QWidget* w : shown) w->show();
  platform::ui::PrintImageScaledToPage(grab().toImage());
  for (QWidget* w : shown) w->hide();
  for (QWidget* w : hidden) w->show();
  PrintingGraph = false;
}

void TTransientForm::SB_CopyToClipClick() {
  if (!host_) return;
  const execwindow::TransientReportModes& modes = host_->ReportModes();
  if (modes.SteadyStateReportMode)
    platform::ui::CopyTextToClipboard(Memo1->toPlainText());
  else if (modes.TransientTextMode)
    platform::ui::CopyTextToClipboard(host_->TransientReport().join(u'\n'));
  else
    platform::ui::CopyImageToClipboard(
        grab(QRect(0, Panel3->height(), width(), height() - Panel3->height())).toImage());
}

}  // namespace velcor::loads
