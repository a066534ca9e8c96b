// The main program: the application object, then start-up runs everything.
#include <QApplication>

#include "velcor/core/ui/startup.h"
#include "velcor/logon_library_entry_points.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  velcor::LogonLibraryEntryPoints logonLibrary;
  velcor::core::TStartupParts parts;
  parts.Logon = &logonLibrary;
  return velcor::core::RunVelcor(parts);
}
