/*
 * Loads a whole text file into a read-only Qt pane: ReadTextLines strips the line ends, and
 * NewTextViewer joins the lines again with LF.
 */
#include "tools/viewers/text_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

namespace velcor::viewers {

bool ReadTextLines(const QString& fileName, QStringList& lines) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Cleared only once the file is open, so a failed call leaves the caller's list as it was.
  lines.clear();
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    lines << QString::fromLatin1(line);
  }
  return true;
}

QPlainTextEdit* NewTextPane(QWidget* parent) {
  auto* pane = new QPlainTextEdit(parent);
  pane->setReadOnly(true);
  pane->setLineWrapMode(QPlainTextEdit::NoWrap);
  pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return pane;
}

QWidget* NewTextViewer(const QString& fileName) {
  QStringList lines;
  if (!ReadTextLines(fileName, lines)) return nullptr;
  // Without a parent the pane is a window of its own, and the caller owns it.
  QPlainTextEdit* pane = NewTextPane(nullptr);
  pane->setPlainText(lines.join('\n'));
  pane->setWindowTitle(QFileInfo(fileName).fileName());
  pane->resize(800, 600);
  return pane;
}

}  // namespace velcor::viewers
