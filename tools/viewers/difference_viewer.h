#pragma once
// Two text files side by side, the lines that differ (compared at the same
// line number) marked in both panes.

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace velcor::viewers {

class DifferenceViewer : public QWidget {
 public:
  DifferenceViewer(const QStringList& left, const QStringList& right, const QString& title);

  QPlainTextEdit* Left = nullptr;
  QPlainTextEdit* Right = nullptr;
  // Zero-based numbers of the lines that differ.
  QList<int> DifferingLines;
};

// The viewer of two files; nullptr when either cannot be read.
DifferenceViewer* NewDifferenceViewer(const QString& leftFile, const QString& rightFile);

}  // namespace velcor::viewers
