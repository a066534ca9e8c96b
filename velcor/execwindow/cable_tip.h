#pragma once
// The temperature and ampacity the cable tip shows for a cable's results:
// for a three-phase group drawn as one symbol, the phase under the pointer;
// for several cables per duct, the hottest of them.

#include <QVariantList>

namespace velcor::execwindow {

struct CableTipValues {
  float temperature;
  float ampacity;
};

// The pointer (mx, my) and the cable's centre (x, y) in world display units,
// and the cable's drawn diameter.
struct CablePointer {
  double mx;
  double my;
  double x;
  double y;
  double diameter;
};

// `arrangement`: the cable's results arrangement (its cables per duct).
CableTipValues CableTipResults(const QVariantList& results, int arrangement, const CablePointer& pointer);

}  // namespace velcor::execwindow
