#include "libs/vessomir/time_helpers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace vessomir {

void Secs2HMS(long seconds, int* h, int* m, int* s) {
  *h = static_cast<int>(seconds / 3600);
  const long rest = seconds - static_cast<long>(*h) * 3600;
  *m = static_cast<int>(rest / 60);
  *s = static_cast<int>(rest - static_cast<long>(*m) * 60);
}

void Sleep(int seconds) {
  if (seconds < 1 || seconds > 65 || !QCoreApplication::instance()) return;
  bool sleeping = true;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&sleeping] { sleeping = false; });
  timer.start(seconds * 1000);
  while (sleeping) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace vessomir
