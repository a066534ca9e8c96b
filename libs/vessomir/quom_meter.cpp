/*
 * Shows a progress window with a Cancel button for a job that runs on the same thread as the user
 * interface. Since the job blocks the event loop, many of the methods first call dispatch, which
 * handles waiting events so that the window repaints and clicks arrive. Timer ticks, buttons,
 * Escape and closing all go through QuomMeterProc. Cancelling sets a flag that the job has to poll
 * with isMeterCancelled. Any handler may destroy the window during dispatch, so alive is checked
 * again after it.
 */
#include "libs/vessomir/quom_meter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/object_registries.h"
#include "libs/vessomir/time_helpers.h"

namespace vessomir {

// Must be set before createMeter, which otherwise returns 0.
ResourceModule* QuomMeter::hInstMeter = nullptr;
int QuomMeter::m_bEnable = 1;
// The start time and elapsed seconds are static, so creating another meter restarts them for all.
std::time_t QuomMeter::meterStartTime = 0;
long QuomMeter::meterElapsed = 0;
QuomMeter::Clock QuomMeter::clock_ = nullptr;

namespace {

constexpr const char* kTemplateName = "DLG_METER";
constexpr int kTickMs = 1000;

std::time_t Now(QuomMeter::Clock clock) { return clock ? clock() : std::time(nullptr); }

QProgressBar* Bar(WindowHandle meter) { return qobject_cast<QProgressBar*>(FindControl(meter, QuomMeter::kBar)); }

// len must be at least 1, as one byte is kept for the closing zero; the callers check this.
void CopyOut(const std::string& text, char* buf, int len) {
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(len - 1));
  std::memcpy(buf, text.data(), count);
  buf[count] = '\0';
}

}  // namespace

// Turns the meter window's events into its commands: Escape and closing the
// window are Cancel; a quit request met while the job handles events
// reaches cancelMeter and then the host's loop.
class QuomMeter::EventWatch : public QObject {
 public:
  explicit EventWatch(QuomMeter* meter) : meter_(meter) {}

  // Watches two objects: the meter window for its whole life, and the application while dispatch
  // runs.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance()) {
      if (event->type() == QEvent::Quit && pumping_ && !quitting_) {
        // Set before cancelMeter so that a second quit request does not call it again. The event
        // is passed on, and from now on the window's own events are no longer held back.
        quitting_ = true;
        meter_->cancelMeter();
      }
      return false;
    }
    if (watched != meter_->m_hwndMeter || quitting_) return false;
    const bool escape =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (escape || event->type() == QEvent::Close) {
      QuomMeterProc(meter_->m_hwndMeter, WM_COMMAND, kCancel, 0);
      // The window stays open after a cancel; the job takes it down when it notices the flag.
      event->ignore();
      return true;
    }
    return false;
  }

  bool pumping_ = false;
  bool quitting_ = false;

 private:
  QuomMeter* meter_;
};

int QuomMeter::QuomMeterProc(WindowHandle window, unsigned message, unsigned wParam, long /*lParam*/) {
  auto* meter = static_cast<QuomMeter*>(GetHandleObject(window, 0));
  // Messages for a window that is not, or no longer, this meter's are dropped.
  if (!meter || meter->m_hwndMeter != window) return 0;
  if (message == WM_TIMER) {
    meter->onTimer();
    return 0;
  }
  // The control id is in the low 16 bits; the rest of wParam is ignored.
  const unsigned id = wParam & 0xFFFFu;
  if (message == WM_COMMAND && (id == 1 || id == kCancel)) {
    meter->onCancel();
    return 1;
  }
  return 0;
}

QuomMeter::QuomMeter() = default;

QuomMeter::~QuomMeter() { deleteMeter(); }

bool QuomMeter::alive() const {
  // A meter window the host destroyed is never followed.
  return m_hwndMeter && IsWindow(m_hwndMeter);
}

