#include "velcor/execution/ui/error_report_form.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/ui/string_table.h"
#include "platform/ui/window_rules.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/run_flags.h"
#include "velcor/execution/ui/compare_form.h"
#include "velcor/execution/ui/quality_windows_host.h"

namespace velcor::execution {

TErrorReportForm* ErrorReportForm = nullptr;

void AddReportLine(QTextEdit& memo, const QString& text, const QColor& colour, bool bold, bool italic,
                   bool underline) {
  // Each written line marks its block, so that an empty first line counts too.
  constexpr int kWrittenLine = 1;
  QTextCursor cursor(memo.document());
  cursor.movePosition(QTextCursor::End);
  if (!memo.document()->isEmpty() || cursor.block().userState() == kWrittenLine)
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
  QTextCharFormat format;
  format.setForeground(colour);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  format.setFontUnderline(underline);
  cursor.insertText(text, format);
  cursor.block().setUserState(kWrittenLine);
}

void CreateErrorReportForm() {
  if (!ErrorReportForm) ErrorReportForm = new TErrorReportForm;
}

void FreeErrorReportForm() {
  delete ErrorReportForm;
  ErrorReportForm = nullptr;
}

namespace {

constexpr int SelectExecutionTitleHint = 1259;

// The text between the first two "'" of the selection; empty without both.
QString QuotedTitle(const QString& selection) {
  const int open = selection.indexOf('\'');
  const int close = open < 0 ? -1 : selection.indexOf('\'', open + 1);
  return close < 0 ? QString() : selection.mid(open + 1, close - open - 1);
}

}  // namespace

// A frame of its own: without one the report could neither be moved off the
// windows it covers nor told from them.
TErrorReportForm::TErrorReportForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Engine report"));
  MemoPanel = new QFrame(this);
  Memo = new QTextEdit(MemoPanel);
  Memo->setReadOnly(true);
  Memo->setAcceptRichText(true);
  Memo->setLineWrapMode(QTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoBottomPanel = new QFrame(MemoPanel);
  MemoCloseButton = new QPushButton("&Close", MemoBottomPanel);
  AllButton = new QPushButton("&All Executions", MemoBottomPanel);
  CompareButton = new QPushButton("&Compare", MemoBottomPanel);

  auto* bottom = new QHBoxLayout(MemoBottomPanel);
  bottom->setContentsMargins(5, 5, 5, 5);  // the Close button 5 pixels from the right edge
  bottom->addWidget(AllButton);
  bottom->addWidget(CompareButton);
  bottom->addStretch();
  bottom->addWidget(MemoCloseButton);
  auto* panel = new QVBoxLayout(MemoPanel);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(Memo);
  panel->addWidget(MemoBottomPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(MemoPanel);
  resize(640, 400);

  connect(MemoCloseButton, &QPushButton::clicked, this, &TErrorReportForm::MemoCloseButtonClick);
  connect(AllButton, &QPushButton::clicked, this, &TErrorReportForm::AllButtonClick);
  connect(CompareButton, &QPushButton::clicked, this, &TErrorReportForm::CompareButtonClick);
  connect(Memo, &QTextEdit::selectionChanged, this, &TErrorReportForm::MemoSelectionChange);
  Memo->viewport()->installEventFilter(this);
  Memo->installEventFilter(this);
  FormCreate();
}

TErrorReportForm::~TErrorReportForm() {
  Memo->viewport()->removeEventFilter(this);
  Memo->removeEventFilter(this);
  FormDestroy();
}

void TErrorReportForm::FormCreate() { versions_.clear(); }

void TErrorReportForm::FormDestroy() { versions_.clear(); }

void TErrorReportForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // Centred each time, never left where an earlier showing put it.
  platform::ui::CentreWindowOnScreen(*this);
  FormShow();
}

QString TErrorReportForm::ActivePrefix() const {
  ComparedExecutionWindow* window = QualityWindowsHostService()->ActiveExecutionWindow();
  return window ? window->ComparisonFilePrefix() : QString();
}

void TErrorReportForm::FormShow() {
  QualityWindowsHost& host = *QualityWindowsHostService();
  Memo->setVisible(true);
  AllButton->setVisible(host.ChildWindowCount() >= 2 && allExecutions_);
  if (allExecutions_) return;

  const QString prefix = ActivePrefix();
  versions_.clear();
  if (!prefix.isEmpty() && core::FileExists(core::AddTrailingBackslash(host.DataFolder()) + "compare.ok")) {
    if (core::FileExists(prefix + QString::number(core::GetVersionNumber()) + ".tmp"))
      versions_ << core::GetVersionString();
    for (const QString& version : core::ComparisonVersions.mid(1))
      if (core::FileExists(prefix + core::RemoveDecimalPoint(version) + ".out")) versions_ << version;
  }
  CompareButton->setVisible(!versions_.isEmpty());
}

void TErrorReportForm::MemoSelectionChange() { selectedTitle_ = QuotedTitle(Memo->textCursor().selectedText()); }

// The window is looked up again at the click: it may have closed since the selection.
void TErrorReportForm::ShowSelectedWindow() {
  if (selectedTitle_.isEmpty()) return;
  ComparedExecutionWindow* window = QualityWindowsHostService()->FindExecutionWindow(selectedTitle_);
  if (!window) return;
  window->ShowRestored();
  close();
}

bool TErrorReportForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo->viewport() && event->type() == QEvent::MouseButtonPress) {
    ShowSelectedWindow();
  } else if (watched == Memo && event->type() == QEvent::KeyRelease) {
    if (static_cast<QKeyEvent*>(event)->modifiers() != Qt::ShiftModifier) ShowSelectedWindow();
  }
  return QDialog::eventFilter(watched, event);
}

void TErrorReportForm::MemoCloseButtonClick() {
  QualityWindowsHostService()->SetMessagePanelText(QString());
  close();
}

void TErrorReportForm::AllButtonClick() {
  QualityWindowsHost& host = *QualityWindowsHostService();
  host.SetMessagePanelText(platform::ui::StringTable::Text(SelectExecutionTitleHint));
  host.RefreshErrorReports();
}

void TErrorReportForm::CompareButtonClick() {
  TCompareForm compare(this);
  compare.VersionListCB->addItems(versions_);
  if (!allExecutions_) compare.SetHint(ActivePrefix());
  compare.exec();
}

}  // namespace velcor::execution
