/*
 * Holds the values of a page setup and runs the dialog that edits them. The values sit in a heap
 * record that the pointer registry finds under the PageSetup's own address, so each object takes
 * one registry slot while it lives and its accessors go through that lookup. dlgMargins points the
 * dialog procedure at the same record; the controls are filled from it and read back into it
 * directly, without a working copy.
 */
#include "libs/vessomir/page_setup.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <string>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/number_syntax.h"
#include "libs/vessomir/object_registries.h"
#include "libs/vessomir/window_messages.h"
#include "libs/vessomir/window_module.h"

namespace vessomir {
namespace {

// The margins are whole tenths of a millimetre, in the order of the dialog's four boxes. `metric`
// does not change them, only the units in which the dialog shows and reads them.
struct PageSetupSettings {
  int metric = 1;
  int margins[4] = {0, 0, 0, 0};
  int scaleToFit = 1;
  double printUnits = 1.0;
  double drawingUnits = 1.0;
  int useDefaultOrigin = 1;
  double originX = 0.0;
  double originY = 0.0;
  int colorOption = 1;
};

constexpr double kTenthsPerMillimetre = 10.0;
constexpr double kTenthsPerInch = 254.0;
constexpr int kNumberRoom = 41;  // 40 characters are read

// The settings of the dialog on the screen; one dialog at a time.
PageSetupSettings* dialogSettings = nullptr;

void Enable(QWidget* dialog, unsigned id, bool enabled) {
  if (QWidget* control = FindControl(dialog, id)) control->setEnabled(enabled);
}

std::string Fixed2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

void ShowUnits(QWidget* dialog, int metric) {
  CheckControl(dialog, PageSetup::kMillimetres, metric != 0);
  CheckControl(dialog, PageSetup::kInches, metric == 0);
}

void FillControls(QWidget* dialog, const PageSetupSettings& s) {
  ShowUnits(dialog, s.metric);
  CheckControl(dialog, PageSetup::kColour1, s.colorOption == 1);
  CheckControl(dialog, PageSetup::kColour0, s.colorOption != 1);
  const double perUnit = s.metric ? kTenthsPerMillimetre : kTenthsPerInch;
  // A margin of 254 shows as "25.40" in millimetres and as "1.00" in inches.
  for (unsigned i = 0; i < 4; ++i) SetControlText(dialog, PageSetup::kMargin1 + i, Fixed2(s.margins[i] / perUnit));
  SetControlText(dialog, PageSetup::kPrintUnits, Fixed2(s.printUnits));
  SetControlText(dialog, PageSetup::kDrawingUnits, Fixed2(s.drawingUnits));
  SetControlText(dialog, PageSetup::kOriginX, Fixed2(s.originX));
  SetControlText(dialog, PageSetup::kOriginY, Fixed2(s.originY));
  CheckControl(dialog, PageSetup::kScaleToFit, s.scaleToFit != 0);
  // The two scale boxes can be edited only while scaling to fit is off; the origin boxes below
  // follow the default-origin box likewise.
  Enable(dialog, PageSetup::kPrintUnits, s.scaleToFit == 0);
  Enable(dialog, PageSetup::kDrawingUnits, s.scaleToFit == 0);
  CheckControl(dialog, PageSetup::kDefaultOrigin, s.useDefaultOrigin != 0);
  Enable(dialog, PageSetup::kOriginX, s.useDefaultOrigin == 0);
  Enable(dialog, PageSetup::kOriginY, s.useDefaultOrigin == 0);
}

// The box's number; a text left after it, or a refused negative, beeps and
// puts the focus on the box. An empty box is 0.
bool ReadNumber(QWidget* dialog, unsigned id, bool negativeAllowed, double& value) {
  const std::string text = GetControlText(dialog, id, kNumberRoom);
  double read = 0.0;
  // Only a text with no characters counts as 0; one of blanks alone has no number in it and is
  // refused. On a refusal `value` keeps what it had.
  const NumberScan scan = text.empty() ? NumberScan::Alone : ScanNumber(text, false, read);
  if (scan != NumberScan::Alone || (read < 0.0 && !negativeAllowed)) {
    QApplication::beep();
    if (QWidget* box = FindControl(dialog, id)) box->setFocus();
    return false;
  }
  value = read;
  return true;
}

// The margins in the units in force; those read before a refusal are kept.
bool ReadMargins(QWidget* dialog, PageSetupSettings& s) {
  const double perUnit = s.metric ? kTenthsPerMillimetre : kTenthsPerInch;
  for (unsigned i = 0; i < 4; ++i) {
    double value = 0.0;
    if (!ReadNumber(dialog, PageSetup::kMargin1 + i, false, value)) return false;
    // Adding a half before the cut rounds to the nearest tenth, which works because negatives were
    // refused: 0.33 inch is 83.82 tenths and is kept as 84.
    s.margins[i] = static_cast<int>(value * perUnit + 0.5);
  }
  return true;
}

bool ReadDialog(QWidget* dialog, PageSetupSettings& s) {
  s.metric = IsControlChecked(dialog, PageSetup::kMillimetres) ? 1 : 0;
  s.colorOption = IsControlChecked(dialog, PageSetup::kColour0) ? 0 : 1;
  // The chain stops at the first refused box, so there is one beep, the focus stays on that box,
  // and the numbers after it keep their stored values.
  const bool numbers = ReadMargins(dialog, s) && ReadNumber(dialog, PageSetup::kPrintUnits, false, s.printUnits) &&
                       ReadNumber(dialog, PageSetup::kDrawingUnits, false, s.drawingUnits) &&
                       ReadNumber(dialog, PageSetup::kOriginX, true, s.originX) &&
                       ReadNumber(dialog, PageSetup::kOriginY, true, s.originY);
  // Read even after a refused number, because the clicks on these two boxes need their new state
  // whatever the numbers say.
  s.scaleToFit = IsControlChecked(dialog, PageSetup::kScaleToFit) ? 1 : 0;
  s.useDefaultOrigin = IsControlChecked(dialog, PageSetup::kDefaultOrigin) ? 1 : 0;
  return numbers;
}

// Returns 1 for a message dealt with and 0 for the others. dialogSettings must be set before the
// first message arrives, as it is dereferenced at once.
long PageSetupDialogProc(QDialog* dialog, unsigned msg, unsigned wParam) {
  PageSetupSettings& s = *dialogSettings;
  if (msg == WM_INITDIALOG) {
    FillControls(dialog, s);
    return 1;
  }
  if (msg == WM_CLOSE) {
    EndDialog(dialog, 0);
    return 1;
  }
  if (msg != WM_COMMAND) return 0;
  // The low word of a WM_COMMAND's wParam is the control's id; 1 and 2 are the standard ids for OK
  // and Cancel.
  switch (wParam & 0xFFFFu) {
    case 1:
      // With a refused number the dialog stays open for a correction.
      if (ReadDialog(dialog, s)) EndDialog(dialog, 1);
      return 1;
    case 2:
      EndDialog(dialog, 0);
      return 1;
    case PageSetup::kMillimetres:
    case PageSetup::kInches: {
      const int metric = (wParam & 0xFFFFu) == PageSetup::kMillimetres ? 1 : 0;
      if (metric == s.metric) return 1;
      // The boxes still hold figures in the old units, so they must be read before `metric`
      // changes. From inches to millimetres, "1.00" is stored as 254 and comes back as "25.40".
      if (ReadMargins(dialog, s)) {
        s.metric = metric;
        FillControls(dialog, s);
      } else {
        // The units stay; so does the button that shows them.
        ShowUnits(dialog, s.metric);
      }
      return 1;
    }
    case PageSetup::kScaleToFit:
    case PageSetup::kDefaultOrigin:
      // The result is not needed: FillControls rewrites the boxes from the record, so a refused
      // text gives way to the stored number, and the boxes are enabled to match the click.
      ReadDialog(dialog, s);
      FillControls(dialog, s);
      return 1;
    default:
      return 0;
  }
}

// Relies on each constructor having registered a record, since the lookup's result is dereferenced
// without a test.
PageSetupSettings& Settings(const PageSetup* owner) {
  return *static_cast<PageSetupSettings*>(GetPointerObject(const_cast<PageSetup*>(owner), 0));
}

}  // namespace

PageSetup::PageSetup() { SetPointerObject(new PageSetupSettings, this); }

// The copy gets a record of its own; a shared one would be deleted twice.
PageSetup::PageSetup(const PageSetup& other) { SetPointerObject(new PageSetupSettings(Settings(&other)), this); }

PageSetup& PageSetup::operator=(const PageSetup& other) {
  // Only the values are copied; both objects stay registered with their own records.
  if (this != &other) Settings(this) = Settings(&other);
  return *this;
}

// The lookup also removes the entry, so a later object at the same address cannot find the deleted
// record.
PageSetup::~PageSetup() { delete static_cast<PageSetupSettings*>(GetPointerObject(this, 1)); }

// The second and third arguments change places in the record: setMargins(1, 2, 3, 4) stores 1, 3,
// 2, 4. getMargins undoes this, so callers see their own order.
void PageSetup::setMargins(int a, int b, int c, int d) {
  int* m = Settings(this).margins;
  m[0] = a;
  m[1] = c;
  m[2] = b;
  m[3] = d;
}

void PageSetup::getMargins(int& a, int& b, int& c, int& d) const {
  const int* m = Settings(this).margins;
  a = m[0];
  c = m[1];
  b = m[2];
  d = m[3];
}

void PageSetup::setMetricUnits(int metric) { Settings(this).metric = metric; }
int PageSetup::getMetricUnits() const { return Settings(this).metric; }
void PageSetup::setColorOption(int option) { Settings(this).colorOption = option; }
int PageSetup::getColorOption() const { return Settings(this).colorOption; }

void PageSetup::setOrigin(double x, double y) {
  Settings(this).originX = x;
  Settings(this).originY = y;
}

void PageSetup::getOrigin(double& x, double& y) const {
  x = Settings(this).originX;
  y = Settings(this).originY;
}

void PageSetup::setPrintUnits(double units) { Settings(this).printUnits = units; }

double PageSetup::getPrintUnits() const {
  const PageSetupSettings& s = Settings(this);
  // The stored figure is in the units in force and the result in millimetres: 2 under inches gives
  // 50.8. setPrintUnits stores its argument unconverted.
  return s.metric ? s.printUnits : s.printUnits * 25.4;
}

void PageSetup::setDrawingUnits(double units) { Settings(this).drawingUnits = units; }
double PageSetup::getDrawingUnits() const { return Settings(this).drawingUnits; }
void PageSetup::setScaleToFit(int scale) { Settings(this).scaleToFit = scale; }
int PageSetup::getScaleToFit() const { return Settings(this).scaleToFit; }
void PageSetup::setUseDefaultOrigin(int use) { Settings(this).useDefaultOrigin = use; }
int PageSetup::getUseDefaultOrigin() const { return Settings(this).useDefaultOrigin; }

// Gives -1 when the dialog cannot be built, otherwise the result of the modal run. An owner that
// no longer exists is replaced by null.
int PageSetup::dlgMargins(WindowHandle owner) {
  QDialog* dialog = BuildTemplateDialog(WindowModule(owner), "D_PRT_PAGESETUP", IsWindow(owner) ? owner : nullptr);
  if (!dialog) return -1;
  dialogSettings = &Settings(this);
  RouteDialogMessages(dialog, [dialog](unsigned msg, unsigned wParam, long) {
    return PageSetupDialogProc(dialog, msg, wParam);
  });
  // The start message is sent by hand, so the controls are filled before the dialog runs.
  PageSetupDialogProc(dialog, WM_INITDIALOG, 0);
  const int result = RunModal(dialog);
  delete dialog;
  // Cleared only after the delete, so a message routed while the dialog is torn down still finds
  // the record.
  dialogSettings = nullptr;
  return result;
}

}  // namespace vessomir
