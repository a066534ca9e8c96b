#pragma once
// Text files shown read-only, as the viewers open them: bytes as Latin-1,
// line ends CR LF or LF.

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace velcor::viewers {

// The lines of the file; false when it cannot be read.
bool ReadTextLines(const QString& fileName, QStringList& lines);

// A read-only pane in a fixed-pitch font without word wrap.
QPlainTextEdit* NewTextPane(QWidget* parent);

// The whole window of the text viewer; nullptr when the file cannot be read.
QWidget* NewTextViewer(const QString& fileName);

}  // namespace velcor::viewers