// Gives 1 when a meter exists afterwards. A second call on an existing one changes nothing, not
// even the caption.
int QuomMeter::createMeter(const char* caption, int cancelEnabled) {
  if (!hInstMeter) return 0;
  if (m_hwndMeter) return 1;
  if (!m_hwndParent) m_hwndParent = QApplication::activeWindow();
  SetHandleObject(this, nullptr);
  const ResourceModule::DialogTemplate* factory = hInstMeter->FindDialogTemplate(kTemplateName);
  if (m_bEnable != 1 || !factory) return 0;
  // Built without a parent: a disabled owner would disable its child windows too.
  QDialog* dialog = (*factory)(nullptr);
  if (!dialog) return 0;
  dialog->setModal(false);
  dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
  m_hwndMeter = dialog;
  watch_ = new EventWatch(this);
  watch_->setParent(dialog);
  dialog->installEventFilter(watch_);
  // QuomMeterProc finds the meter through this link, so it is made before the timer and the
  // buttons can send anything.
  SetHandleObject(this, dialog);

  auto* timer = new QTimer(dialog);
  timer->setInterval(kTickMs);
  // With the dialog as context, the connection ends when the dialog is destroyed, so the captured
  // pointer is not used after that.
  QObject::connect(timer, &QTimer::timeout, dialog, [dialog] { QuomMeterProc(dialog, WM_TIMER, 1, 0); });
  timer->start();
  meterStartTime = Now(clock_);
  meterElapsed = 0;
  for (unsigned id : {1u, static_cast<unsigned>(kCancel)}) {
    if (auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id))) {
      QObject::connect(button, &QAbstractButton::clicked, dialog,
                       [dialog, id] { QuomMeterProc(dialog, WM_COMMAND, id, 0); });
    }
  }
  dialog->adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centred across, with a third of the free height above: a 400 by 180 dialog on a 1920 by 1080
    // screen goes to 760, 300.
    dialog->move(area.left() + (area.width() - dialog->width()) / 2,
                 area.top() + (area.height() - dialog->height()) / 3);
  }

  m_bCancelled = 0;
  dialog->setWindowTitle(QString::fromUtf8(caption ? caption : ""));
  enableCancel(cancelEnabled);
  if (ForgetDeadWindow(m_hwndParent)) m_hwndParent->setEnabled(false);
  // These setters handle events and do nothing without a live window, so they come after
  // everything is connected.
  setCurPos(0);
  setStepInc(1);
  setPartsInJob(1);
  setPartsComplete(0);
  return 1;
}

void QuomMeter::deleteMeter() {
  if (!m_hwndMeter) return;
  // Qt stacks override cursors, so each one set must be restored exactly once; the flag keeps
  // count.
  if (m_bCursorSaved) {
    QGuiApplication::restoreOverrideCursor();
    m_bCursorSaved = false;
  }
  GetHandleObject(m_hwndMeter, 1);
  if (ForgetDeadWindow(m_hwndParent)) m_hwndParent->setEnabled(true);
  if (IsWindow(m_hwndMeter)) delete m_hwndMeter;  // its timer and watcher go with it
  m_hwndMeter = nullptr;
  watch_ = nullptr;
}

void QuomMeter::dispatch() const {
  if (!alive()) return;
  QCoreApplication* application = QCoreApplication::instance();
  // Guarded: a handler may delete the meter window while events run.
  QPointer<EventWatch> watch = watch_;
  // Installed just for this call, so quit requests met elsewhere do not reach cancelMeter.
  application->installEventFilter(watch);
  watch->pumping_ = true;
  QCoreApplication::processEvents();
  if (watch) {
    watch->pumping_ = false;
    application->removeEventFilter(watch);
  }
}

void QuomMeter::onTimer() {
  const long elapsed = static_cast<long>(std::difftime(Now(clock_), meterStartTime));
  // The text changes when a further whole second has passed. A clock set back leaves the last time
  // standing until it catches up.
  if (elapsed <= meterElapsed) return;
  meterElapsed = elapsed < 0 ? 0 : elapsed;
  int h = 0, m = 0, s = 0;
  Secs2HMS(meterElapsed, &h, &m, &s);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
  SetControlText(m_hwndMeter, kElapsed, text);
}

void QuomMeter::onCancel() {
  // The flag is up before cancelMeter runs, and the button is off so that it cannot be clicked
  // again.
  m_bCancelled = 1;
  enableCancel(0);
  cancelMeter();
}

void QuomMeter::setMeterVisibility(int show) {
  dispatch();
  if (!alive()) return;
  if (show) {
    if (!m_bCursorSaved) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      m_bCursorSaved = true;
    }
    m_hwndMeter->show();
    return;
  }
  if (m_bCursorSaved) {
    QGuiApplication::restoreOverrideCursor();
    m_bCursorSaved = false;
  }
  if (ForgetDeadWindow(m_hwndParent)) m_hwndParent->setEnabled(true);
  m_hwndMeter->hide();
}

int QuomMeter::isMeterVisible() const {
  dispatch();
  return alive() && m_hwndMeter->isVisible() ? 1 : 0;
}

void QuomMeter::getCaption(char* buf, int len) const {
  dispatch();
  if (!buf || len <= 0) return;
  // Emptied first, so a dead window gives an empty text rather than old contents.
  buf[0] = '\0';
  if (alive()) CopyOut(m_hwndMeter->windowTitle().toStdString(), buf, len);
}

