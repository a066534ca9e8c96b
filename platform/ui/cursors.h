#pragma once
// Cursors by number: the standard ones (0 and below) and those a program
// registers (1 and above, loaded from its cursor resources), the screen
// cursor that overrides every window's own, and the hourglass while busy.

#include <QCursor>
#include <QString>

class QWidget;

namespace platform::ui {

enum CursorNumber : int {
  CursorDefault = 0,
  CursorNone = -1,
  CursorArrow = -2,
  CursorCross = -3,
  CursorIBeam = -4,
  CursorSizeNESW = -6,
  CursorSizeNS = -7,
  CursorSizeNWSE = -8,
  CursorSizeWE = -9,
  CursorUpArrow = -10,
  CursorHourGlass = -11,
  CursorDrag = -12,
  CursorNoDrop = -13,
  CursorHSplit = -14,
  CursorVSplit = -15,
  CursorMultiDrag = -16,
  CursorSqlWait = -17,
  CursorNo = -18,
  CursorAppStart = -19,
  CursorHelp = -20,
  CursorHandPoint = -21,
  CursorSizeAll = -22,
};

// The cursor of a cursor resource of the program ("HANDPNT_1", "HANDFLAT",
// "HANDGRAB", "HELP_1"); the arrow for a name it does not know.
QCursor CursorResource(const QString& name);

void RegisterCursor(int number, const QCursor& cursor);
// The cursor of a number; the arrow for a number nobody registered.
QCursor CursorFor(int number);

// The screen cursor: anything but CursorDefault shows over every window of
// the program until CursorDefault is set again.
void SetScreenCursor(int number);
int ScreenCursor();

// A window's own cursor, shown while the screen cursor is CursorDefault.
void SetWindowCursor(QWidget* window, int number);

// The hourglass for the life of the object; then the screen cursor it found.
class HourglassCursor {
 public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;

 private:
  int previous_;
};

}  // namespace platform::ui
