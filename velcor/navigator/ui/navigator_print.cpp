// Printing the study tree: the selected study, the expanded studies or all
// of them, as a plain list in a fixed-pitch font with page numbers, each
// study's block kept on one page where it fits.

#include <QDate>
#include <algorithm>

#include "platform/ui/printing.h"
#include "velcor/core/short_date_format.h"
#include "velcor/navigator/ui/navigator_form.h"

namespace velcor::navigator {
namespace {

// Turns studies of the tree into text lines and draws them on printer pages. Each print command
// runs the print dialog first, then builds its lines and hands them to PrintLines with a new
// canvas. The two halves share nothing but the text: PrintLines knows a study title by "Study:"
// and the end of a block by ten dashes in a row, so a change of wording or separator also changes
// the layout.
const QString kSeparator(91, u'-');

QStringList ReportHeading() {
  return {QStringLiteral("Velcor report"), QStringLiteral("Date: ") + core::DateToStr(QDate::currentDate())};
}

// The owner heading, the study line and one line per execution.
QStringList StudyBlock(const QTreeWidgetItem* study) {
  QStringList lines{QStringLiteral("Print all executions owned by:"), QString(), QStringLiteral("Study: ") + study->text(0),
                    QString()};
  // The number printed is the row's position under the study, counted from 1, not the execution's
  // stored number.
  for (int e = 0; e < study->childCount(); ++e)
    lines << QStringLiteral("   Exec. ") + QString::number(e + 1) + QStringLiteral(": ") + study->child(e)->text(0);
  return lines;
}

}  // namespace

QStringList TNavigatorForm::StudyBranchLines(QTreeWidgetItem* study) const {
  QStringList lines = ReportHeading();
  lines << QString() << QString();
  lines << StudyBlock(study);
  lines << QString();
  return lines;
}

QStringList TNavigatorForm::StudyTreeLines(bool onlyExpanded) const {
  QStringList lines = ReportHeading();
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    const QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    if (onlyExpanded && !study->isExpanded()) continue;
    lines << QString();
    if (s == 0) lines << QString();
    lines << StudyBlock(study) << kSeparator;
  }
  lines << QString();
  return lines;
}

void TNavigatorForm::StudyPrintBranchClick() {
  QTreeWidgetItem* study = StudyTreeView->currentItem();
  // The dialog comes last, so without a selected study row the user is not asked anything.
  if (!study || Level(study) != 0 || !platform::ui::RunPrintDialog(this)) return;
  platform::ui::PrinterCanvas printer;
  PrintLines(StudyBranchLines(study), printer);
}

void TNavigatorForm::StudyPrintOnlyExpandedBranchClick() { PrintStudyTree(true); }

void TNavigatorForm::StudyPrintAllClick() { PrintStudyTree(false); }

void TNavigatorForm::PrintStudyTree(bool onlyExpanded) {
  if (!platform::ui::RunPrintDialog(this)) return;
  platform::ui::PrinterCanvas printer;
  PrintLines(StudyTreeLines(onlyExpanded), printer);
}

void TNavigatorForm::PrintLines(const QStringList& lines, platform::ui::PrinterCanvas& printer) {
  using platform::ui::FontBold;
  using platform::ui::FontRegular;
  using platform::ui::FontUnderline;
  if (!printer.BeginDoc()) return;
  // 1.
  printer.Font().name = QStringLiteral("Courier");
  printer.Font().size = 10;
  printer.Font().style = FontRegular;
  // Measured once the font is set, since the height depends on it; at least 1, because it divides
  // the page height below.
  const int h = std::max(1, printer.TextHeight(QStringLiteral("X")));
  const int pageHeight = printer.PageHeight();
  const int linesPerPage = pageHeight / h;
  int next = 0;
  for (int page = 1;; ++page) {
    // 2.
    int slot = 1;
    bool pageFull = false;
    // Slot 0 stays blank. With a page height of 1000 and h of 30, slots 1 to 32 are used: 33 * 30
    // = 990 still fits, 34 * 30 does not.
    while ((slot + 1) * h <= pageHeight && next < lines.size() && !pageFull) {
      const QString& line = lines[next++];
      const int y = slot * h;
      // 3.
      if (line.contains(QLatin1String("Study:"))) {
        printer.Font().style = FontBold | FontUnderline;
        printer.TextOut(0, y, QStringLiteral("   "));
        printer.TextOut(4, y, line.trimmed());
        printer.TextOut(0, y, line);
        printer.Font().style = FontRegular;
      } else {
        printer.TextOut(0, y, line);
      }
      // 4. The next study block starts a new page unless it fits here.
      if (line.contains(QLatin1String("----------"))) {
        int block = 0;
        // Counts up to and including the next separator; a study with three executions gives 9: a
        // blank line, seven block lines and the dashes.
        for (int i = next; i < lines.size(); ++i) {
          ++block;
          if (lines[i].contains(QLatin1String("----------"))) break;
        }
        // Three lines are kept spare. With h 30, height 1000 and a block of 9, slot 20 gives 990
        // and the block stays, slot 21 gives 1020 and it moves. A block longer than a page runs on
        // over the following pages.
        pageFull = h * (slot + 1 + block + 3) >= pageHeight;
      }
      ++slot;
    }
    // 5.
    printer.TextOut(0, linesPerPage * h, (QStringLiteral("-") + QString::number(page) + QStringLiteral("-")).rightJustified(50, u' '));
    // A page too small for one line would never end the list.
    if (next >= lines.size() || slot == 1) break;
    printer.NewPage();
  }
  // 6.
  printer.EndDoc();
}

}  // namespace velcor::navigator
