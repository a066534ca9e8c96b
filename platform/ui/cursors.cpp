/*
 * Turns cursor numbers into Qt cursors and applies them to one window or to the whole application.
 * Positive numbers are looked up in a table filled by registration; the others map to Qt's
 * built-in shapes. The screen cursor lives in one shared state record that holds at most one level
 * of Qt's override stack, so a new number replaces the cursor in force instead of nesting on it.
 */
#include "platform/ui/cursors.h"

#include <QGuiApplication>
#include <QHash>
#include <QWidget>

namespace platform::ui {
namespace {

QHash<int, QCursor>& RegisteredCursors() {
  static QHash<int, QCursor> cursors;
  return cursors;
}

struct ScreenCursorState {
  int number = CursorDefault;
  bool overriding = false;  // we hold exactly one override level while not default
};

ScreenCursorState& CurrentScreenCursor() {
  static ScreenCursorState state;
  return state;
}

Qt::CursorShape StandardShape(int number) {
  switch (number) {
    case CursorNone: return Qt::BlankCursor;
    case CursorCross: return Qt::CrossCursor;
    case CursorIBeam: return Qt::IBeamCursor;
    case CursorSizeNESW: return Qt::SizeBDiagCursor;
    case CursorSizeNS: return Qt::SizeVerCursor;
    case CursorSizeNWSE: return Qt::SizeFDiagCursor;
    case CursorSizeWE: return Qt::SizeHorCursor;
    case CursorUpArrow: return Qt::UpArrowCursor;
    case CursorHourGlass:
    case CursorSqlWait: return Qt::WaitCursor;
    case CursorDrag:
    case CursorMultiDrag: return Qt::DragMoveCursor;
    case CursorNoDrop:
    case CursorNo: return Qt::ForbiddenCursor;
    case CursorHSplit: return Qt::SplitHCursor;
    case CursorVSplit: return Qt::SplitVCursor;
    case CursorAppStart: return Qt::BusyCursor;
    case CursorHelp: return Qt::WhatsThisCursor;
    case CursorHandPoint: return Qt::PointingHandCursor;
    case CursorSizeAll: return Qt::SizeAllCursor;
    // CursorDefault, CursorArrow and numbers without a case, such as -5, all end here.
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

QCursor CursorResource(const QString& name) {
  static const QHash<QString, Qt::CursorShape> shapes = {
      {QStringLiteral("HANDPNT_1"), Qt::PointingHandCursor},
      {QStringLiteral("HANDFLAT"), Qt::OpenHandCursor},
      {QStringLiteral("HANDGRAB"), Qt::ClosedHandCursor},
      {QStringLiteral("HELP_1"), Qt::WhatsThisCursor},
  };
  return QCursor(shapes.value(name.toUpper(), Qt::ArrowCursor));
}

void RegisterCursor(int number, const QCursor& cursor) {
  RegisteredCursors().insert(number, cursor);
}

QCursor CursorFor(int number) {
  if (number > 0) return RegisteredCursors().value(number, QCursor(Qt::ArrowCursor));
  return QCursor(StandardShape(number));
}

void SetScreenCursor(int number) {
  ScreenCursorState& state = CurrentScreenCursor();
  // Setting the number already in force does nothing, so registering a new cursor under that
  // number shows only after another number has been set in between.
  if (number == state.number) return;
  state.number = number;
  // Setting -11, then -21, then 0 pushes one override, changes it in place and pops it.
  if (number == CursorDefault) {
    if (state.overriding) QGuiApplication::restoreOverrideCursor();
    state.overriding = false;
  } else if (state.overriding) {
    QGuiApplication::changeOverrideCursor(CursorFor(number));
  } else {
    QGuiApplication::setOverrideCursor(CursorFor(number));
    state.overriding = true;
  }
}

int ScreenCursor() {
  return CurrentScreenCursor().number;
}

void SetWindowCursor(QWidget* window, int number) {
  if (!window) return;
  // Unsetting lets the widget inherit its parent's cursor again, which setting an arrow would
  // prevent.
  if (number == CursorDefault)
    window->unsetCursor();
  else
    window->setCursor(CursorFor(number));
}

// The number is saved before the body changes it. A nested object finds -11 and puts -11 back, so
// the hourglass stays until the outer one ends.
HourglassCursor::HourglassCursor() : previous_(ScreenCursor()) {
  SetScreenCursor(CursorHourGlass);
}

HourglassCursor::~HourglassCursor() {
  SetScreenCursor(previous_);
}

}  // namespace platform::ui
