#pragma once
// The settings a client prints with (margins in tenths of a millimetre,
// millimetre or inch units, colour option, origin, print and drawing units,
// scale to fit, default origin) and their modal dialog "D_PRT_PAGESETUP" of
// the module that owns the owner window. The settings object is found
// through the pointer registry under this object's address.

#include "libs/vessomir/window_handle.h"

namespace vessomir {

class PageSetup {
 public:
  // Control ids of "D_PRT_PAGESETUP".
  enum Control : unsigned {
    kMargin1 = 101,  // to kMargin4 = 104
    kMillimetres = 105,
    kInches = 106,
    kColour0 = 107,
    kColour1 = 108,
    kScaleToFit = 1005,
    kPrintUnits = 1007,
    kDrawingUnits = 1009,
    kDefaultOrigin = 1010,
    kOriginX = 1012,
    kOriginY = 1013,
  };

  PageSetup();
  // The copy has its own copy of the source's settings.
  PageSetup(const PageSetup& other);
  PageSetup& operator=(const PageSetup& other);
  virtual ~PageSetup();

  // Kept as margin 1 to 4 in the order a, c, b, d, so a get hands back what a set gave.
  void setMargins(int a, int b, int c, int d);
  void getMargins(int& a, int& b, int& c, int& d) const;
  void setMetricUnits(int metric);
  int getMetricUnits() const;
  void setColorOption(int option);
  int getColorOption() const;
  void setOrigin(double x, double y);
  void getOrigin(double& x, double& y) const;
  void setPrintUnits(double units);
  // In inch mode the stored value × 25.4.
  double getPrintUnits() const;
  void setDrawingUnits(double units);
  double getDrawingUnits() const;
  void setScaleToFit(int scale);
  int getScaleToFit() const;
  void setUseDefaultOrigin(int use);
  int getUseDefaultOrigin() const;

  // 1 after OK with valid values, 0 after Cancel, -1 when the owner's module has no template.
  int dlgMargins(WindowHandle owner);
};

}  // namespace vessomir
