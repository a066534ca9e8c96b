#pragma once
// The help book of the program folder, and the context numbers by which
// windows ask for their page of it; the book's "context.map" gives each its
// topic. The main window has none: its F1 opens the contents.

#include <QtCore/QString>

namespace velcor::core {

QString HelpFile();

namespace help {

enum Context : int {
  kNavigator = 2,
  kExecutionWindow = 3,
  kHowToUseHelp = 4,
  kCableDesignWindow = 5,
  kDuctbankWindow = 6,
  kLoadManager = 7,
  kShapeManager = 8,
  kRunWindow = 9,
  kInstallationDataWindow = 10,
  kTransientDataWindow = 11,
  kReportWindow = 12,
};

}  // namespace help
}  // namespace velcor::core
