/*
 * Shows error lines in a read-only memo and can print them or save them to a file. The lines come
 * from SetLogLines or, when a list of networks was given, from the log file of the selected
 * network, read anew at each selection. Lists and lines are set before the window is shown;
 * showEvent then calls FormShow, which selects the first network or hides the list. Printing and
 * saving both take what the memo holds through LogLines, so they follow the selected network. Page
 * positions are worked out by ErrorLogPrintPosition, apart from the drawing.
 */
#include "velcor/network/ui/error_log_form.h"

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTime>
#include <functional>

#include "platform/ui/message_service.h"
#include "platform/ui/printing.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/short_date_format.h"
#include "velcor/network/analysis_jobs.h"
#include "velcor/network/import_jobs.h"

namespace velcor::network {
namespace {

// Shared by all windows of the class and empty until SetSaveNameAnswerer fills it; while it is
// empty, SaveAsButtonClick opens the real dialog.
std::function<QString()>& SaveNameAnswerer() {
  static std::function<QString()> answerer;
  return answerer;
}

// Must equal the number of lines ErrorLogPrintHeader returns, or the text would overlap the header
// or leave a gap.
constexpr int kHeaderLines = 9;
constexpr int kPageEnd = 90;

}  // namespace

QStringList ErrorLogPrintHeader(const QString& caption) {
  const QString indent(38, QLatin1Char(' '));
  // The rule matches the two titles set in the constructor: "List of errors detected during
  // import" has 37 characters and the one ending in "analysis" has 39. The test is case-sensitive
  // and looks at the caption before toUpper().
  const int rule = caption.contains(QStringLiteral("import")) ? 37 : 39;
  return {QStringLiteral("Date: ") + core::DateToStr(QDate::currentDate()),
          QStringLiteral("Time: ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
          QString(),
          QString(),
          indent + caption.toUpper(),
          indent + QString(rule, QLatin1Char('=')),
          QString(),
          QString(),
          QString()};
}

PrintedLine ErrorLogPrintPosition(int textLine) {
  const int firstPage = kPageEnd - 1 - kHeaderLines;  // 80
  if (textLine < firstPage) return {0, kHeaderLines + 1 + textLine};
  const int rest = textLine - firstPage;
  return {1 + rest / (kPageEnd - 1), 1 + rest % (kPageEnd - 1)};
}

void TErrorLogForm::SetSaveNameAnswerer(std::function<QString()> answerer) { SaveNameAnswerer() = std::move(answerer); }

TErrorLogForm::TErrorLogForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ErrorLogForm"));
  setWindowTitle(QStringLiteral("List of errors detected during import"));
  // Doubles as the default title for analysis logs: ShowAnalysisErrorLog reads it back when it
  // gets no caption.
  setToolTip(QStringLiteral("List of errors detected during analysis"));
  setFixedSize(688, 453);
  ImportNetworkListBox = new QListWidget(this);
  ImportNetworkListBox->setObjectName(QStringLiteral("ImportNetworkListBox"));
  ImportNetworkListBox->setGeometry(10, 12, 155, 389);
  ImportErrorLogMemo = new QPlainTextEdit(this);
  ImportErrorLogMemo->setObjectName(QStringLiteral("ImportErrorLogMemo"));
  ImportErrorLogMemo->setGeometry(170, 12, 509, 389);
  ImportErrorLogMemo->setReadOnly(true);
  ImportErrorLogMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  ImportErrorLogMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ImportErrorLogMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("Courier"), 8);
  font.setStyleHint(QFont::TypeWriter);
  ImportErrorLogMemo->setFont(font);
  auto* panel = new QWidget(this);
  panel->setGeometry(0, 453 - 41, 688, 41);
  auto* buttons = new QHBoxLayout(panel);
  SaveAsButton = new QPushButton(QStringLiteral("&Save as..."), panel);
  PrintButton = new QPushButton(QStringLiteral("&Print..."), panel);
  CloseButton = new QPushButton(QStringLiteral("&Close"), panel);
  for (QPushButton* button : {SaveAsButton, PrintButton, CloseButton}) buttons->addWidget(button);
  buttons->addStretch();
  // Fires for keyboard moves and for rows set in code as well as for clicks, which is why the code
  // that fills or presets the list blocks its signals.
  connect(ImportNetworkListBox, &QListWidget::currentRowChanged, this, [this] { ImportNetworkListBoxClick(); });
  connect(SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButtonClick(); });
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { done(1); });
}

// Names are added to those already listed. Signals are held back so that no log file is read
// before FormShow selects a row.
void TErrorLogForm::AppendNames(const QStringList& names) {
  const QSignalBlocker quiet(ImportNetworkListBox);
  ImportNetworkListBox->addItems(names);
}

void TErrorLogForm::SetImportNetworkList(const QStringList& names) {
  AppendNames(names);
  importList_ = true;
}

// solveList_ decides which log files are read: once it is set, solve logs are used even if an
// import list was given too.
void TErrorLogForm::SetSolveNetworkList(const QStringList& names) {
  AppendNames(names);
  solveList_ = true;
}

