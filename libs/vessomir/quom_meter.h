#pragma once
// A progress meter for a long job that runs on the GUI thread: a modeless
// window from the host's template "DLG_METER" with two text lines (controls
// 2024, 2034), a progress bar (2044), the elapsed time (2054) and Cancel (2).
// Its owner is disabled while it exists. Every operation that may be called
// from inside the job handles the pending events first, so that the meter
// repaints, its clock ticks and Cancel works.

#include <ctime>

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_handle.h"
#include "libs/vessomir/window_messages.h"

class QObject;
class QEvent;

namespace vessomir {

class QuomMeter {
 public:
  enum Control : unsigned { kLine0 = 2024, kLine1 = 2034, kBar = 2044, kElapsed = 2054, kCancel = 2 };
  using Clock = std::time_t (*)();

  static void setInstance(ResourceModule* module) { hInstMeter = module; }
  static ResourceModule* getMeterInstance() { return hInstMeter; }
  static void setEnable(int enable) { m_bEnable = enable; }
  // The clock of the elapsed time; null: the system clock.
  static void setClock(Clock clock) { clock_ = clock; }
  // A timer tick (WM_TIMER) or a command of OK or Cancel (WM_COMMAND with the
  // id in wParam) for a meter window; 1 when a command was handled.
  static int QuomMeterProc(WindowHandle window, unsigned message, unsigned wParam, long lParam);

  QuomMeter();
  virtual ~QuomMeter();
  QuomMeter(const QuomMeter&) = delete;
  QuomMeter& operator=(const QuomMeter&) = delete;

  void setParentWindow(WindowHandle parent) { m_hwndParent = parent; }
  WindowHandle getMeterHandle() const { return m_hwndMeter; }

  // 0 without a module, with meters disabled or without the template; 1 when
  // the window exists (also when it existed already).
  int createMeter(const char* caption, int cancelEnabled);
  void deleteMeter();
  int isMeterCreated() const { return m_hwndMeter ? 1 : 0; }
  void setMeterVisibility(int show);
  int isMeterVisible() const;
  void getCaption(char* buf, int len) const;
  void setMeterString(unsigned line, const char* text);
  void getMeterString(unsigned line, char* buf, int len) const;
  void setStepInc(int step);
  void setCurPos(int pos);
  void setRange(int min, int max);
  void setDeltaPos(int delta);
  int getStepInc() const { return m_nStep; }
  int getCurPos() const { return m_nPos; }
  // The low 16 bits of the minimum in the low word, of the maximum in the high word.
  long getRange() const;
  void setPartsInJob(unsigned n);
  long getPartsInJob() const;
  // The position only grows: a smaller count changes nothing; 0 advances the
  // bar once and leaves the count at 0.
  void setPartsComplete(unsigned n);
  long getPartsComplete() const;
  int isMeterCancelled() const;
  void resetMeterCancelledFlag();
  void enableCancel(int enable);
  int isCancelEnabled() const;
  // Called when the user presses Cancel and when a quit is requested while
  // the meter handles events; a derived meter stops its job here.
  virtual void cancelMeter() const {}

 private:
  class EventWatch;
  friend class EventWatch;

  // Handles the pending events. A quit request met there first calls
  // cancelMeter, then goes on to end the host's event loop.
  void dispatch() const;
  void onTimer();
  void onCancel();
  void stepIt();
  bool alive() const;

  static ResourceModule* hInstMeter;
  static int m_bEnable;
  static std::time_t meterStartTime;
  static long meterElapsed;
  static Clock clock_;

  WindowHandle m_hwndParent = nullptr;
  bool m_bCursorSaved = false;  // the wait cursor is shown over the one before
  WindowHandle m_hwndMeter = nullptr;
  int m_bCancelled = 0;
  int m_nRangeMin = 0;
  int m_nRangeMax = 10;
  int m_nStep = 1;
  int m_nPos = 0;
  EventWatch* watch_ = nullptr;
};

}  // namespace vessomir
