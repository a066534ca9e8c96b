/*
 * Shows two texts in side-by-side panes and colours the lines that differ. The constructor fills
 * both panes, compares the lists by position, and only then marks the lines, since MarkLines needs
 * the text blocks to exist.
 */
#include "tools/viewers/difference_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "tools/viewers/text_viewer.h"

namespace velcor::viewers {
namespace {

void MarkLines(QPlainTextEdit* pane, const QList<int>& lines) {
  QList<QTextEdit::ExtraSelection> marks;
  for (int line : lines) {
    const QTextBlock block = pane->document()->findBlockByNumber(line);
    // The shorter text has no block for the other's extra lines, so they are marked in one pane
    // only.
    if (!block.isValid()) continue;
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(block);
    mark.format.setBackground(QColor(255, 220, 160));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks << mark;
  }
  pane->setExtraSelections(marks);
}

}  // namespace

DifferenceViewer::DifferenceViewer(const QStringList& left, const QStringList& right, const QString& title) {
  setWindowTitle(title);
  Left = NewTextPane(this);
  Right = NewTextPane(this);
  Left->setPlainText(left.join('\n'));
  Right->setPlainText(right.join('\n'));
  const int count = std::max(left.size(), right.size());
  for (int line = 0; line < count; ++line)
    if (line >= left.size() || line >= right.size() || left[line] != right[line]) DifferingLines << line;
  MarkLines(Left, DifferingLines);
  MarkLines(Right, DifferingLines);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Left);
  layout->addWidget(Right);
  resize(1000, 600);
}

// Both files are read before any widget is made. The viewer has no parent, so the caller owns it.
DifferenceViewer* NewDifferenceViewer(const QString& leftFile, const QString& rightFile) {
  QStringList left, right;
  if (!ReadTextLines(leftFile, left) || !ReadTextLines(rightFile, right)) return nullptr;
  return new DifferenceViewer(left, right, QFileInfo(leftFile).fileName() + " - " + QFileInfo(rightFile).fileName());
}

}  // namespace velcor::viewers
