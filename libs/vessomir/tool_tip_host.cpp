/*
 * Bridges a window's controls and its tooltip control. Events caught by a Qt event filter go
 * through PreTranslateMessage to the tooltip control, which asks back through OnToolTipNotify for
 * the text. The answer depends on the kind stored for the control's id, so createToolTip must run
 * before addToolTip, which otherwise registers nothing. The tooltip control and the table of kinds
 * are created and dropped together.
 */
#include "libs/vessomir/tool_tip_host.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "libs/vessomir/assertion_report.h"
#include "libs/vessomir/dialog_controls.h"

namespace vessomir {
namespace {

constexpr int kTipTextRoom = 80;
constexpr int kItemTextRoom = 256;

// `room` counts the terminating zero, so a room of 80 keeps at most 79 bytes.
std::string Cut(std::string text, int room) {
  if (text.size() > static_cast<std::size_t>(room - 1)) text.resize(static_cast<std::size_t>(room - 1));
  return text;
}

// The cursor is in screen coordinates while itemAt expects those of the viewport. Null when no
// item lies there.
QListWidgetItem* ItemUnder(QListWidget* list, QPoint cursor) {
  return list->itemAt(list->viewport()->mapFromGlobal(cursor));
}

QPoint ItemCorner(QListWidget* list, QListWidgetItem* item) {
  return list->viewport()->mapToGlobal(list->visualItemRect(item).topLeft());
}

}  // namespace

class ToolTipHost::EventRelay : public QObject {
 public:
  explicit EventRelay(ToolTipHost* host) : host_(host) {}

 protected:
  // A nonzero result from an override of PreTranslateMessage swallows the event; the base version
  // returns 0, so the widgets still get theirs.
  bool eventFilter(QObject*, QEvent* event) override { return host_->PreTranslateMessage(event) != 0; }

 private:
  ToolTipHost* host_;
};

int TextWidthIn(const QWidget* control, const std::string& text) {
  return QFontMetrics(control->font()).horizontalAdvance(QString::fromStdString(text));
}

// Destroying the filter object also detaches it from the widgets, so none of them calls back into
// a dead host.
ToolTipHost::~ToolTipHost() { delete relay_; }

void ToolTipHost::createToolTip() {
  if (toolTip_) return;
  toolTip_ = std::make_unique<COXToolTipCtrl>();
  toolTip_->Create(toolTipWindow(), this);
  kinds_ = std::make_unique<std::map<unsigned, WidgetType>>();
  toolTip_->Activate(1);
}

bool ToolTipHost::dropToolTip() {
  const bool had = toolTip_ != nullptr;
  toolTip_.reset();
  kinds_.reset();
  return had;
}

void ToolTipHost::relayEventsOf(QWidget* window) {
  if (!relay_) relay_ = new EventRelay(this);
  window->installEventFilter(relay_);
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // Without tracking, Qt sends move events only while a button is down, and hovering would go
    // unnoticed. Children created after this call are not covered.
    child->setMouseTracking(true);
    child->installEventFilter(relay_);
  }
  window->setMouseTracking(true);
}

int ToolTipHost::PreTranslateMessage(QEvent* event) {
  if (toolTip_) toolTip_->RelayEvent(event);
  return 0;
}

void ToolTipHost::activateToolTip(int active) {
  if (toolTip_) toolTip_->Activate(active);
}

void ToolTipHost::addToolTip(unsigned id, WidgetType kind) {
  // The callback marker stores no text here, so the tip can follow the control's current content
  // and width.
  if (toolTip_) toolTip_->AddTool(FindControl(toolTipWindow(), id), LPSTR_TEXTCALLBACK, nullptr, 0);
  if (kinds_) (*kinds_)[id] = kind;
}

int ToolTipHost::isOfType(unsigned id, WidgetType kind) const {
  if (!kinds_) return 0;
  const auto found = kinds_->find(id);
  // An unregistered id matches no kind; indexing the map instead would insert it as Static, which
  // is 0.
  return found != kinds_->end() && found->second == kind ? 1 : 0;
}

void ToolTipHost::initDropDownWidth(unsigned id) {
  auto* combo = qobject_cast<QComboBox*>(FindControl(toolTipWindow(), id));
  if (!combo) return;
  int widest = 0;
  for (int i = 0; i < combo->count(); ++i) {
    widest = std::max(widest, TextWidthIn(combo, Cut(combo->itemText(i).toStdString(), kItemTextRoom)));
  }
  // A widest item of 120 pixels gives a list at least 144 wide.
  combo->view()->setMinimumWidth(widest + kComboButtonWidth);
}

QPoint ToolTipHost::dataTipPosition(QWidget*, QPoint itemCorner, QPoint, const std::string&) const {
  return itemCorner;
}

int ToolTipHost::OnToolTipNotify(unsigned, TOOLTIPTEXT* record, long*) {
  if (!kinds_ || !record) return 1;
  const unsigned id = record->hdr.idFrom;
  const auto found = kinds_->find(id);
  if (found == kinds_->end()) return 0;
  const WidgetType kind = found->second;
  // Runs before the control and its text are read, so changes made by an override are seen below.
  prepareTip(kind);

  QWidget* control = FindControl(toolTipWindow(), id);
  const auto packed = static_cast<unsigned long>(record->lParam);
  // Going through short keeps the sign of coordinates left of or above the primary screen: a low
  // word of 0xFFF6 becomes -10.
  const QPoint cursor(static_cast<short>(packed & 0xFFFFu), static_cast<short>((packed >> 16) & 0xFFFFu));
  const QPoint corner = control ? control->mapToGlobal(QPoint(0, 0)) : QPoint();
  // Reads `control` unchecked, so call it only once the control is known to exist. The comparison
  // is strict: in a box 100 wide with 24 taken off, 75 pixels fit and 76 do not.
  const auto fits = [control](const std::string& text, int less) {
    return TextWidthIn(control, text) < control->width() - less;
  };
  std::string text;
  QPoint position = corner;
  auto* list = qobject_cast<QListWidget*>(control);
  switch (kind) {
    case Static:
    case EditBox:
      text = GetControlText(toolTipWindow(), id, kTipTextRoom);
      if (control && fits(text, 0)) text.clear();
      break;
    case ListBox:
      if (QListWidgetItem* item = list ? ItemUnder(list, cursor) : nullptr) {
        text = Cut(item->text().toStdString(), kTipTextRoom);
        if (fits(text, 0)) text.clear();
        position = ItemCorner(list, item);
      }
      break;
    case ComboBox:
      if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->currentIndex() >= 0) {
        text = Cut(combo->itemText(combo->currentIndex()).toStdString(), kTipTextRoom);
        if (fits(text, kComboButtonWidth)) text.clear();
      }
      break;
    case ListBoxData:
      if (QListWidgetItem* item = list ? ItemUnder(list, cursor) : nullptr) {
        // Item data 0 (none) shows nothing.
        const QVariant data = item->data(Qt::UserRole);
        if (data.typeId() == QMetaType::QString) text = Cut(data.toString().toStdString(), kTipTextRoom);
        position = dataTipPosition(list, ItemCorner(list, item), cursor, text);
      }
      break;
    default:
      _qzassert("false", assertionSource(), assertionLine());
      break;
  }
  std::strncpy(record->szText, text.c_str(), sizeof record->szText - 1);
  // strncpy writes no terminator when the text fills the space it is given.
  record->szText[sizeof record->szText - 1] = '\0';
  if (toolTip_) toolTip_->setWindowPos(position);
  return 1;
}

}  // namespace vessomir
