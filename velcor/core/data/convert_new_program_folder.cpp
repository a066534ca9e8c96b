// Converts a program folder that the build has just laid out for a new
// installation into the Access database: convert_new_program_folder <folder>.
// The build runs it only on a folder that held no database before.
#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <cstdio>
#include <exception>

#include "platform/os/number_locale.h"
#include "velcor/core/data/new_install_conversion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: convert_new_program_folder <folder>\n");
    return 2;
  }
  QCoreApplication application(argc, argv);  // the SQL driver's plugins
  platform::os::KeepCNumbers();
  QString folder = QString::fromLocal8Bit(argv[1]);
  if (!folder.endsWith(u'/')) folder += u'/';
  try {
    velcor::core::ConvertNewInstallFolder(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "convert_new_program_folder: %s\n", error.what());
    return 1;
  }
  return 0;
}