void TErrorLogForm::SetLogLines(const QStringList& lines) {
  ImportErrorLogMemo->clear();
  for (const QString& line : lines) ImportErrorLogMemo->appendPlainText(line);
}

QStringList TErrorLogForm::LogLines() const {
  // Splitting an empty text would give one empty line, not none, and PrintButtonClick relies on an
  // empty list to stop.
  if (ImportErrorLogMemo->document()->isEmpty()) return {};
  return ImportErrorLogMemo->toPlainText().split(QLatin1Char('\n'));
}

void TErrorLogForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  FormShow();
}

void TErrorLogForm::FormShow() {
  if (importList_ || solveList_) {
    if (ImportNetworkListBox->count() > 0) {
      // With the signal blocked and the handler called directly, the first log is read exactly
      // once, even if row 0 was already current.
      const QSignalBlocker quiet(ImportNetworkListBox);
      ImportNetworkListBox->setCurrentRow(0);
      ImportNetworkListBoxClick();
    }
    return;
  }
  ImportNetworkListBox->hide();
  // The memo takes over the list's left edge and keeps its own right edge: 10 + 669 equals 170 +
  // 509.
  ImportErrorLogMemo->setGeometry(ImportNetworkListBox->x(), ImportErrorLogMemo->y(), 669, ImportErrorLogMemo->height());
}

void TErrorLogForm::ImportNetworkListBoxClick() {
  // Cleared first, so a missing selection or a file that cannot be opened leaves an empty memo,
  // not the previous network's log.
  ImportErrorLogMemo->clear();
  QListWidgetItem* item = ImportNetworkListBox->currentItem();
  if (!item) return;
  const QString folder = core::ProgramFolder();
  const QString name = solveList_ ? SolveLogFileName(folder, item->text()) : ImportLogFileName(folder, item->text());
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Cannot open file '%1'.").arg(name));
    return;
  }
  QTextStream in(&file);
  while (!in.atEnd()) ImportErrorLogMemo->appendPlainText(in.readLine());
}

void TErrorLogForm::PrintButtonClick() {
  QPrinter& printer = platform::ui::SharedPrinter();
  if (!platform::ui::RunPrintDialog(this, printer)) return;
  const QStringList lines = LogLines();
  if (lines.isEmpty()) return;
  PrintButton->setEnabled(false);
  // Its destructor enables the button again on every way out, including the return when the
  // painter cannot start.
  struct Enable {
    QPushButton* button;
    ~Enable() { button->setEnabled(true); }
  } enableAgain{PrintButton};
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The font is tied to the printer so that its metrics, and with them the line height, are in the
  // printer's resolution.
  painter.setFont(QFont(ImportErrorLogMemo->font(), &printer));
  const int lineHeight = painter.fontMetrics().height();
  const auto print = [&](int line, const QString& text) { painter.drawText(100, line * lineHeight, text); };
  const QStringList header = ErrorLogPrintHeader(windowTitle());
  for (int i = 0; i < header.size(); ++i) print(i + 1, header.at(i));
  int page = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const PrintedLine at = ErrorLogPrintPosition(i);
    // Positions advance one line at a time, so the page number rises by at most one and a single
    // newPage() is enough. The header is not repeated.
    if (at.page != page) {
      printer.newPage();
      page = at.page;
    }
    print(at.line, lines.at(i));
  }
  painter.end();
}

void TErrorLogForm::SaveAsButtonClick() {
  QString name;
  if (SaveNameAnswerer()) {
    name = SaveNameAnswerer()();
  } else {
    QFileDialog dialog(this, QStringLiteral("Save list of errors to a file"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Error log files (*.log)"));
    dialog.setDefaultSuffix(QStringLiteral("log"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) name = dialog.selectedFiles().first();
  }
  // Cancel in the dialog and an empty answer both end here, before any file is touched.
  if (name.isEmpty()) return;
  // A chosen name such as "errors.txt" becomes "errors.txt.log".
  if (!name.contains(QStringLiteral(".log"))) name += QStringLiteral(".log");
  QFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Cannot create file '%1'.").arg(name));
    return;
  }
  {
    // The stream buffers its output; the enclosing block destroys it, and so flushes it, while the
    // file is still open.
    QTextStream out(&file);
    for (const QString& line : LogLines()) out << line << '\n';
    out << '\n';
  }
  file.close();
  platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                QStringLiteral("List of errors has been saved to error log file '") + name +
                                    QLatin1Char('\''));
}

// Runs the window modally and returns when it is closed. With networks given, showing the window
// replaces messageList in the memo by the first network's solve log; without them the lines stay
// and the list is hidden. The title chosen here is also the printed caption.
void ShowAnalysisErrorLog(const QStringList& solvedNetworks, const QStringList& messageList, const QString& caption) {
  TErrorLogForm form;
  if (!solvedNetworks.isEmpty()) form.SetSolveNetworkList(solvedNetworks);
  form.setWindowTitle(caption.isEmpty() ? form.toolTip() : caption);
  form.SetLogLines(messageList);
  form.exec();
}

}  // namespace velcor::network
