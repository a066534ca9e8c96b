/*
 * Shows the lines held by Iofile in a Qt text control under a header control, and lets the user
 * search, edit and save them. winProc drives it: WM_CREATE builds the controls, WM_SIZE places
 * them, and WM_PAINT queues showBody when the lines have changed. Edits live in the controls until
 * updateData copies them back, so sort, which works on the stored lines, sees them only after that
 * call. writeFile takes the header and body from the controls but the title lines from the stored
 * ones. An event filter leads Ctrl+F and F3 to find.
 */
#include "libs/vessomir/report.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <fstream>

#include "libs/vessomir/file_choosers.h"
#include "libs/vessomir/mdi.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/report_find_dialog.h"
#include "libs/vessomir/window_messages.h"
#include "platform/ui/text_format.h"

namespace vessomir {
namespace {

constexpr int kTextRoom = 512;
constexpr unsigned kSaveBufferSize = 256;

// Qt stacks override cursors, so each one set needs exactly one restore. The destructor gives it
// on every way out of a scope, and a copy would restore twice.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The report's keys (Ctrl+F, F3) on its controls, and the client area's size.
class ReportEvents : public QObject {
 public:
  ReportEvents(QObject* parent, std::function<void(int)> find, std::function<void()> resized)
      : QObject(parent), find_(std::move(find)), resized_(std::move(resized)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter also sits on the body and header, which layoutControls itself resizes. Only the
    // area, this object's parent, may trigger a new layout.
    if (event->type() == QEvent::Resize && watched == parent()) {
      resized_();
    } else if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // The modifiers must match exactly, so Shift+F3 still reaches the control. Returning true
      // keeps a handled key from being processed further; 0 repeats the last search and 1 asks for
      // a text.
      if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
        find_(0);
        return true;
      }
      if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
        find_(1);
        return true;
      }
    }
    return false;
  }

 private:
  std::function<void(int)> find_;
  std::function<void()> resized_;
};

// The client area of a report window; a new window opens at this size.
class ReportArea : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return {640, 400}; }
};

