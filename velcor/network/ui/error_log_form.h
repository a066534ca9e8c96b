#pragma once
// The error-log window: a list of errors or a report, either one text from
// its caller or, beside a list of networks, the log file of the network
// picked; printed under a dated header and saved to a ".log" file.

#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace velcor::network {

class TErrorLogForm : public QDialog {
  Q_OBJECT
 public:
  explicit TErrorLogForm(QWidget* parent = nullptr);

  void SetImportNetworkList(const QStringList& names);
  void SetSolveNetworkList(const QStringList& names);
  void SetLogLines(const QStringList& lines);
  QStringList LogLines() const;

  void FormShow();
  void ImportNetworkListBoxClick();
  void PrintButtonClick();
  void SaveAsButtonClick();
  // Tests answer the save dialog: the name chosen, empty for Cancel.
  static void SetSaveNameAnswerer(std::function<QString()> answerer);

  QListWidget* ImportNetworkListBox = nullptr;
  QPlainTextEdit* ImportErrorLogMemo = nullptr;
  QPushButton* SaveAsButton = nullptr;
  QPushButton* PrintButton = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AppendNames(const QStringList& names);
  bool importList_ = false;
  bool solveList_ = false;
};

// "Date: ", "Time: ", the caption in capitals underlined: the printed
// header's nine lines.
QStringList ErrorLogPrintHeader(const QString& caption);
// Where each text line goes: page (from 0) and line on the page (from 1).
struct PrintedLine {
  int page;
  int line;
};
PrintedLine ErrorLogPrintPosition(int textLine);

// The navigator's analysis log: the solved networks (when any) beside the
// lines of the last log, under `caption` or the window's own hint.
void ShowAnalysisErrorLog(const QStringList& solvedNetworks, const QStringList& messageList,
                          const QString& caption = {});

}  // namespace velcor::network