void QuomMeter::setMeterString(unsigned line, const char* text) {
  dispatch();
  if (!alive() || line > 1) return;
  SetControlText(m_hwndMeter, line == 0 ? kLine0 : kLine1, text ? text : "");
}

void QuomMeter::getMeterString(unsigned line, char* buf, int len) const {
  dispatch();
  if (!buf || len <= 0) return;
  buf[0] = '\0';
  if (alive() && line <= 1) CopyOut(GetControlText(m_hwndMeter, line == 0 ? kLine0 : kLine1, len), buf, len);
}

void QuomMeter::setStepInc(int step) {
  dispatch();
  if (alive()) m_nStep = step;
}

void QuomMeter::setCurPos(int pos) {
  dispatch();
  if (!alive()) return;
  // m_nPos keeps the position as given, while the bar gets it limited to its range.
  m_nPos = pos;
  if (QProgressBar* bar = Bar(m_hwndMeter)) bar->setValue(std::clamp(pos, bar->minimum(), bar->maximum()));
}

void QuomMeter::setRange(int min, int max) {
  dispatch();
  if (!alive()) return;
  m_nRangeMin = min;
  m_nRangeMax = max;
  // The bar holds 16-bit bounds.
  if (QProgressBar* bar = Bar(m_hwndMeter)) bar->setRange(static_cast<std::uint16_t>(min), static_cast<std::uint16_t>(max));
}

// Moves the bar alone; the count behind getPartsComplete stays as it is.
void QuomMeter::setDeltaPos(int delta) {
  dispatch();
  if (!alive()) return;
  if (QProgressBar* bar = Bar(m_hwndMeter))
    bar->setValue(std::clamp(bar->value() + delta, bar->minimum(), bar->maximum()));
}

// One step of the bar; past its end it starts again from its beginning.
void QuomMeter::stepIt() {
  QProgressBar* bar = Bar(m_hwndMeter);
  if (!bar) return;
  // A reset QProgressBar has a value one below its minimum, so counting starts from the minimum.
  int next = std::max(bar->value(), bar->minimum()) + m_nStep;
  // With a range of 0 to 100, a bar at 95 and a step of 10, 105 becomes 5.
  if (next > bar->maximum()) next = bar->minimum() + (next - bar->maximum());
  bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
}

long QuomMeter::getRange() const {
  const unsigned long low = static_cast<std::uint16_t>(m_nRangeMin);
  const unsigned long high = static_cast<std::uint16_t>(m_nRangeMax);
  // Minimum in the low 16 bits, maximum in the high ones: 0 to 100 gives 100 * 65536 = 6553600.
  return static_cast<long>(low | (high << 16));
}

void QuomMeter::setPartsInJob(unsigned n) {
  // Done before the dispatch, so it takes effect even without a window.
  if (n == 0) m_nPos = -1;
  dispatch();
  if (alive()) setRange(0, static_cast<int>(n));
}

long QuomMeter::getPartsInJob() const {
  dispatch();
  return alive() ? m_nRangeMax : 0;
}

void QuomMeter::setPartsComplete(unsigned n) {
  dispatch();
  if (!alive()) return;
  // From -1 the loop makes exactly one step and ends at 0.
  if (n == 0) m_nPos = -1;
  // One step for each newly finished part: going from 2 to 5 makes three. A count above 0 that is
  // not higher than the current one changes nothing.
  while (static_cast<long>(m_nPos) < static_cast<long>(n)) {
    stepIt();
    ++m_nPos;
  }
}

long QuomMeter::getPartsComplete() const {
  dispatch();
  return alive() ? m_nPos : 0;
}

// A waiting Cancel click is handled in this very call, so a job that polls here regularly can be
// stopped.
int QuomMeter::isMeterCancelled() const {
  dispatch();
  return m_bCancelled;
}

void QuomMeter::resetMeterCancelledFlag() {
  // Waiting clicks are handled first, so they are cleared along with the flag. The Cancel button
  // stays disabled until enableCancel turns it on.
  dispatch();
  m_bCancelled = 0;
}

// Does not dispatch, as onCancel calls it while an event is being handled.
void QuomMeter::enableCancel(int enable) {
  if (!alive()) return;
  if (QWidget* cancel = FindControl(m_hwndMeter, kCancel)) cancel->setEnabled(enable != 0);
}

int QuomMeter::isCancelEnabled() const {
  if (!alive()) return 0;
  QWidget* cancel = FindControl(m_hwndMeter, kCancel);
  return cancel && cancel->isEnabled() ? 1 : 0;
}

}  // namespace vessomir
