#pragma once
// Before a test checks that a call did not make something happen later: the
// events that the call posted have been delivered (an event posted now runs
// after them), whatever the machine's speed.

#include <QObject>
#include <QTest>
#include <QTimer>

namespace velcor::testing {

inline bool DeliverPostedEvents(int patienceMs = 5000) {
  QObject context;
  bool delivered = false;
  QTimer::singleShot(0, &context, [&delivered] { delivered = true; });
  return QTest::qWaitFor([&delivered] { return delivered; }, patienceMs);
}

}  // namespace velcor::testing