// Without wrapping, a line of text is one row, which the header height counts on. The header gets
// no horizontal bar because it follows the body's. The geometry is a placeholder until
// layoutControls runs.
QPlainTextEdit* NewTextControl(QWidget* parent, bool horizontalBar) {
  auto* control = new QPlainTextEdit(parent);
  control->setLineWrapMode(QPlainTextEdit::NoWrap);
  control->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  control->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  control->setHorizontalScrollBarPolicy(horizontalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  control->setGeometry(0, 0, 100, 100);
  return control;
}

// What is typed or pasted beyond `most` characters is taken out again.
void LimitCharacters(QPlainTextEdit* control, long most) {
  QTextDocument* document = control->document();
  QObject::connect(document, &QTextDocument::contentsChange, control, [document, most](int at, int, int added) {
    // characterCount includes the final paragraph mark, hence the - 1. With most at 10 and 8
    // characters held, pasting 5 at position 3 gives 14 - 1 - 10 = 3 too many, so positions 5 to 8
    // are cut and the first 2 pasted characters stay.
    const long excess = document->characterCount() - 1 - most;
    if (excess <= 0 || added <= 0) return;
    QTextCursor cut(document);
    cut.setPosition(at + added - static_cast<int>(std::min<long>(excess, added)));
    cut.setPosition(at + added, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
  });
}

// Lines split at line feeds, carriage returns dropped; a text after the last
// line feed is no line.
std::vector<RWCString> CompletedLines(const QString& text, size_t most) {
  std::vector<RWCString> lines;
  std::string line;
  for (const char c : text.toStdString()) {
    // Checked before each character, so the text behind the last wanted line is not read. A limit
    // of -1 cast to size_t is in effect no limit.
    if (lines.size() >= most) break;
    if (c == '\n') {
      lines.emplace_back(std::move(line));
      // A moved-from string has an unspecified value, so it is emptied before the next line is
      // gathered.
      line.clear();
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  return lines;
}

// Qt separates lines by a bare line feed, and writeReport opens its file in binary mode, so the
// carriage returns have to be put in here.
std::string WithCrLf(const QString& text) {
  std::string out;
  for (const char c : text.toStdString()) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

void RegisterReportClass(const ResourceModule* module) {
  // The class is shared by the reports and registered once; the module of the first one supplies
  // the icon.
  if (FindWindowClass(Report::getClassName())) return;
  WindowClass windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.procedure = &WindowObject::StdWinProc;
  windowClass.module = module;
  windowClass.name = Report::getClassName();
  if (module) windowClass.icon = module->LoadIcon(Report::kIconId);
  windowClass.make = [](QWidget* parent) { return new ReportArea(parent); };
  RegisterClass(windowClass);
}

}  // namespace

Report::Report(const char* fileName, int create) : Iofile(fileName) {
  // The class must be known before create asks for a window of that name.
  RegisterReportClass(hinst);
  if (MDIApplication::pmdi) MDIApplication::pmdi->freezeAccelerator();
  if (create) MDIWindowObject::create(getClassName(), "", 0, 0, 0, 0, 0, 0);
}

Report::Report(const Report& other) : Iofile(other), MDIWindowObject(other) {
  *this = other;
  // The copy's destructor thaws the accelerators too, so it needs a freeze of its own.
  if (MDIApplication::pmdi) MDIApplication::pmdi->freezeAccelerator();
}

// Both reports then point to the same two controls, as body and header are copied as pointers.
// keys is left out: the event filter calls back into the report that made it and is deleted by
// that report's destructor.
Report& Report::operator=(const Report& other) {
  if (this == &other) return *this;
  Iofile::operator=(other);
  MDIWindowObject::operator=(other);
  titleLines = other.titleLines;
  headerLines = other.headerLines;
  headers = other.headers;
  printerHeader = other.printerHeader;
  printerFooter = other.printerFooter;
  charWidth = other.charWidth;
  lineHeight = other.lineHeight;
  body = other.body;
  header = other.header;
  lastHorizontalPosition = other.lastHorizontalPosition;
  findText = other.findText;
  wholeWord = other.wholeWord;
  matchCase = other.matchCase;
  searchStart = other.searchStart;
  return *this;
}

Report::~Report() {
  // The window may outlive this object until Qt deletes it.
  delete keys.data();
  // Balances the freeze made by either constructor.
  if (MDIApplication::pmdi) MDIApplication::pmdi->thawAccelerator();
}

// For an MDI child the controls belong in the inner widget, not in the sub-window with its frame;
// otherwise the window itself serves. Null means there is no window.
QWidget* Report::clientArea() const {
  if (!IsWindow(hwnd)) return nullptr;
  auto* child = qobject_cast<QMdiSubWindow*>(hwnd);
  return child && child->widget() ? child->widget() : hwnd;
}

long Report::winProc(unsigned msg, unsigned wParam, long lParam) {
  switch (msg) {
    case WM_CREATE:
      init();
      break;
    case WM_PAINT:
      paint();
      break;
    case WM_SIZE:
      layoutControls();
      break;
    default:
      break;
  }
  // The messages handled above go on to the default handling as well.
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void Report::init() {
  QWidget* area = clientArea();
  if (!area) return;
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QFontMetrics metrics(fixed);
  charWidth = metrics.averageCharWidth();
  // layoutControls multiplies this by the number of rows to get the header's height, so it must be
  // measured with the font the controls use.
  lineHeight = metrics.height() + metrics.leading();
  body = NewTextControl(area, true);
  header = NewTextControl(area, false);
  header->setFrameShape(QFrame::NoFrame);
  header->document()->setDocumentMargin(0);
  // The area owns the filter, so it goes when the area does; keys is a QPointer and turns null
  // then, which keeps the destructor from deleting it twice.
  auto* events = new ReportEvents(area, [this](int dialog) { find(dialog); }, [this] { layoutControls(); });
  keys = events;
  area->installEventFilter(events);
  // Key presses go to the control that has the focus, so the filter has to sit on both controls as
  // well as on the area.
  body->installEventFilter(events);
  header->installEventFilter(events);
  LimitCharacters(body, kMaxBodyCharacters);
  for (QPlainTextEdit* control : {body.data(), header.data()}) {
    // The header's own bar is watched too: if the header scrolls by itself, it is pulled back to
    // the body's position. With events as context, the connections end together with the filter.
    QObject::connect(control->horizontalScrollBar(), &QScrollBar::valueChanged, events, [this] { syncHeaderScroll(); });
  }
  layoutControls();
  body->setFocus();
}

void Report::layoutControls() {
  QWidget* area = clientArea();
  if (!area || !body || !header) return;
  // One spare row is added below the header lines. With a line height of 16 and 2 header lines the
  // header takes 48 pixels, and in an area 400 high the body gets the other 352. No header lines
  // means height 0 and a hidden control.
  const int headerHeight = headerLines ? lineHeight * (headerLines + 1) : 0;
  header->setGeometry(0, 0, area->width(), headerHeight);
  body->setGeometry(0, headerHeight, area->width(), std::max(0, area->height() - headerHeight));
  header->setVisible(headerHeight > 0);
}

void Report::syncHeaderScroll() {
  if (!body || !header) return;
  const int position = body->horizontalScrollBar()->value();
  // Setting the header's bar can bring control back here through its signal. Qt signals only a
  // real change of value, so this settles even when the header cannot scroll as far as the body.
  if (position != lastHorizontalPosition || header->horizontalScrollBar()->value() != position) {
    lastHorizontalPosition = position;
    header->horizontalScrollBar()->setValue(position);
  }
}

void Report::paint() {
  // The lines are shown after the paint: too long a text asks the user first.
  if (isChanged() && !bodyPending && IsWindow(hwnd)) {
    // Several paints may come before the timer fires; the flag lets just one call be queued.
    bodyPending = true;
    QPointer<QWidget> window = hwnd;
    QTimer::singleShot(0, hwnd, [this, window] {
      if (!IsWindow(window)) return;
      bodyPending = false;
      if (!isChanged()) return;
      // Cleared before showBody, which may open a message box: paints arriving meanwhile would
      // otherwise queue the same text again.
      setChanged(false);
      showBody();
    });
  }
  if (body) body->viewport()->update();
  if (header) header->viewport()->update();
}

int Report::say(unsigned textId, unsigned captionId, unsigned style, const std::string& argument) {
  char pattern[kTextRoom] = "";
  char caption[kTextRoom] = "";
  LoadStringWithFallback(hinst, textId, pattern, kTextRoom);
  // Caption id 0 leaves the caption empty, as find does for its "not found" box.
  if (captionId) LoadStringWithFallback(hinst, captionId, caption, kTextRoom);
  const QString text = platform::ui::FormatText(QString::fromUtf8(pattern), {argument});
  WindowHandle owner = hwnd;
  return ShowOwnedMessageBox(owner, text.toStdString(), caption, style);
}

int Report::setHeader(int index, const char* text) {
  // Works on a copy, so the caller's text keeps its tabs.
  RWCString line(text);
  return setHeader(index, line);
}

int Report::setHeader(int index, RWCString& text) {
  // A slot is filled once and refuses further texts until updateData empties it.
  if (index < 0 || index >= kMaxHeaders || headers[static_cast<size_t>(index)]) return 0;
  getLengthLine(text, kHeaderTabWidth);
  // Must follow getLengthLine, which can change the text and with it the length.
  raiseMaxWidth(text.GetLength());
  headers[static_cast<size_t>(index)] = text;
  showHeader();
  return 1;
}

const char* Report::getHeader(int index) const {
  // Index 15 is within the array, which has kMaxHeaders + 1 slots, though setHeader does not fill
  // that one.
  if (index < 0 || index > kMaxHeaders || !headers[static_cast<size_t>(index)]) return nullptr;
  return headers[static_cast<size_t>(index)]->c_str();
}

void Report::setPrinterHeaderLine(const char* text) {
  printerHeader.reset();
  if (text) {
    RWCString line(text);
    getLengthLine(line, kHeaderTabWidth);
    printerHeader = line;
  }
  showHeader();
}

void Report::setPrinterFooterLine(const char* text) {
  printerFooter.reset();
  if (!text) return;
  RWCString line(text);
  getLengthLine(line, kHeaderTabWidth);
  printerFooter = line;
}

QString Report::joinedHeaders() const {
  QString joined;
  // headerLines can be set to any number from outside, so the second test keeps the index inside
  // the array. An unset slot still gives an empty row: 3 lines with only slots 0 and 2 set to "A"
  // and "C" become "A", an empty row and "C".
  for (int i = 0; i < headerLines && i <= kMaxHeaders; ++i) {
    if (const char* text = getHeader(i)) joined += QString::fromStdString(text);
    joined += '\n';
  }
  return joined;
}

void Report::showHeader() {
  if (!header) return;
  layoutControls();
  header->setPlainText(joinedHeaders());
}

void Report::showBody() {
  if (!body) return;
  WaitCursor wait;
  long length = 0;
  // Counts 2 for each line end, as CR LF in the file, though the control gets a single line feed:
  // "ab" and "c" count as 4 + 3 = 7.
  for (const RWCString& line : getListOfString()) length += line.GetLength() + 2;
  // Without lines the body keeps the text it shows.
  if (length == 0) return;
  std::string joined;
  joined.reserve(static_cast<size_t>(length));
  for (const RWCString& line : getListOfString()) {
    joined += line;
    joined += '\n';
  }
  if (length <= kMaxBodyCharacters) {
    body->setPlainText(QString::fromStdString(joined));
    body->setFocus();
    return;
  }
  // Too long a text is not put into the control; it can only be saved to a file. The window is
  // closed whether the user declines, cancels the file choice or saves.
  if (say(kTooLong, kTooLongCaption, MB_YESNO | MB_ICONQUESTION, std::to_string(length)) != IDYES) {
    say(kClosed, kClosedCaption, MB_OK | MB_ICONINFORMATION);
  } else {
    char name[kSaveBufferSize] = "";
    char title[kTextRoom] = "";
    LoadStringWithFallback(hinst, kSaveTitle, title, kTextRoom);
    // Proposes the present file name, cut to 255 characters if longer.
    std::snprintf(name, sizeof name, "%s", getFileName());
    static const char kFilter[] = "*.rpt\0*.rpt\0";
    if (!QZGetSaveFileName(hwnd, name, kSaveBufferSize, ".rpt", kFilter, nullptr, title)) {
      say(kClosed, kClosedCaption, MB_OK | MB_ICONINFORMATION);
    } else {
      // writeReport opens the file by this name, so it must be set first.
      setFileName(name);
      // The text comes from the stored lines because the body does not hold it. If the file cannot
      // be opened, the window stays.
      if (!writeReport(WithCrLf(joinedHeaders()), WithCrLf(QString::fromStdString(joined)))) return;
      say(kSaved, kClosedCaption, MB_OK | MB_ICONINFORMATION);
    }
  }
  destroy();
}

bool Report::writeReport(const std::string& headerText, const std::string& bodyText) {
  std::ofstream out(getFileName(), std::ios::binary | std::ios::trunc);
  if (!out) {
    say(kCannotWrite, kCannotWriteCaption, MB_OK | MB_ICONQUESTION, getFileName());
    return false;
  }
  // Brings the title count between 0 and the number of stored lines: 3 titles with 2 lines write
  // 2, and a negative count writes none.
  const unsigned titles = std::min<unsigned>(static_cast<unsigned>(std::max(titleLines, 0)), getNumLine());
  for (unsigned i = 0; i < titles; ++i) out << getLine(i) << "\r\n";
  out << headerText << bodyText;
  return true;
}

// Writes the texts as edited but leaves the stored lines as they are. Before the controls exist,
// both texts are empty and only title lines are written.
int Report::writeFile() {
  const std::string headerText = header ? WithCrLf(header->toPlainText()) : std::string();
  const std::string bodyText = body ? WithCrLf(body->toPlainText()) : std::string();
  return writeReport(headerText, bodyText) ? 1 : 0;
}

void Report::updateData() {
  for (auto& slot : headers) slot.reset();
  // Counted anew from the complete lines in the control, at most 15. An empty row comes back as a
  // set but empty slot, so setHeader refuses it afterwards.
  headerLines = 0;
  if (header) {
    for (RWCString& line : CompletedLines(header->toPlainText(), kMaxHeaders)) {
      headers[static_cast<size_t>(headerLines++)] = std::move(line);
    }
  }
  // Replaces the lines: adding them to those held would double the report at every call.
  if (body) setListOfString(CompletedLines(body->toPlainText(), static_cast<size_t>(-1)));
}

void Report::sort() {
  // A copy is needed because clear empties the list before the lines are added again.
  std::vector<RWCString> lines = getListOfString();
  std::stable_sort(lines.begin(), lines.end(),
                   [](const RWCString& a, const RWCString& b) { return a.compare(b) < 0; });
  clear();
  for (const RWCString& line : lines) addLine(line);
  refresh(nullptr, 1);
}

void Report::find(int dialog) {
  if (!body) return;
  if (dialog || findText.empty()) {
    unsigned char restart = 0;
    // The dialog edits a copy, so cancelling keeps the text of the last search.
    CString text(findText);
    CDlgReportFind finder(hwnd);
    if (finder.run(text, &wholeWord, &matchCase, &restart) != IDOK) {
      body->setFocus();
      return;
    }
    findText = text;
    if (restart) searchStart = 0;
  }
  QTextDocument::FindFlags flags;
  if (wholeWord) flags |= QTextDocument::FindWholeWords;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  const QString wanted = QString::fromStdString(findText);
  QTextCursor found = body->document()->find(wanted, searchStart, flags);
  // Wraps round to the top once. From position 0 the first search has already covered the whole
  // text.
  if (found.isNull() && searchStart != 0) found = body->document()->find(wanted, 0, flags);
  if (found.isNull()) {
    say(kNotFound, 0, MB_OK | MB_ICONEXCLAMATION, findText);
    QTextCursor start(body->document());
    body->setTextCursor(start);
    body->ensureCursorVisible();
    // After a miss the cursor and the next search both start at the top.
    searchStart = 0;
  } else {
    body->setTextCursor(found);
    body->ensureCursorVisible();
    // The next search goes on behind this hit, so hits do not overlap: "aa" in "aaaa" is found at
    // 0 and 2, then at 0 again.
    searchStart = found.selectionEnd();
  }
  body->setFocus();
}

}  // namespace vessomir
